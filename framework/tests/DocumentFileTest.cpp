// Opening and saving documents through their archives: round trip, damaged
// files refused with a message and nothing left open, a failed save leaving
// the old file whole, a save over content another program changed asking
// first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "TestApp.h"
#include "framework/CommandIds.h"
#include "framework/DocTemplate.h"
#include "framework/FileDialog.h"
#include "framework/MessageBox.h"
#include "framework/RecentFileList.h"
#include "platform/tests/StampChange.h"
#include "platform/tests/TestFolder.h"

namespace fwtest {
namespace {

class DocumentFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        fw::SetMessageBoxHook([this](const fw::MessageBoxRequest& r) {
            messages.push_back(r.text);
            return fw::IDOK;
        });
        app.LoadStdProfileSettings(4);
        ASSERT_TRUE(app.InitInstance());
    }
    void TearDown() override
    {
        fw::SetMessageBoxHook({});
        fw::SetFileDialogHook({});
    }
    std::string PathOf(const char* name) const { return dir.filePath(name).toStdString(); }
    size_t OpenCount() { return app.GetDocManager().GetOpenDocumentCount(); }

    QTemporaryDir dir;
    TestApp app;
    std::vector<std::string> messages;
};

TEST_F(DocumentFiles, SaveAsThenOpenAgain)
{
    ASSERT_TRUE(app.main->SendCommand(fw::ID_FILE_NEW));
    auto* doc = dynamic_cast<TextDoc*>(app.main->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    doc->text = "hello";
    doc->SetModifiedFlag(true);
    const std::string path = PathOf("a.txd");
    fw::FileDialogRequest asked;
    fw::SetFileDialogHook([&](const fw::FileDialogRequest& r) {
        asked = r;
        return std::optional<std::string>(path);
    });
    ASSERT_TRUE(app.main->SendCommand(fw::ID_FILE_SAVE));  // untitled: asks for a name
    EXPECT_FALSE(asked.open);
    EXPECT_EQ(asked.fileName, "Text1.txd");
    EXPECT_EQ(asked.filters.front(), "Text (*.txd *.TXD)");
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_EQ(doc->GetTitle(), "a.txd");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(app.GetRecentFileList()->GetNames().front(), path);

    // Opening the same file again activates the open document.
    EXPECT_EQ(app.OpenDocumentFile(path), doc);
    doc->OnCloseDocument();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenCount(), 0u);

    auto* back = dynamic_cast<TextDoc*>(app.OpenDocumentFile(path));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text, "hello");
    EXPECT_FALSE(back->IsModified());
    EXPECT_TRUE(messages.empty());
}

TEST_F(DocumentFiles, DamagedFileIsRefusedAndNothingStaysOpen)
{
    const std::string path = PathOf("bad.txd");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x07Text v1\x20shorter than it says");
    file.close();
    EXPECT_EQ(app.OpenDocumentFile(path), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages.front().find("end of file"), std::string::npos);
    EXPECT_EQ(OpenCount(), 0u);
    EXPECT_TRUE(app.main->GetChildren().empty());
}

