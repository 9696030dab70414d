// The file dialog itself, driven as a user drives it: it opens on the filter
// asked for and tells which filter the user left selected; a bare name saved
// takes the extension of the type chosen, a dotted one too, and the dialog
// asks about the file so named; a proposed name that is not UTF-8
// comes back with its bytes, and a typed one reaches such a file.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QTemporaryDir>
#include <filesystem>

#include "framework/FileDialog.h"
#include "framework/tests/AnswerFileDialog.h"
#include "platform/tests/TestFolder.h"

namespace {

TEST(FileDialog, OpensOnTheFilterAskedForAndTellsTheOneChosen)
{
    QTemporaryDir dir;
    for (const char* name : {"a.png", "b.jpg"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    fw::FileDialogRequest request;
    request.title = "Add";
    request.filters = {"Pictures (*.png *.jpg)", "PNG (*.png)", "JPEG (*.jpg)"};
    request.filterIndex = 2;
    request.fileName = dir.path().toStdString() + "/";

    QString offered;
    AnswerFileDialog("a.png", 1, &offered);
    const std::optional<fw::FileDialogAnswer> answer = fw::ChooseFile(request);
    EXPECT_EQ(offered, "JPEG (*.jpg)");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->path, dir.filePath("a.png").toStdString());
    EXPECT_EQ(answer->filterIndex, 1);
}

// Qt shows such a name with U+FFFD and answers with those characters, which
// name no file: the answer is the file proposed, byte for byte.
TEST(FileDialog, AProposedNameThatIsNotUtf8ComesBackWithItsBytes)
{
    TestFolder dir;  // Qt lists no such name, and so cannot remove it
    const std::string folder = dir.Path();
    TestFolder::Write(folder + "/pic\xe9.png", "picture");
    const struct {
        const char* what;
        std::string proposed;
        QString typed;
        std::string chosen;
    } cases[] = {
        {"the proposed file", folder + "/pic\xe9.png", "", folder + "/pic\xe9.png"},
        {"a name typed beside the proposed file", folder + "/pic\xe9.png", "b.png", folder + "/b.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fw::FileDialogRequest request;
        request.open = false;
        request.title = "Save As";
        request.fileName = c.proposed;
        AnswerFileDialog(c.typed);
        const std::optional<std::string> chosen = fw::RunFileDialog(request);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(*chosen, c.chosen);
    }
}

// Each type chosen in a save dialog, and a name typed bare or with a dot:
// the name gets the type's extension unless it ends in one a type knows,
// in the dialog as in what a hook answers for it.
TEST(FileDialog, ANameSavedTakesTheExtensionOfTheTypeChosen)
{
    TestFolder dir;
    fw::FileDialogRequest request;
    request.open = false;
    request.title = "Save As";
    request.fileName = dir.Path() + "/";
    request.filters = {"Pictures (*.bmp *.jpg *.png)", "Windows Bitmap (*.bmp)", "JPEG (*.jpg *.jpeg)",
                       "PNG (*.png)", "All Files (*)"};
    request.defaultExtension = ".bmp";
    request.knownExtensions = {".tiff"};
    const struct {
        int type;
        const char* typed;
        const char* saved;
    } cases[] = {
        {0, "a", "a.bmp"},        {1, "a", "a.bmp"}, {2, "a", "a.jpg"}, {3, "a", "a.png"},
        {4, "a", "a.bmp"},
        // An extension a type knows stays, in any case.
        {2, "a.png", "a.png"},    {3, "b.JPEG", "b.JPEG"},  {3, "c.tiff", "c.tiff"},
        // A dot that starts no known extension is part of the name.
        {2, "my.photo", "my.photo.jpg"},  {2, "trip.2026", "trip.2026.jpg"},
        {3, "v1.2 final", "v1.2 final.png"},  {0, "photo.", "photo.bmp"},
        // All Files takes a name with a dot as typed.
        {4, "notes.2026", "notes.2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << ", " << c.typed);
        AnswerFileDialog(c.typed, c.type);
        std::optional<fw::FileDialogAnswer> answer = fw::ChooseFile(request);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->path, dir / c.saved);
        EXPECT_EQ(answer->filterIndex, c.type);

        const fw::FileDialogHook before = fw::SetFileDialogHook(
            [&](const fw::FileDialogRequest&) { return fw::FileDialogAnswer(dir / c.typed, c.type); });
        answer = fw::ChooseFile(request);
        fw::SetFileDialogHook(before);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->path, dir / c.saved);
    }
    // Without a default extension nothing is added.
    request.defaultExtension.clear();
    AnswerFileDialog("a", 2);
    EXPECT_EQ(fw::RunFileDialog(request), dir / "a");
}

// The file replaced is the one the name becomes: the dialog asks about
// trip.2026.jpg, not about a file trip.2026 beside it, and answers with it.
TEST(FileDialog, ASaveAsksBeforeReplacingTheFileTheNameBecomes)
{
    TestFolder dir;
    TestFolder::Write(dir / "trip.2026", "other");
    TestFolder::Write(dir / "trip.2026.jpg", "old");
    fw::FileDialogRequest request;
    request.open = false;
    request.title = "Save As";
    request.fileName = dir.Path() + "/";
    request.filters = {"Windows Bitmap (*.bmp)", "JPEG (*.jpg *.jpeg)"};
    request.defaultExtension = ".bmp";

    QStringList asked;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked << box->text();
            box->button(QMessageBox::Yes)->click();
        }
    });
    answer.start(20);
    AnswerFileDialog("trip.2026", 1);
    const std::optional<std::string> chosen = fw::RunFileDialog(request);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("trip.2026.jpg already exists.")) << asked[0].toStdString();
    EXPECT_EQ(chosen, dir / "trip.2026.jpg");
}

// Qt lists no name that is not UTF-8; typed as it reads (in Latin-1, or as
// shown with U+FFFD), it is the file chosen, alone or among others, or the
// folder chosen.
TEST(FileDialog, ATypedNameReachesAFileOrFolderWhoseNameIsNotUtf8)
{
    TestFolder dir;
    TestFolder::Write(dir / "pic\xe9.png", "picture");
    TestFolder::Write(dir / "b.png", "picture");
    std::filesystem::create_directory(dir / "dossi\xe9");
    const struct {
        bool folder;
        bool multiple;
        QString typed;
        std::vector<std::string> chosen;
    } cases[] = {
        {false, false, QString::fromUtf16(u"pic\u00e9.png"), {dir / "pic\xe9.png"}},
        {false, false, QString::fromUtf16(u"pic\ufffd.png"), {dir / "pic\xe9.png"}},
        {false, true, QString::fromUtf16(u"\"b.png\" \"pic\u00e9.png\""), {dir / "b.png", dir / "pic\xe9.png"}},
        {false, true, QString::fromUtf16(u"\"pic\ufffd.png\" \"b.png\""), {dir / "pic\xe9.png", dir / "b.png"}},
        {false, false, "b.png", {dir / "b.png"}},
        {true, false, QString::fromUtf16(u"dossi\u00e9"), {dir / "dossi\xe9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        fw::FileDialogRequest request;
        request.title = "Open";
        request.fileName = dir.Path() + "/";
        request.filters = {"Pictures (*.png)"};
        request.multiple = c.multiple;
        request.folder = c.folder;
        AnswerFileDialog(c.typed);
        const std::optional<fw::FileDialogAnswer> answer = fw::ChooseFile(request);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->paths, c.chosen);
        EXPECT_EQ(answer->path, c.chosen.front());
    }
}

}  // namespace
