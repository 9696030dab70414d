// File > Open and Save As in the editor's frame: Open reaches a picture
// whose name is not UTF-8, which Qt's dialog does not list, by its name
// typed; the file type chosen in Save As decides the format written and the
// extension a bare name gets. The desktop asking the program to quit while
// Open's dialog is open is refused; the session's end asks about a changed
// picture as File > Exit does, after a long operation that it cancels.
#include <gtest/gtest.h>

#include <QSessionManager>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "editor/app/Lodo40App.h"
#include "editor/document/Lodo40Doc.h"
#include "editor/frame/ChildFrm.h"
#include "editor/frame/MainFrm.h"
#include "editor/progress/EvalControl.h"
#include "editor/view/Lodo40View.h"
#include "framework/CommandIds.h"
#include "framework/DocTemplate.h"
#include "framework/FileDialog.h"
#include "framework/MessageBox.h"
#include "framework/tests/AnswerFileDialog.h"
#include "framework/tests/AskToQuit.h"
#include "framework/tests/SessionManagerStandIn.h"
#include "framework/ProfileStore.h"
#include "framework/QuitRequest.h"
#include "imexp/ImExp.h"
#include "picture/Picture.h"

namespace {

class FileCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("qnsaveas-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        app.SetProfile(std::make_unique<fw::MemoryProfile>());
        app.AddDocTemplate(std::make_unique<fw::MultiDocTemplate>(
            "\nPicture\nPicture\nBitmap (*.bmp)\n.BMP\nid\nname", FW_RUNTIME_CLASS(CLodo40Doc),
            FW_RUNTIME_CLASS(CChildFrame), FW_RUNTIME_CLASS(CLodo40View)));
        frame = new CMainFrame(app.Registry(), app);
        app.SetMainWnd(frame);
        ASSERT_TRUE(frame->OnCreate(false));
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        // The JPEG and TIFF options are taken as they are offered.
        imexp::SetSaveOptionsAsker([](imexp::Format, imexp::WriteOptions&) { return true; });
        fw::SetMessageBoxHook([this](const fw::MessageBoxRequest& r) {
            messages.push_back(r.text);
            return fw::IDOK;
        });
    }
    void TearDown() override
    {
        imexp::SetSaveOptionsAsker(nullptr);
        fw::SetFileDialogHook({});
        fw::SetMessageBoxHook({});
        app.CloseAllDocuments(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.SetMainWnd(nullptr);
        delete frame;
        std::filesystem::remove_all(folder);
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }

    CLodo40App app;
    CMainFrame* frame = nullptr;
    std::filesystem::path folder;
    std::vector<std::string> messages;
};

imexp::Format FormatOfFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> head((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return imexp::DetectFormat(head);
}

}  // namespace

TEST_F(FileCommands, TheTypeChosenDecidesTheFormatOfABareName)
{
    ASSERT_TRUE(imexp::WritePicture(Path("photo.bmp"), *PpQnPicture(30, 20, WA_RGB24, nullptr)));
    ASSERT_TRUE(app.OpenDocumentFile(Path("photo.bmp")));
    QCoreApplication::processEvents();
    const struct {
        int type;
        const char* saved;
        imexp::Format format;
    } cases[] = {
        {0, "a.bmp", imexp::Format::Bmp},   // all pictures: the program's own
        {1, "b.bmp", imexp::Format::Bmp},  {2, "c.jpg", imexp::Format::Jpeg},
        {3, "d.png", imexp::Format::Png},  {4, "e.tif", imexp::Format::Tiff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        const std::string bare = Path(std::string(c.saved, 1));
        fw::SetFileDialogHook([&](const fw::FileDialogRequest&) { return fw::FileDialogAnswer(bare, c.type); });
        frame->SendCommand(fw::ID_FILE_SAVE_AS);
        EXPECT_FALSE(std::filesystem::exists(bare));
        EXPECT_EQ(FormatOfFile(Path(c.saved)), c.format);
        ASSERT_NE(frame->GetActiveDocument(), nullptr);
        EXPECT_EQ(frame->GetActiveDocument()->GetPathName(), Path(c.saved));
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// Save As through the dialog, a name with a dot typed: the type chosen
// decides unless the name ends in an extension a format is written by.
TEST_F(FileCommands, ADottedNameTypedTakesTheTypeChosen)
{
    ASSERT_TRUE(imexp::WritePicture(Path("photo.bmp"), *PpQnPicture(30, 20, WA_RGB24, nullptr)));
    ASSERT_TRUE(app.OpenDocumentFile(Path("photo.bmp")));
    QCoreApplication::processEvents();
    const struct {
        int type;
        const char* typed;
        const char* saved;
        imexp::Format format;
    } cases[] = {
        {2, "trip.2026", "trip.2026.jpg", imexp::Format::Jpeg},
        {3, "v1.2 final", "v1.2 final.png", imexp::Format::Png},
        {3, "scan.jpe", "scan.jpe", imexp::Format::Jpeg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        AnswerFileDialog(c.typed, c.type);
        frame->SendCommand(fw::ID_FILE_SAVE_AS);
        EXPECT_EQ(FormatOfFile(Path(c.saved)), c.format);
        ASSERT_NE(frame->GetActiveDocument(), nullptr);
        EXPECT_EQ(frame->GetActiveDocument()->GetPathName(), Path(c.saved));
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// A dropped name holding a NUL is refused in words, also where the bytes
// before the NUL name a calendar page or the name ends as one.
TEST_F(FileCommands, ANameHoldingANulIsNeverTakenForACalendarPage)
{
    std::ofstream(Path("page.cal"), std::ios::binary) << "\x09Telvy 1.1";
    ASSERT_TRUE(imexp::WritePicture(Path("x.bmp"), *PpQnPicture(30, 20, WA_RGB24, nullptr)));
    for (const std::string& name : {Path("page.cal") + std::string(1, '\0') + ".png",
                                    Path("x.bmp") + std::string(1, '\0') + ".cal"}) {
        messages.clear();
        EXPECT_EQ(app.OpenDocumentFile(name), nullptr);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("a file name can't hold a NUL character"), std::string::npos) << messages[0];
    }
}

TEST_F(FileCommands, OpenTakesATypedNameThatIsNotUtf8)
{
    const std::string picture = Path("pic\xe9.bmp");
    ASSERT_TRUE(imexp::WritePicture(picture, *PpQnPicture(30, 20, WA_RGB24, nullptr)));
    AnswerFileDialog(QString::fromStdString(folder.string()) + QString::fromUtf16(u"/pic\u00e9.bmp"));
    frame->SendCommand(fw::ID_FILE_OPEN);
    ASSERT_NE(frame->GetActiveDocument(), nullptr);
    EXPECT_EQ(frame->GetActiveDocument()->GetPathName(), picture);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(FileCommands, TheDesktopAskingToQuitWhileOpenAsksForAFileIsRefused)
{
    app.InstallEventHooks();  // as the program's start does
    const std::string picture = Path("photo.bmp");
    ASSERT_TRUE(imexp::WritePicture(picture, *PpQnPicture(30, 20, WA_RGB24, nullptr)));
    bool refused = false;
    AskToQuitOverTheNextDialog(app, [&] { AnswerFileDialog(QString::fromStdString(picture)); }, &refused);
    frame->SendCommand(fw::ID_FILE_OPEN);
    EXPECT_TRUE(refused);
    ASSERT_EQ(app.GetMainWnd(), frame) << "the editor closed under File > Open";
    ASSERT_NE(frame->GetActiveDocument(), nullptr);
    EXPECT_EQ(frame->GetActiveDocument()->GetPathName(), picture);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// The desktop session's end (a logout, a shutdown) with a changed picture,
// where the session manager lets the program ask.
TEST_F(FileCommands, TheSessionsEndAsksAboutAChangedPictureAsExitDoes)
{
    struct NotingSessionManager : fw::SessionManager {
        bool AllowsInteraction() override { return true; }
        void Release() override {}
        void Cancel() override { cancelled = true; }
        bool cancelled = false;
    } manager;
    app.InstallEventHooks();  // as the program's start does
    fw::SetSessionManagerHook([&](QSessionManager&) { return &manager; });
    const std::string picture = Path("photo.bmp");
    ASSERT_TRUE(imexp::WritePicture(picture, *PpQnPicture(30, 20, WA_RGB24, nullptr)));
    fw::Document* doc = app.OpenDocumentFile(picture);
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag(true);
    std::filesystem::remove(picture);
    auto* qtManager = qApp->findChild<QSessionManager*>();
    ASSERT_NE(qtManager, nullptr);
    for (const int answer : {fw::IDCANCEL, fw::IDYES}) {
        SCOPED_TRACE(answer);
        messages.clear();
        manager.cancelled = false;
        fw::SetMessageBoxHook([&](const fw::MessageBoxRequest& r) {
            messages.push_back(r.text);
            return answer;
        });
        emit qApp->commitDataRequest(*qtManager);
        EXPECT_EQ(messages, std::vector<std::string>{"Save changes to " + picture + "?"});
        EXPECT_EQ(manager.cancelled, answer == fw::IDCANCEL);
        EXPECT_EQ(doc->IsModified(), answer == fw::IDCANCEL);
        EXPECT_EQ(std::filesystem::exists(picture), answer == fw::IDYES);
        EXPECT_EQ(app.GetMainWnd(), frame);
    }
    fw::SetSessionManagerHook({});
}

// The session's end while a long operation shows its progress (the save of
// a large picture): the save is cancelled as its Cancel button does, and
// the question of File > Exit comes once it has ended; the file is as it
// was.
TEST_F(FileCommands, ALogoutWhileAPictureIsSavedCancelsTheSaveAndAsksOnceItHasEnded)
{
    app.InstallEventHooks();  // as the program's start does
    const int windowDelay = EvalControl::WindowDelayMs();
    EvalControl::SetWindowDelayMs(0);
    const std::string picture = Path("large.bmp");
    ASSERT_TRUE(imexp::WritePicture(picture, *PpQnPicture(2400, 1800, WA_RGB24, nullptr)));
    const auto written = std::filesystem::last_write_time(picture);
    fw::Document* doc = app.OpenDocumentFile(picture);
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag(true);
    fwtest::SessionManagerStandIn session;
    bool saving = false;
    int askedWhileSaving = 0;
    fw::SetMessageBoxHook([&](const fw::MessageBoxRequest& r) {
        messages.push_back(r.text);
        askedWhileSaving += saving;
        return fw::IDNO;
    });
    // The logout comes in at the save's first step.
    session.LogOut();
    saving = true;
    frame->SendCommand(fw::ID_FILE_SAVE);
    saving = false;
    ASSERT_TRUE(QTest::qWaitFor([this] { return !app.GetMainWnd(); }, 20000));
    frame = nullptr;  // gone with the program
    EvalControl::SetWindowDelayMs(windowDelay);
    EXPECT_EQ(askedWhileSaving, 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Save changes to " + picture + "?"});
    EXPECT_TRUE(session.secondPhase);
    EXPECT_TRUE(session.died);
    EXPECT_EQ(std::filesystem::last_write_time(picture), written);
}