TEST_F(DocumentFiles, FailedSaveKeepsTheOldFile)
{
    const std::string path = PathOf("keep.txd");
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old contents");
    }
    ASSERT_TRUE(app.main->SendCommand(fw::ID_FILE_NEW));
    auto* doc = dynamic_cast<TextDoc*>(app.main->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    // A write that fails half-way: the temporary file goes, the target stays.
    doc->text = std::string(1000, 'x');
    doc->failWhileSaving = true;
    const bool saved = doc->OnSaveDocument(path);
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages.front().find("not enough space"), std::string::npos);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old contents");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Dropped from another program, whose URL carries a name that is not UTF-8
// percent-encoded, the file opens; its document names it byte for byte,
// saves into it, and a second drop finds it open.
TEST_F(DocumentFiles, AFileNamedInBytesThatAreNotUtf8OpensAndSavesIntoItself)
{
    TestFolder folder;  // Qt lists no such name, and so cannot remove it
    const std::string path = folder / "\xff\xfe.txd";
    std::ofstream(path, std::ios::binary) << "\x07Text v1\x05hello";
    QMimeData files;
    files.setUrls({QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"))});
    const auto drop = [&] {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(app.main, &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(app.main, &event);
    };
    drop();
    auto* doc = dynamic_cast<TextDoc*>(app.main->GetActiveDocument());
    ASSERT_NE(doc, nullptr) << (messages.empty() ? "" : messages.front());
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_EQ(doc->GetTitle(), "\xff\xfe.txd");
    EXPECT_EQ(doc->text, "hello");

    doc->text = "again";
    doc->SetModifiedFlag(true);
    ASSERT_TRUE(app.main->SendCommand(fw::ID_FILE_SAVE));
    std::ostringstream saved;
    saved << std::ifstream(path, std::ios::binary).rdbuf();
    EXPECT_EQ(saved.str(), "\x07Text v1\x05" "again");
    EXPECT_EQ(folder.Count(), 1u);

    drop();
    EXPECT_EQ(OpenCount(), 1u);
    EXPECT_TRUE(messages.empty());
}

// A dropped URL whose name carries a NUL names no file: the bytes before it
// name one that exists, and it is not opened; the message shows the NUL.
TEST_F(DocumentFiles, ADroppedNameWithANulOpensNothingAndSaysWhy)
{
    const std::string path = PathOf("a.txd");
    std::ofstream(path, std::ios::binary) << "\x07Text v1\x05hello";
    QMimeData files;
    files.setUrls({QUrl::fromEncoded("file://" + QByteArray::fromStdString(path) + "%00.png")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(app.main, &enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(app.main, &event);
    EXPECT_EQ(OpenCount(), 0u);
    EXPECT_EQ(messages,
              std::vector<std::string>{"Can't open " + path + "\\0.png: a file name can't hold a NUL character"});
}

// One file is one document under any name: opened again through a folder
// reached by a symbolic link, or through a second hard link, it is the
// document already open. Another program's save into it since is not
// written over without a question; No leaves its bytes.
TEST_F(DocumentFiles, OneFileUnderAnotherNameIsTheOpenDocument)
{
    QDir(dir.path()).mkdir("d");
    const std::string path = PathOf("d/a.txd");
    std::ofstream(path, std::ios::binary) << "\x07Text v1\x05hello";
    ASSERT_EQ(::symlink(PathOf("d").c_str(), PathOf("link").c_str()), 0);
    ASSERT_EQ(::link(path.c_str(), PathOf("d/b.txd").c_str()), 0);
    fw::Document* doc = app.OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(app.OpenDocumentFile(PathOf("link/a.txd")), doc);
    EXPECT_EQ(app.OpenDocumentFile(PathOf("d/b.txd")), doc);
    EXPECT_EQ(OpenCount(), 1u);
    EXPECT_EQ(doc->GetPathName(), path);

    std::ofstream(path, std::ios::binary | std::ios::trunc) << "\x07Text v1\x06theirs";
    dynamic_cast<TextDoc*>(doc)->text = "mine";
    doc->SetModifiedFlag(true);
    EXPECT_FALSE(doc->DoFileSave());  // the hook answers neither Yes nor No: not Yes
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(path + "\nhas been changed by another program", 0), 0u) << messages[0];
    std::ostringstream kept;
    kept << std::ifstream(path, std::ios::binary).rdbuf();
    EXPECT_EQ(kept.str(), "\x07Text v1\x06theirs");
}

void Overwrite(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out) << bytes;
}

// What another program may do to the document's file between the open and
// the next save: only what may have changed its content asks first (a
// backup tool's link, a sync client's attribute, a touch do not).
TEST_F(DocumentFiles, ASaveAsksOnlyWhenTheFilesContentMayHaveChanged)
{
    const std::string mine = "\x07Text v1\x05hello";
    const struct Row {
        const char* what;
        std::function<void(const std::string& path)> change;
        bool asks;
    } rows[] = {
        {"nothing", [](const std::string&) {}, false},
        {"chmod to the same mode", [](const std::string& p) { ChangeUntilStamped(p, [&] { chmod(p.c_str(), 0644); }); },
         false},
        {"another hard link",
         [](const std::string& p) {
             ChangeUntilStamped(p, [&] {
                 unlink((p + ".link").c_str());
                 ASSERT_EQ(link(p.c_str(), (p + ".link").c_str()), 0);
             });
         },
         false},
        {"an extended attribute",
         [](const std::string& p) {
             ChangeUntilStamped(p, [&] { ASSERT_EQ(setxattr(p.c_str(), "user.synced", "1", 1, 0), 0) << errno; });
         },
         false},
        {"touched", [](const std::string& p) { ChangeUntilStamped(p, [&] { utimensat(AT_FDCWD, p.c_str(), nullptr, 0); }); },
         false},
        {"the same bytes written again",
         [&](const std::string& p) { ChangeUntilStamped(p, [&] { Overwrite(p, mine); }); }, false},
        {"other bytes of the same size",
         [](const std::string& p) { ChangeUntilStamped(p, [&] { Overwrite(p, "\x07Text v1\x05howdy"); }); }, true},
        {"other bytes of the same size, its time put back",
         [](const std::string& p) {
             struct stat before {};
             ASSERT_EQ(stat(p.c_str(), &before), 0);
             ChangeUntilStamped(p, [&] {
                 Overwrite(p, "\x07Text v1\x05world");
                 const timespec times[2] = {before.st_atim, before.st_mtim};
                 utimensat(AT_FDCWD, p.c_str(), times, 0);
             });
         },
         true},
        {"other bytes", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "\x07Text v1\x02no"; },
         true},
        {"replaced by another file",
         [&](const std::string& p) {
             std::ofstream(p + ".new", std::ios::binary) << mine;
             std::filesystem::rename(p + ".new", p);
         },
         true},
        {"removed", [](const std::string& p) { std::filesystem::remove(p); }, false},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string name = "row";
        name += std::to_string(++n);
        const std::string path = PathOf((name + ".txd").c_str());
        std::ofstream(path, std::ios::binary) << mine;
        chmod(path.c_str(), 0644);
        auto* doc = dynamic_cast<TextDoc*>(app.OpenDocumentFile(path));
        ASSERT_NE(doc, nullptr);
        row.change(path);
        doc->text = "mine";
        doc->SetModifiedFlag(true);
        messages.clear();
        EXPECT_EQ(doc->DoFileSave(), !row.asks);  // the hook answers OK: not Yes
        EXPECT_EQ(messages.size(), row.asks ? 1u : 0u);
        // After a save of its own the next one asks nothing.
        if (!row.asks) {
            doc->text = "mine again";
            doc->SetModifiedFlag(true);
            EXPECT_TRUE(doc->DoFileSave());
            EXPECT_EQ(messages.size(), 0u);
        }
        doc->OnCloseDocument();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace fwtest
