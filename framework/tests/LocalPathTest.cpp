// Paths as they cross into Qt: names that are not UTF-8 keep every byte
// through a URL, the absolute form of a path is made on its bytes, and a
// name typed as text reaches a file whose name is such bytes.
#include <gtest/gtest.h>

#include <QUrl>
#include <unistd.h>

#include "framework/LocalPath.h"
#include "platform/tests/TestFolder.h"

#include <filesystem>

namespace {

TEST(LocalPath, AFileUrlKeepsEveryByteAndReadsAsQtWritesIt)
{
    const struct {
        const char* path;
        const char* url;
    } cases[] = {
        {"/tmp/pic\xe9.png", "file:///tmp/pic%E9.png"},
        {"/\xff\xfe.bmp", "file:///%FF%FE.bmp"},
        {"/a/%E9\xe9?#", "file:///a/%25E9%E9%3F%23"},
        {"/home/me/it's a \xc3\xa9.png", "file:///home/me/it's%20a%20%C3%A9.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QUrl url = fw::UrlOfPath(c.path);
        EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(), c.url);
        // As another program's drop or a desktop setting hands it over: text.
        EXPECT_EQ(fw::PathOfUrl(QUrl(QString::fromLatin1(c.url))), c.path);
        EXPECT_EQ(fw::PathOfUrl(QUrl::fromEncoded(c.url)), c.path);
        const QString asText = QString::fromUtf8(c.path);
        if (asText.toUtf8() == c.path) {  // Qt's own way gives the same URL
            EXPECT_EQ(QUrl::fromLocalFile(asText), url);
        }
    }
    EXPECT_EQ(fw::PathOfUrl(QUrl("file://server/share/a.png")), "//server/share/a.png");
    EXPECT_EQ(fw::PathOfUrl(QUrl("https://example.org/a.png")), "");
}

TEST(LocalPath, AbsolutePathsAreMadeOnTheBytes)
{
    char here[4096];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    const std::string cwd = here;
    const struct {
        std::string path, absolute;
    } cases[] = {
        {"pic\xe9.png", cwd + "/pic\xe9.png"},
        {"/a//b/./c/../\xff.bmp", "/a/b/\xff.bmp"},
        {"/a/b/..", "/a"},
        {"/a/b/", "/a/b/"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fw::AbsolutePath(c.path), c.absolute) << c.path;
}

TEST(LocalPath, ATypedNameReachesAFileNamedInOtherBytes)
{
    TestFolder folder;
    const std::string root = folder.Path();
    std::filesystem::create_directory(root + "/dossi\xe9");
    for (const char* name : {"/pic\xe9.png", "/\xff\xfe.bmp", "/dossi\xe9/a.png", "/two\xe8.png", "/two\xe9.png",
                             "/caf\xc3\xa9.png", "/plain.png"})
        TestFolder::Write(root + name, "x");
    const QString at = QString::fromStdString(root);
    const struct {
        const char16_t* typed;  // after the folder's path
        std::string path;  // empty: nothing reached
    } cases[] = {
        {u"/pic\u00e9.png", root + "/pic\xe9.png"},             // read as Latin-1
        {u"/pic\ufffd.png", root + "/pic\xe9.png"},             // as shown, U+FFFD for the byte
        {u"/\u00ff\u00fe.bmp", root + "/\xff\xfe.bmp"},
        {u"/dossi\u00e9/a.png", root + "/dossi\xe9/a.png"},     // a folder of such a name
        {u"/dossi\u00e9", root + "/dossi\xe9"},
        {u"/two\u00e9.png", root + "/two\xe9.png"},
        {u"/two\ufffd.png", ""},                                // two names show so
        {u"/caf\u00c3\u00a9.png", ""},                          // a UTF-8 name is Qt's to list
        {u"/plain.png", root + "/plain.png"},
        {u"/pic\u00e8.png", ""},
        {u"/../pic\u00e9.png", ""},
    };
    for (const auto& c : cases) {
        const QString typed = at + QString::fromUtf16(c.typed);
        EXPECT_EQ(fw::PathOfTypedName(typed), c.path) << typed.toStdString();
    }
    EXPECT_EQ(fw::PathOfTypedName(QString::fromUtf16(u"pic\u00e9.png")), "");  // not absolute
}

}  // namespace
