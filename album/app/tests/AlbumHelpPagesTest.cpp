// Every help topic of the album's dialogs has a page among the pages built
// beside the program, and F1 in a dialog opens an existing page; the
// album's window has its page and the contents under Help Topics.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <functional>
#include <memory>

#include "AlbumViewSupport.h"
#include "album/app/AboutDlg.h"
#include "album/app/AlbumInfoDlg.h"
#include "album/app/AlbumQuestionDlg.h"
#include "album/app/PictureInfoDlg.h"
#include "album/app/ScanOptionsDlg.h"
#include "album/app/SearchDlg.h"
#include "album/app/SlideShowDlg.h"
#include "album/doc/OvalbumDoc.h"
#include "framework/App.h"
#include "framework/HelpProvider.h"
#include "framework/HelpTopics.h"
#include "framework/tests/EveryTopicHasAPage.h"

namespace {

// Path of the album's help file in the program folder, shared by every test here.
const std::string kHelpFile = std::string(QN_PROGRAM_FOLDER) + "OVALBUM.HLP";

class AlbumHelpPages : public ::testing::Test {
protected:
    // One record, kept in rec, for the picture info dialog to open.
    AlbumHelpPages()
    {
        auto record = std::make_unique<COvalbumRec>();
        record->path = "/pics/a.jpg";
        rec = doc.InsertRecord(std::move(record));
    }
    // Resets the hook and the backend, whose lambdas capture this test's locals, so neither
    // outlives it.
    void TearDown() override
    {
        fw::SetDialogHook({});
        fw::HelpProvider::Instance().SetBackend({});
    }

    // One of each of the album's dialogs.
    std::vector<std::function<std::unique_ptr<CAlbumHelpDlg>()>> Dialogs()
    {
        using Kind = CAlbumQuestionDlg::Kind;
        // Each factory makes a new dialog; both question kinds are listed since each is a dialog
        // of its own.
        return {
            [&] { return std::make_unique<CPictureInfoDlg>(doc, *rec); },
            [&] { return std::make_unique<CAlbumInfoDlg>(doc); },
            [&] { return std::make_unique<CSearchDlg>(doc); },
            [] { return std::make_unique<CSlideShowDlg>(); },
            [] { return std::make_unique<CScanOptionsDlg>("/"); },
            [] { return std::make_unique<CAlbumQuestionDlg>(Kind::MissingFile, "gone"); },
            [] { return std::make_unique<CAlbumQuestionDlg>(Kind::ChangedFile, "changed"); },
            [] { return std::make_unique<CAboutDlg>(); },
        };
    }

    COvalbumDoc doc;
    COvalbumRec* rec = nullptr;
};

}  // namespace

TEST_F(AlbumHelpPages, EveryTopicOfTheDialogsHasAPage)
{
    // Topic 0 and the main window's topic are checked beside those the dialogs give.
    std::set<uint32_t> topics{0, fw::kHelpBaseResource + fw::kMainFrameResource};
    for (const auto& make : Dialogs()) {
        const auto dialog = make();
        // The hook only collects the topics of the open dialog and presses nothing.
        fw::SetDialogHook([&](fw::Dialog& d) {
            const std::set<uint32_t> own = fw::HelpTopicsOf(d);
            topics.insert(own.begin(), own.end());
        });
        dialog->DoModal();
    }
    EXPECT_TRUE(EveryTopicHasAPage(kHelpFile, topics));
}

TEST_F(AlbumHelpPages, F1InADialogOpensItsPage)
{
    // An app with the help file set, so each request carries a page path that can be checked on
    // disk.
    fw::App app("OVALBUM");
    app.SetHelpFile(kHelpFile);
    std::vector<fw::HelpRequest> shown;
    fw::HelpProvider::Instance().SetBackend([&](const fw::HelpRequest& r) { shown.push_back(r); });
    CSlideShowDlg dialog;
    fw::SetDialogHook([](fw::Dialog& d) {
        // Shown and focused, so the key click reaches the dialog itself and asks for its own
        // topic.
        d.show();
        d.setFocus();
        QTest::keyClick(&d, Qt::Key_F1);
    });
    dialog.DoModal();
    // A single request, for the dialog's own page as HELP_CONTEXT, whose file must exist.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].command, fw::HELP_CONTEXT);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(shown[0].page))) << shown[0].page;
}

namespace {

class AlbumWindowHelp : public albumapptest::AlbumViewFixture {
protected:
    void SetUp() override
    {
        AlbumViewFixture::SetUp();
        app.SetHelpFile(kHelpFile);
        // Requests are recorded from here on, before the window is made active.
        fw::HelpProvider::Instance().SetBackend([this](const fw::HelpRequest& r) { shown.push_back(r); });
        frame->activateWindow();
        View()->setFocus();
        // Waits until the frame is really active, since the tests send keys to the focus window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    void TearDown() override
    {
        // The backend is reset before the fixture's own teardown.
        fw::HelpProvider::Instance().SetBackend({});
        AlbumViewFixture::TearDown();
    }

    std::vector<fw::HelpRequest> shown;
};

std::string Read(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    // An unreadable page reads as empty, which then fails the search for Double-click.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

}  // namespace

// The page F1 opens over the album's window says what a double-click on an
// item does: the picture goes to the editor.
TEST_F(AlbumWindowHelp, TheWindowsPageSaysADoubleClickHandsThePictureToTheEditor)
{
    const std::vector<std::string> paths = AddPictures(1);
    // Double-clicks the centre of the only record's cell; the launcher fake records what was
    // started.
    QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, Page().CellOf(Doc()->GetRecords()[0].get()).center());
    ASSERT_EQ(launcher->started.size(), 1u);
    // The editor was started with exactly the added picture's path.
    EXPECT_EQ(launcher->started[0].second, paths);

    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_F1);
    ASSERT_EQ(shown.size(), 1u);
    const std::string page = Read(shown[0].page);
    const size_t at = page.find("Double-click");
    ASSERT_NE(at, std::string::npos) << shown[0].page;
    // The sentence runs from Double-click to the next full stop; with none, npos minus at still
    // takes the rest of the page.
    const std::string sentence = page.substr(at, page.find('.', at) - at);
    EXPECT_NE(sentence.find("editor"), std::string::npos) << sentence;
    // It must name the editor and must not say the picture opens full size.
    EXPECT_EQ(sentence.find("full size"), std::string::npos) << sentence;
}

// Help > Help Topics, chosen with the keyboard and the mouse, opens the
// album's contents.
TEST_F(AlbumWindowHelp, HelpTopicsOpensTheContents)
{
    // Alt+H opens the Help menu as a popup.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_H, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // Waits until the menu is on screen, so the action's geometry can be clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* topics = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "&Help Topics")
            topics = action;
    ASSERT_NE(topics, nullptr);
    // Help Topics is clicked at its centre with the mouse.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(topics).center());
    ASSERT_EQ(shown.size(), 1u);
    // Help Topics asks for HELP_FINDER on the contents page, index.html, which must exist.
    EXPECT_EQ(shown[0].command, fw::HELP_FINDER);
    EXPECT_EQ(QFileInfo(QString::fromStdString(shown[0].page)).fileName(), "index.html");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(shown[0].page))) << shown[0].page;
}
