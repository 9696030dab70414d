#include "framework/LocalPath.h"

#include <QFile>
#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <dirent.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace fw {

QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string PathOfUrl(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    // The encoded form keeps the bytes that the decoded one turns into U+FFFD.
    std::string path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
    const QString host = url.host(QUrl::FullyEncoded);
    return host.isEmpty() ? path : "//" + host.toStdString() + path;
}

QUrl UrlOfPath(const std::string& path)
{
    // Only what the URL cannot carry as it is gets encoded; QUrl encodes the
    // rest as it encodes any local file's path.
    static const char kHex[] = "0123456789ABCDEF";
    QByteArray encoded;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || byte < 0x20 || byte == 0x7F || c == '%' || c == '?' || c == '#')
            encoded.append('%').append(kHex[byte >> 4]).append(kHex[byte & 0xF]);
        else
            encoded.append(c);
    }
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    url.setPath(QString::fromLatin1(encoded), QUrl::TolerantMode);
    return url;
}

namespace {

bool IsUtf8(const std::string& name)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(name));
    return !decoder.hasError();
}

// The one entry of folder whose name is not UTF-8 and reads as part;
// empty for none or several.
std::string ByteNameReadingAs(const std::string& folder, const QString& part)
{
    // A name that is not UTF-8 holds a byte of 0x80 or more, which either
    // reading shows as a character past ASCII: a part without one, as most
    // typed names are, is no such name, and the folder is not read for it.
    if (std::none_of(part.begin(), part.end(), [](QChar c) { return c.unicode() >= 0x80; }))
        return {};
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "/" : folder.c_str()), ::closedir);
    if (!dir)
        return {};
    std::string found;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (IsUtf8(name) || (PathText(name) != part && QString::fromLatin1(name) != part))
            continue;
        if (!found.empty())
            return {};
        found = name;
    }
    return found;
}

}  // namespace

std::string PathOfTypedName(const QString& typed)
{
    if (!typed.startsWith(u'/'))
        return {};
    std::string path;
    for (const QString& part : typed.split(u'/', Qt::SkipEmptyParts)) {
        std::string next = path + "/" + QFile::encodeName(part).toStdString();
        struct stat info {};
        if (::lstat(next.c_str(), &info) != 0) {
            const std::string name = ByteNameReadingAs(path, part);
            if (name.empty())
                return {};
            next = path + "/" + name;
        }
        path = std::move(next);
    }
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 ? path : std::string();
}

std::string AbsolutePath(const std::string& path)
{
    if (path.empty())
        return {};
    std::error_code error;  // no current folder: the path stays as it is
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    std::string clean = (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
    // A last "." or ".." leaves a slash behind that the path did not end in.
    if (clean.size() > 1 && clean.back() == '/' && path.back() != '/')
        clean.pop_back();
    return clean;
}

}  // namespace fw
