// Every help topic the editor's dialogs and bars ask for has a page among
// the pages built beside the program, and F1 in a dialog opens its page.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTest>
#include <functional>
#include <memory>

#include "editor/dialogs/AboutDlg.h"
#include "editor/dialogs/ChooseStringDlg.h"
#include "editor/dialogs/Convert1Dlg.h"
#include "editor/dialogs/Convert4Dlg.h"
#include "editor/dialogs/FastUndoRedoDepth.h"
#include "editor/dialogs/FileInfoDlg.h"
#include "editor/dialogs/FrameDlg.h"
#include "editor/dialogs/HistoryDlg.h"
#include "editor/bars/LdBarIds.h"
#include "editor/dialogs/NewDocDlg.h"
#include "editor/dialogs/ResizeDlg.h"
#include "editor/dialogs/RotateFlipDlg.h"
#include "editor/dialogs/RotateFlipSelDlg.h"
#include "editor/dialogs/stitch/StitchDlg.h"
#include "framework/App.h"
#include "framework/HelpProvider.h"
#include "framework/HelpTopics.h"
#include "framework/tests/EveryTopicHasAPage.h"
#include "platform/Dib.h"
#include "editor/preview/tests/PreviewTestEffect.h"

namespace {

// The folder string is joined with no separator, so it must end in one.
const std::string kHelpFile = std::string(QN_PROGRAM_FOLDER) + "Telvy12.HLP";

using DialogMaker = std::function<std::unique_ptr<fw::Dialog>()>;

// One of each of the editor's dialogs with context help.
std::vector<DialogMaker> EditorDialogs()
{
    // One picture is shared by copy into each function that needs it.
    const PpQnRenderObj picture(PpQnPicture(RampPicture(60, 40)));
    auto effect = [](const CLdConversion&) { return PreviewTestEffect::Function(); };
    // Builds a 40 x 30, 24-bit DIB header followed by rows filled with 0x11, sized with the padded
    // row length.
    auto frameSource = [] {
        std::vector<uint8_t> dib = platform::MakeDibHeader(40, 30, 24, {}, 96, 96);
        dib.resize(dib.size() + size_t(platform::DibRowBytes(40, 24)) * 30, 0x11);
        return dib;
    };
    // Each function builds a fresh dialog, so each dialog is opened once and destroyed afterwards.
    return {
        [] { return std::make_unique<CAboutDlg>(); },
        [] { return std::make_unique<CChooseStringDlg>(); },
        [=] { return std::make_unique<Convert1Dlg>(picture, effect); },
        [=] { return std::make_unique<Convert4Dlg>(picture, effect, true); },
        [] { return std::make_unique<CFastUndoRedoDepth>(10); },
        [] { return std::make_unique<CFileInfoDlg>(); },
        [=] { return std::make_unique<CFrameDlg>(frameSource(), 0xFFFFFF); },
        [] { return std::make_unique<HistoryDlg>(); },
        [] { return std::make_unique<CNewDocDlg>(640, 480); },
        [] { return std::make_unique<ResizeDlg>(640, 480, 96, 96, 0); },
        [=] { return std::make_unique<RotateFlipDlg>(picture, 0, true); },
        [=] { return std::make_unique<RotateFlipSelDlg>(picture, picture, true); },
        [=] {
            return std::make_unique<StitchDlg>(
                std::vector<StitchPicture>{{"one.bmp", picture}, {"two.bmp", picture}}, 0);
        },
    };
}

// The topics an opened dialog asks for (its controls get theirs as it opens).
std::set<uint32_t> TopicsOfOpened(fw::Dialog& dialog)
{
    std::set<uint32_t> topics;
    // The hook reads the topics while the dialog is open, when its controls have theirs. It is
    // cleared afterwards so later dialogs run without it.
    fw::SetDialogHook([&](fw::Dialog& d) { topics = fw::HelpTopicsOf(d); });
    dialog.DoModal();
    fw::SetDialogHook({});
    return topics;
}

}  // namespace

// The tool palette's topic (CLdPalette::kHelpId, a window of editor/palette).
constexpr uint32_t kPaletteTopic = 134;

TEST(EditorHelpPages, EveryTopicOfTheDialogsAndBarsHasAPage)
{
    // Topic 0 and the main frame's topic are not asked for by these dialogs, so they are added by
    // hand.
    std::set<uint32_t> topics{0, fw::kHelpBaseResource + fw::kMainFrameResource};
    for (const DialogMaker& make : EditorDialogs()) {
        const std::unique_ptr<fw::Dialog> dialog = make();
        const std::set<uint32_t> own = TopicsOfOpened(*dialog);
        // A dialog's own helpId must be among the topics it asked for, not only among its
        // controls' topics.
        EXPECT_TRUE(own.count(dialog->helpId)) << "dialog topic " << dialog->helpId;
        topics.insert(own.begin(), own.end());
    }
    // The bar topics are taken as the whole range from IDH_BAR_CANCEL to IDH_TOOL_BAR, inclusive.
    for (uint32_t id = IDH_BAR_CANCEL; id <= IDH_TOOL_BAR; ++id)
        topics.insert(id);
    topics.insert(kPaletteTopic);
    EXPECT_TRUE(EveryTopicHasAPage(kHelpFile, topics));
}

TEST(EditorHelpPages, F1InADialogOpensItsPage)
{
    fw::App app("Telvy12");
    app.SetHelpFile(kHelpFile);
    std::vector<fw::HelpRequest> shown;
    // The backend records requests instead of showing help. It is reset before the checks, so a
    // failing ASSERT leaves no recorder behind.
    fw::HelpProvider::Instance().SetBackend([&](const fw::HelpRequest& r) { shown.push_back(r); });
    CNewDocDlg dialog(640, 480);
    fw::SetDialogHook([](fw::Dialog& d) {
        d.show();
        d.setFocus();
        // The dialog is shown and focused first so that the key press reaches it.
        QTest::keyClick(&d, Qt::Key_F1);
    });
    dialog.DoModal();
    fw::SetDialogHook({});
    fw::HelpProvider::Instance().SetBackend({});
    ASSERT_EQ(shown.size(), 1u);
    // One press must give exactly one context request, and its page must be a file that exists.
    EXPECT_EQ(shown[0].command, fw::HELP_CONTEXT);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(shown[0].page))) << shown[0].page;
}
