// Wizard > Frames... on a document: the framed picture is committed as one
// step, undone back to the original and redone; a grey picture is framed
// grey; Cancel and pictures of other types change nothing.
#include "DocTestSupport.h"

#include <QComboBox>
#include <cstring>

#include "editor/operations/Convert.h"
#include "editor/operations/PicFactory.h"
#include "editor/operations/PictureRowAccess.h"
#include "editor/dialogs/FrameDlg.h"
#include "framework/CmdUI.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"

using namespace doctest;

namespace {

// Fixture that points the frame picture folder at QN_PROGRAM_FOLDER once the base setup has run,
// and clears it to an empty folder before the base teardown, so no test outside this fixture sees
// that folder.
class FrameCommand : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        SetFramePictureFolder(QN_PROGRAM_FOLDER);
    }
    void TearDown() override
    {
        SetFramePictureFolder("");
        DocTest::TearDown();
    }
};

// Picks entry index in the combo box with control id. The control must be a QComboBox.
// setCurrentIndex does not emit activated in Qt, so the signal is emitted by hand, as a user's
// choice would emit it.
void Choose(fw::Dialog& d, uint32_t id, int index)
{
    auto* combo = qobject_cast<QComboBox*>(d.GetDlgItem(id));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}


}  // namespace

TEST_F(FrameCommand, FramesThePictureAsOneUndoableStep)
{
    CLodo40Doc doc;
    NewFromExpression(doc, PpQnExpr(PpQnFlVal(Pattern(90, 40))));
    const std::vector<uint8_t> original = doc.RenderToDib();
    doc.SetSelection(QnRgn(QnRect{5, 6, 30, 20}));
    EXPECT_TRUE(CommandEnabled(doc, CLodo40Doc::ID_WIZARD_FRAMES));

    fw::SetDialogHook([](fw::Dialog& d) {
        Choose(d, CFrameDlg::IDC_FRAME_TYPE, 1);
        Choose(d, CFrameDlg::IDC_FRAME_SIZE, 0);  // 90 / 32
        Choose(d, CFrameDlg::IDC_MAT_SIZE, 2);    // 90 / 16
        d.PressButton(fw::IDOK);
    });
    doc.OnWizardFrames();
    // Border added on each side: the frame is 90 / 32 = 2 and the mat is 90 / 16 = 5 in whole
    // pixels. So 90 x 40 grows to 104 x 54.
    const int32_t b = 2 + 5;
    EXPECT_EQ(doc.GetPictureSize(), (QnPoint{90 + 2 * b, 40 + 2 * b}));
    EXPECT_EQ(doc.UndoList().Size(), 1u);
    // A committed command is labelled "Menu " followed by its command id.
    EXPECT_EQ(doc.GetLabel(), "Menu " + std::to_string(CLodo40Doc::ID_WIZARD_FRAMES));
    EXPECT_EQ(doc.GetSelection(), QnRgn());
    {
        // The picture sits unchanged in the middle.
        const PictureRowAccess framed(PpQnRenderObj(doc.GetPicture()), 3, QnRect{b, b, b + 90, b + 40});
        // Rows are read at 3 bytes per pixel, so 270 = 90 x 3 bytes covers one whole row of the
        // original picture inside the frame.
        const PictureRowAccess plain(PpQnRenderObj(Pattern(90, 40)), 3, QnRect{0, 0, 90, 40});
        for (int32_t y = 0; y < 40; ++y)
            ASSERT_EQ(0, std::memcmp(framed.Row(y), plain.Row(y), 270)) << y;
    }

    // StepHistory(1) undoes one step and StepHistory(-1) redoes it. The undo must bring back both
    // the pixels and the selection that the frame cleared.
    doc.StepHistory(1);
    EXPECT_EQ(doc.RenderToDib(), original);
    EXPECT_EQ(doc.GetSelection(), QnRgn(QnRect{5, 6, 30, 20}));
    doc.StepHistory(-1);
    EXPECT_EQ(doc.GetPictureSize(), (QnPoint{90 + 2 * b, 40 + 2 * b}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(FrameCommand, CancelChangesNothingGreyStaysGreyOtherTypesAreLeftAlone)
{
    CLodo40Doc doc;
    NewFromExpression(doc, PpQnExpr(PpQnFlVal(Pattern(64, 30))));
    int shown = 0;
    // Captured by reference, so the same hook cancels the first run and confirms the later one
    // once this is set to IDOK.
    int answer = fw::IDCANCEL;
    fw::SetDialogHook([&](fw::Dialog& d) {
        ++shown;
        Choose(d, CFrameDlg::IDC_FRAME_TYPE, 1);
        Choose(d, CFrameDlg::IDC_MAT_SIZE, 1);  // 64 / 32
        d.PressButton(uint32_t(answer));
    });
    doc.OnWizardFrames();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(doc.UndoListEmpty());
    EXPECT_EQ(doc.GetPictureSize(), (QnPoint{64, 30}));

    // Converts the picture to grey by wrapping the current expression, and commits that as a step
    // labelled "grey". The frame command must stay enabled for the result.
    doc.ApplyExpression(PpQnExpr(MakeConvertToGrayOr24BitExpr(1), doc.GetExpression()), nullptr, nullptr, "grey",
                        true, true);
    EXPECT_TRUE(CommandEnabled(doc, CLodo40Doc::ID_WIZARD_FRAMES));
    answer = fw::IDOK;
    doc.OnWizardFrames();
    // The framed result keeps the grey picture's type instead of turning to colour.
    EXPECT_EQ(doc.PictureType(), 8);
    // With the mat at 64 / 32 = 2 and the frame at 2, each side grows by 4: 64 x 30 becomes 72 x
    // 38.
    EXPECT_EQ(doc.GetPictureSize(), (QnPoint{64 + 2 * (2 + 2), 30 + 2 * (2 + 2)}));

    // A picture of type 1 disables the command. Calling the handler anyway opens no dialog, so
    // shown stays at 2.
    NewFromExpression(doc, PpQnExpr(PpQnFlVal(PpQnPicture(20, 10, 1, nullptr))));
    EXPECT_FALSE(CommandEnabled(doc, CLodo40Doc::ID_WIZARD_FRAMES));
    doc.OnWizardFrames();
    EXPECT_EQ(shown, 2);
}
