// What reaches the album while one of its commands waits, and how the
// command comes through it: a question that work coming in opens during a
// read takes the user's keys; the desktop asking the program to quit while
// a file dialog is open, and another album dropped while a picture is read,
// are refused, and the command goes on with its album and its record; the
// idle check of the album's files waits for a command's window to close.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "AlbumWorkFixture.h"
#include "album/app/AlbumQuestionDlg.h"
#include "album/doc/tests/AlbumPictures.h"
#include "framework/ProfileStore.h"
#include "framework/tests/AnswerFileDialog.h"
#include "framework/tests/AskToQuit.h"

namespace albumapptest {
namespace {

class AlbumInterruptedCommands : public AlbumWorkFixture {
protected:
    // A user who answers the next message box with key, once it shows. A
    // box that the key does not close is closed from the desktop after a
    // while, and noted in leftOpen, so that the test goes on.
    void AnswerNextBox(Qt::Key key, bool* leftOpen)
    {
        *leftOpen = false;
        auto* user = new QTimer(frame);
        auto* since = new QElapsedTimer();
        QObject::connect(user, &QTimer::timeout, user, [user, since, key, leftOpen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (!since->isValid()) {
                since->start();
                QTest::keyClick(box, key);
                return;
            }
            if (since->elapsed() < 5000)
                return;
            *leftOpen = true;
            box->close();
        });
        QObject::connect(user, &QObject::destroyed, [since] { delete since; });
        // Done once no box is open after one was.
        QObject::connect(user, &QTimer::timeout, user, [user, since] {
            if (since->isValid() && !QApplication::activeModalWidget())
                user->deleteLater();
        });
        user->start(20);
    }
    // Another program's files let go on the album's page.
    static bool DropOn(QWidget* target, const std::string& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        const QPoint at(60, 60);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
};

TEST_F(AlbumInterruptedCommands, AQuestionOpenedWhileThumbnailsAreMadeTakesTheUsersKeys)
{
    MakeSlowPicture();
    const struct {
        Qt::Key key;
        int answer;
    } cases[] = {{Qt::Key_Return, fw::IDYES}, {Qt::Key_Escape, fw::IDNO}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        cameIn = 0;
        const size_t before = Doc()->GetRecords().size();
        int answer = 0;
        bool leftOpen = false;
        // Work that asks the user (a notice, an error, a question), shown as
        // the program shows it.
        Later([&answer] {
            const fw::MessageBoxHook answered = fw::SetMessageBoxHook({});
            answer = fw::MessageBox("Go on?", fw::MB_YESNO | fw::MB_ICONQUESTION);
            fw::SetMessageBoxHook(answered);
        });
        AnswerNextBox(c.key, &leftOpen);
        AddItems(copies);
        ASSERT_EQ(cameIn, 1) << "no read was slow enough to take the queue";
        EXPECT_FALSE(leftOpen) << "the question took no key: it was closed from the desktop";
        EXPECT_EQ(answer, c.answer);
        // The Escape that answered stopped no read.
        EXPECT_EQ(Doc()->GetRecords().size(), before + copies.size());
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(AlbumInterruptedCommands, TheDesktopAskingToQuitWhileAddNewItemsAsksForFilesIsRefused)
{
    albumtest::WritePictureFile(PathOf("p0.png"), 40, 30, 200, 100, 50);
    albumtest::WritePictureFile(PathOf("p1.png"), 40, 30, 50, 100, 200);
    // Qt's own dialog, opened in the test's folder.
    app.GetProfile().WriteString("FILES", "DEFAULTDIR", dir.path().toStdString());
    bool refused = false;
    AskToQuitOverTheNextDialog(app, [] { AnswerFileDialog("\"p0.png\" \"p1.png\""); }, &refused);
    frame->SendCommand(ID_ADD_ITEMS);
    EXPECT_TRUE(refused);
    ASSERT_EQ(app.GetMainWnd(), frame) << "the album closed under Add New Items";
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(Names(), (std::vector<std::string>{"p0.png", "p1.png"}));
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// Save Picture As while what came in would take its record: another album
// dropped on the page (it would replace this one), or work that deletes the
// record.
TEST_F(AlbumInterruptedCommands, SavePictureAsKeepsItsRecordWhileItReads)
{
    MakeSlowPicture();
    const std::string other = PathOf("other.ova");
    ASSERT_TRUE(Doc()->OnSaveDocument(other));
    const struct {
        const char* what;
        bool drop;
    } cases[] = {{"another album dropped", true}, {"the record deleted", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cameIn = 0;
        AddItems({slow});
        COvalbumRec* record = Doc()->GetRecords().back().get();
        Doc()->Select(record);
        const size_t records = Doc()->GetRecords().size();
        bool dropTaken = false;
        if (c.drop)
            Later([&] { dropTaken = DropOn(View()->viewport(), other); });
        else
            Later([this] { Doc()->DeleteSelection(); });
        const std::string saved = PathOf(std::string("saved-") + (c.drop ? "drop" : "deleted") + ".bmp");
        std::string proposed;
        fw::SetFileDialogHook([&](const fw::FileDialogRequest& request) {
            proposed = request.fileName;
            return std::optional<fw::FileDialogAnswer>(std::vector<std::string>{saved});
        });
        EXPECT_TRUE(frame->SendCommand(ID_SAVE_PICTURE_AS));
        fw::SetFileDialogHook({});
        ASSERT_EQ(cameIn, 1) << "the read was too quick to take the queue";
        EXPECT_EQ(proposed, slow);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(saved)));
        ASSERT_EQ(app.GetMainWnd(), frame);
        EXPECT_FALSE(dropTaken);
        EXPECT_TRUE(Doc()->GetPathName().empty()) << "the dropped album replaced the one read for";
        EXPECT_EQ(Doc()->GetRecords().size(), c.drop ? records : records - 1);
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// View Picture, Copy and Cut while work that came in deletes the record
// read: the read goes on with its own copy of the path, and Cut takes no
// other record in its place.
TEST_F(AlbumInterruptedCommands, ReadsKeepTheirPathWhenTheRecordIsDeleted)
{
    MakeSlowPicture();
    AddPictures(1);
    const struct {
        const char* what;
        uint32_t command;
    } cases[] = {{"View Picture", ID_VIEW_PICTURE}, {"Copy", ID_ALBUM_COPY}, {"Cut", ID_ALBUM_CUT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cameIn = 0;
        // The slow picture, then the one the deletion selects.
        AddItems({slow});
        Doc()->MoveRecord(Doc()->GetRecords().back().get(), Doc()->GetRecords().front().get());
        Doc()->Select(Doc()->GetRecords().front().get());
        Later([this] { Doc()->DeleteSelection(); });
        EXPECT_TRUE(frame->SendCommand(c.command));
        ASSERT_EQ(cameIn, 1) << "the read was too quick to take the queue";
        EXPECT_EQ(Names(), std::vector<std::string>{"p0.png"});
        ClosePictureWindows();
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// The idle check of the album's files while a command's window is open
// over a record whose file went: the check would ask about it, and remove
// it at the user's "Delete" from under the command. It waits for the
// command to end.
TEST_F(AlbumInterruptedCommands, TheFileCheckWaitsForACommandsWindowToClose)
{
    const struct {
        const char* what;
        uint32_t command;
    } cases[] = {{"Item Info", ID_ITEM_INFO}, {"Update Thumbnail asking for another file", ID_UPDATE_THUMBNAIL}};
    int first = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = AddPictures(1, first++).front();
        COvalbumRec* record = Doc()->GetRecords().back().get();
        Doc()->Select(record);
        ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
        const size_t records = Doc()->GetRecords().size();
        // The user: a missing file's question answered "Delete"; the
        // command's window left open for the idle rounds, then closed.
        bool commandOpen = false, idled = false;
        int askedUnder = 0, asked = 0;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* question = dynamic_cast<CAlbumQuestionDlg*>(modal)) {
                ++asked;
                askedUnder += commandOpen;
                question->EndDialog(fw::IDCANCEL);
            } else if (modal && !commandOpen) {
                commandOpen = true;
                // As the idle pump does in the window's loop once the user
                // stops.
                QTimer::singleShot(0, [&] {
                    app.ProcessIdle();
                    idled = true;
                });
            } else if (modal && idled) {
                commandOpen = false;
                if (auto* dialog = dynamic_cast<fw::Dialog*>(modal))
                    dialog->EndDialog(fw::IDOK);
                else
                    modal->close();
            }
        });
        user.start(20);
        EXPECT_TRUE(frame->SendCommand(c.command));
        EXPECT_TRUE(idled);
        EXPECT_EQ(askedUnder, 0) << "the check asked while the command's window was open";
        ASSERT_EQ(Doc()->GetRecords().size(), records);
        // The pause after the command: the check asks, and the record goes.
        app.ProcessIdle();
        user.stop();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Doc()->GetRecords().size(), records - 1);
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// The same check while a read's step takes the queue: it waits for the
// command too.
TEST_F(AlbumInterruptedCommands, TheFileCheckWaitsForARead)
{
    MakeSlowPicture();
    const std::string gone = AddPictures(1).front();
    AddItems({slow});
    ASSERT_TRUE(QFile::remove(QString::fromStdString(gone)));
    Doc()->Select(Doc()->GetRecords().back().get());
    int asked = 0;
    fw::SetDialogHook([&](fw::Dialog& dialog) {
        if (dynamic_cast<CAlbumQuestionDlg*>(&dialog)) {
            ++asked;
            dialog.EndDialog(fw::IDCANCEL);
        }
    });
    cameIn = 0;
    Later([this] { app.ProcessIdle(); });
    EXPECT_TRUE(frame->SendCommand(ID_VIEW_PICTURE));
    ASSERT_EQ(cameIn, 1) << "the read was too quick to take the queue";
    EXPECT_EQ(asked, 0) << "the check asked while the picture was read";
    EXPECT_EQ(Doc()->GetRecords().size(), 2u);
    app.ProcessIdle();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Names(), std::vector<std::string>{"slow.png"});
    EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
}  // namespace albumapptest
