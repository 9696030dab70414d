// The album's dialogs driven through the dialog hook: OK takes what was
// typed, Cancel leaves the fields as they were, the question dialogs close
// with the pressed button's result.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <string>
#include <vector>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QApplication>
#include <QTest>
#include <QThread>
#include <memory>

#include "GrabChecks.h"
#include "album/app/AboutDlg.h"
#include "album/app/AlbumIds.h"
#include "album/app/AlbumProgress.h"
#include "album/app/AlbumInfoDlg.h"
#include "album/app/AlbumQuestionDlg.h"
#include "album/app/PictureInfoDlg.h"
#include "album/app/ScanOptionsDlg.h"
#include "album/app/SearchDlg.h"
#include "album/doc/OvalbumDoc.h"
#include "framework/App.h"
#include "framework/ControlId.h"
#include "framework/HelpProvider.h"
#include "album/app/SlideShowDlg.h"
#include "framework/MessageBox.h"
#include "framework/SpinButton.h"
#include "framework/tests/DialogFixture.h"

namespace {

// Uses the dialog fixture as it stands; its messages list collects the message boxes shown.
class DialogTest : public fwtest::DialogFixture {};

TEST_F(DialogTest, SlideShowDelayTakesOkAndKeepsOnCancel)
{
    // A sentinel no case's delay takes, marking a delay left unchecked.
    constexpr uint32_t kUnread = 0xFFFFFFFF;
    struct Case {
        const char* typed;
        uint32_t button;
        int wantResult;
        uint32_t wantDelay;
    } const cases[] = {
        {"7", fw::IDOK, fw::IDOK, 7},
        {"7", fw::IDCANCEL, fw::IDCANCEL, 3},
        // Refused: the dialog stays open and the hook leaves it cancelled; a
        // cancelled dialog's field is not read.
        {"101", fw::IDOK, fw::IDCANCEL, kUnread},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh dialog for each case with its delay preset to 3, so the hook can see the value
        // shown and Cancel can be seen to keep it.
        CSlideShowDlg dlg;
        dlg.delay = 3;
        std::string shown;
        // The hook runs while the dialog is up: it records the edit's text, checks the spin
        // button's upper bound of 100, types the case's value and presses its button.
        fw::SetDialogHook([&](fw::Dialog& d) {
            auto* edit = qobject_cast<QLineEdit*>(d.GetDlgItem(IDC_SLIDE_DELAY));
            shown = edit->text().toStdString();
            EXPECT_EQ(static_cast<fw::SpinButton*>(d.GetDlgItem(IDC_SLIDE_DELAY_SPIN))->Upper(), 100);
            edit->setText(c.typed);
            d.PressButton(c.button);
        });
        EXPECT_EQ(dlg.DoModal(), c.wantResult);
        // Every case shows 3 first, whatever was typed before, since each dialog is new.
        EXPECT_EQ(shown, "3");
        if (c.wantDelay != kUnread) {
            EXPECT_EQ(dlg.delay, c.wantDelay);
        }
    }
    EXPECT_EQ(messages.size(), 1u);  // the value out of range was refused with a message
}

TEST_F(DialogTest, QuestionsCloseWithTheirButtonsResult)
{
    using Kind = CAlbumQuestionDlg::Kind;
    struct Case {
        Kind kind;
        uint32_t button;
        int want;
    } const cases[] = {
        {Kind::MissingFile, fw::IDOK, fw::IDOK},          // Associate
        {Kind::MissingFile, fw::IDCANCEL, fw::IDCANCEL},  // Delete
        {Kind::MissingFile, IDC_IGNORE, CAlbumQuestionDlg::kIgnore},
        {Kind::ChangedFile, fw::IDOK, fw::IDOK},
        {Kind::ChangedFile, fw::IDCANCEL, fw::IDCANCEL},
        {Kind::ChangedFile, IDC_YES_TO_ALL, CAlbumQuestionDlg::kYesToAll},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Both kinds get the same text, so one label check serves all six cases.
        CAlbumQuestionDlg dlg(c.kind, "File /x.jpg not found.");
        std::string text;
        fw::SetDialogHook([&](fw::Dialog& d) {
            text = qobject_cast<QLabel*>(d.GetDlgItem(IDC_QUESTION_TEXT))->text().toStdString();
            // Only one of the six cases grabs the dialog, so the drawing checks run once.
            if (c.kind == Kind::MissingFile && c.button == IDC_IGNORE) {
                // The question and the three buttons are drawn, in place.
                const QImage shot = albumapptest::Shot(&d);
                // More than 20 ink pixels where the label sits in the shot means its text was
                // drawn.
                EXPECT_GT(albumapptest::InkPixels(shot, albumapptest::PlaceIn(&d, d.GetDlgItem(IDC_QUESTION_TEXT))), 20);
                for (uint32_t id : {uint32_t(fw::IDOK), uint32_t(fw::IDCANCEL), uint32_t(IDC_IGNORE)}) {
                    albumapptest::ExpectDrawnInPlace(shot, &d, d.GetDlgItem(id));
                    EXPECT_GT(albumapptest::InkPixels(shot, albumapptest::PlaceIn(&d, d.GetDlgItem(id))), 20) << id;
                }
            }
            // Pressed after the checks, so the dialog is still open while they look at it.
            d.PressButton(c.button);
        });
        EXPECT_EQ(dlg.DoModal(), c.want);
        EXPECT_EQ(text, "File /x.jpg not found.");
        // The title depends only on the kind: the missing-file question has its own error title.
        EXPECT_EQ(dlg.windowTitle().toStdString(), c.kind == Kind::MissingFile ? "Album error" : "Telvy Album v.1.0");
    }
}

TEST_F(DialogTest, EveryDialogGivesHelpOnItsControls)
{
    // One record, so the picture info dialog has something to open.
    COvalbumDoc doc;
    auto record = std::make_unique<COvalbumRec>();
    record->path = "/pics/a.jpg";
    record->alias = "Ann";
    COvalbumRec& rec = *doc.InsertRecord(std::move(record));
    struct Case {
        uint32_t dialogId;
        uint32_t controlId;
        // Each dialog is made inside the loop, after the help backend below is in place.
        std::function<std::unique_ptr<CAlbumHelpDlg>()> make;
    } const cases[] = {
        {IDD_PICTURE_INFO, IDC_INFO_ALIAS, [&] { return std::make_unique<CPictureInfoDlg>(doc, rec); }},
        {IDD_ALBUM_INFO, IDC_INFO_COMMENTS, [&] { return std::make_unique<CAlbumInfoDlg>(doc); }},
        {IDD_SEARCH, IDC_FIND_ALIAS, [&] { return std::make_unique<CSearchDlg>(doc); }},
        {IDD_SLIDE_SHOW, IDC_SLIDE_DELAY, [] { return std::make_unique<CSlideShowDlg>(); }},
        {IDD_FILE_SAVE_OPTIONS, IDC_FOLDER, [] { return std::make_unique<CScanOptionsDlg>("/"); }},
        {IDD_ALBUM_ERROR, IDC_QUESTION_TEXT,
         [] { return std::make_unique<CAlbumQuestionDlg>(CAlbumQuestionDlg::Kind::MissingFile, "gone"); }},
        {IDD_ABOUTBOX, IDC_MEMORY, [] { return std::make_unique<CAboutDlg>(); }},
    };
    std::vector<fw::HelpRequest> shown;
    // The backend records each request instead of showing a page; it is reset at the end so later
    // tests get the default.
    fw::HelpProvider::Instance().SetBackend([&](const fw::HelpRequest& r) { shown.push_back(r); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogId);
        // Cleared per dialog, so each case is checked against just its own requests.
        shown.clear();
        const auto dialog = c.make();
        fw::SetDialogHook([&](fw::Dialog& d) {
            QWidget* control = d.GetDlgItem(c.controlId);
            ASSERT_NE(control, nullptr);
            // Activating the layout first gives the control its geometry, so the point mapped
            // below lands on it.
            d.layout()->activate();
            // F1 with the control focused, then a right click on it.
            control->setFocus();
            QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QCoreApplication::sendEvent(&d, &f1);
            const QPoint at = control->mapTo(&d, control->rect().center());
            // A mouse context-menu event at the control's centre, given in dialog and in global
            // coordinates.
            QContextMenuEvent click(QContextMenuEvent::Mouse, at, d.mapToGlobal(at));
            QCoreApplication::sendEvent(&d, &click);
            // Beside the controls the dialog's own topic answers F1.
            d.setFocus();
            QCoreApplication::sendEvent(&d, &f1);
            d.PressButton(fw::IDCANCEL);
        });
        dialog->DoModal();
        // The first two requests carry the control's help id, made from the dialog and control
        // ids; the third carries the dialog id itself.
        const uint32_t helpId = CAlbumHelpDlg::ControlHelpId(c.dialogId, c.controlId);
        // Three requests, in order: F1 on the control, the right click, then F1 on the dialog.
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[0].data, helpId);
        EXPECT_EQ(shown[0].command, uint32_t(fw::HELP_WM_HELP));
        EXPECT_EQ(shown[1].data, helpId);
        EXPECT_EQ(shown[1].command, uint32_t(fw::HELP_CONTEXTMENU));
        EXPECT_EQ(shown[2].data, c.dialogId);
        EXPECT_EQ(shown[2].command, uint32_t(fw::HELP_CONTEXT));
    }
    fw::HelpProvider::Instance().SetBackend({});
}

TEST_F(DialogTest, SearchOffersEachNameOnceAndTakesTheSettings)
{
    COvalbumDoc doc;
    for (const char* alias : {"beach walk", "Beach", "", "Hill"}) {
        auto record = std::make_unique<COvalbumRec>();
        // An empty alias gives the path /p/none.jpg, so every record has its own file.
        record->path = std::string("/p/") + (alias[0] ? alias : "none") + ".jpg";
        record->alias = alias;
        doc.InsertRecord(std::move(record));
    }
    CSearchDlg dialog(doc);
    std::vector<std::string> aliases;
    int files = 0;
    fw::SetDialogHook([&](fw::Dialog& d) {
        auto* combo = qobject_cast<QComboBox*>(d.GetDlgItem(IDC_FIND_ALIAS));
        for (int i = 0; i < combo->count(); ++i)
            aliases.push_back(combo->itemText(i).toStdString());
        files = qobject_cast<QComboBox*>(d.GetDlgItem(IDC_FIND_FILE))->count();
        // A wildcard pattern and an upper number, to see both reach the search settings on OK.
        combo->setEditText("h*");
        qobject_cast<QLineEdit*>(d.GetDlgItem(IDC_FIND_NUMBER_TO))->setText("2");
        d.PressButton(fw::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), fw::IDOK);
    // "Beach" is not offered again: "beach walk" begins with it (ignoring case).
    EXPECT_EQ(aliases, (std::vector<std::string>{"beach walk", "Hill"}));
    // The file list, unlike the names, keeps all four records, the one with no alias included; the
    // empty alias itself is not among the names.
    EXPECT_EQ(files, 4);
    EXPECT_EQ(dialog.search.aliasPattern, "h*");
    EXPECT_EQ(dialog.search.numberTo, 2);
}

}  // namespace

namespace {

TEST(AlbumProgress, FramesFollowTheWorkAndEscapeStopsIt)
{
    AlbumProgress progress;
    progress.Start();
    const struct {
        int32_t done, total;
        int frame;
    } steps[] = {{0, 100, 0}, {11, 100, 0}, {12, 100, 1}, {50, 100, 4}, {99, 100, 8}, {100, 100, 8}};
    for (const auto& s : steps) {
        // Step answers 1 while the work may go on.
        EXPECT_EQ(progress.Step(s.done, s.total), 1);
        EXPECT_EQ(progress.Frame(), s.frame) << s.done;
    }
    // Input waiting in the queue is dropped; an Escape let go stops the work.
    QWidget target;
    // A plain key press, then an Escape release, both waiting in the queue.
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    QThread::msleep(60);  // without taking the queue
    // The next Step finds the Escape, answers 0, and Stopped then reports it.
    EXPECT_EQ(progress.Step(1, 2), 0);
    EXPECT_TRUE(progress.Stopped());
    progress.End();
    // After End no override cursor is left.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
