// Resample, Resize, Rotate&Flip and Stitch on documents through their
// dialogs: applied, undone and redone, "Nothing to do!" when the dialog
// changes nothing, Cancel changing nothing, and Stitch opening a new
// document while both sources stay as they were.
#include "DocTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <memory>

#include "editor/dialogs/ResizeDlg.h"
#include "editor/dialogs/RotateFlipDlg.h"
#include "editor/dialogs/RotateFlipSelDlg.h"
#include "editor/dialogs/stitch/StitchDlg.h"
#include "framework/CmdUI.h"
#include "framework/CommandIds.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "lang/ValueExpr.h"

using namespace doctest;

namespace {

// A host that knows the open pictures and makes File > New's document.
class StitchHost : public FakeHost {
public:
    // Both lists are whatever the test assigns. The stitch dialog's choices come from this list.
    std::vector<CLodo40Doc*> OpenPictures() override { return open; }
    CLodo40Doc* ActivePicture() override { return active; }
    // Records the command like FakeHost does. For File > New it also builds the new document from
    // the pending request. The mode is read before OnNewDocument, because the test later expects
    // the request to be spent.
    void SendCommand(uint32_t id) override
    {
        FakeHost::SendCommand(id);
        if (id != fw::ID_FILE_NEW)
            return;
        made = std::make_unique<CLodo40Doc>();
        modeSeen = request.mode;
        // A document that fails to initialise is dropped, so made stays null. The test reads a
        // null made as "no document opened".
        if (!made->OnNewDocument())
            made.reset();
    }

    std::vector<CLodo40Doc*> open;
    CLodo40Doc* active = nullptr;
    std::unique_ptr<CLodo40Doc> made;
    // -1 until a File > New is seen.
    int32_t modeSeen = -1;
};

class GeometryCommands : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // Replaces the host that DocTest installed, so that File > New, the open pictures and the
        // active picture all come from stitchHost.
        LdSetDocumentHost(&stitchHost);
    }
    // Makes doc a width x height Pattern through the host's request. The request is then reset, so
    // a later File > New does not reuse this expression.
    void New(CLodo40Doc& doc, int32_t width = 90, int32_t height = 40)
    {
        stitchHost.request = NewDocumentRequest{NewDocumentRequest::Expression, {}, PpQnExpr(PpQnFlVal(Pattern(width, height))), "New"};
        ASSERT_TRUE(doc.OnNewDocument());
        stitchHost.request = NewDocumentRequest{};
    }
    // Every dialog of a command answered by work.
    template <class Dlg>
    void Answer(std::function<void(Dlg&)> work)
    {
        // dynamic_cast to a reference throws std::bad_cast when another kind of dialog opens, so a
        // wrong dialog fails the test instead of running work.
        fw::SetDialogHook([work](fw::Dialog& d) { work(dynamic_cast<Dlg&>(d)); });
    }
    static void Type(fw::Dialog& d, uint32_t id, const char* text)
    {
        qobject_cast<QLineEdit*>(d.GetDlgItem(id))->setText(text);
    }
    static void ChooseAngle(fw::Dialog& d, const char* text)
    {
        // Writes into the editable combo's line edit, so angles missing from its list, such as
        // "360" or "720", can be entered.
        qobject_cast<QComboBox*>(d.GetDlgItem(RotateFlipBase::IDC_ANGLE))->lineEdit()->setText(text);
    }

    StitchHost stitchHost;
};


}  // namespace

TEST_F(GeometryCommands, ResizeAndResampleUndoAndRedo)
{
    CLodo40Doc doc;
    New(doc);
    RecordingView view;
    doc.AddView(&view);
    const std::vector<uint8_t> original = doc.RenderToDib();
    const QnRgn selection(QnRect{5, 5, 20, 20});
    doc.SetSelection(selection);

    // Each case pairs a command handler with its id (for the expected label), the width typed, and
    // the expected size. Typing "45" for width 90 halves the height too, 40 to 20, and "180"
    // doubles it to 80.
    struct Case {
        void (CLodo40Doc::*command)();
        uint32_t id;
        const char* width;
        QnPoint size;
    };
    const Case cases[] = {
        {&CLodo40Doc::OnPictureResize, CLodo40Doc::ID_PICTURE_RESIZE, "45", {45, 20}},
        {&CLodo40Doc::OnPictureResample, CLodo40Doc::ID_PICTURE_RESAMPLE, "180", {180, 80}},
    };
    // Each case ends with undo, redo and undo again. The next case therefore starts from the 90 x
    // 40 original with the selection back, which is what d.width == 90 checks.
    for (const Case& c : cases) {
        Answer<ResizeDlg>([&](ResizeDlg& d) {
            EXPECT_EQ(d.width, 90);
            Type(d, ResizeDlg::IDC_WIDTH, c.width);
            d.PressButton(fw::IDOK);
        });
        (doc.*c.command)();
        EXPECT_EQ(doc.GetPictureSize(), c.size);
        EXPECT_EQ(doc.GetLabel(), "Menu " + std::to_string(c.id));
        EXPECT_FALSE(doc.GetSelection());  // dropped with the old size
        // A size change repaints the whole view.
        EXPECT_TRUE(view.updates.back().whole);
        doc.StepHistory(1);
        EXPECT_EQ(doc.RenderToDib(), original);
        EXPECT_EQ(doc.GetSelection(), selection);
        doc.StepHistory(-1);
        EXPECT_EQ(doc.GetPictureSize(), c.size);
        doc.StepHistory(1);
    }

    // Only a new resolution: no pixel changes, the selection stays.
    Answer<ResizeDlg>([](ResizeDlg& d) {
        auto* vertical = qobject_cast<QComboBox*>(d.GetDlgItem(ResizeDlg::IDC_VRES));
        // Only the vertical resolution is changed. The check below shows the horizontal one
        // staying at 300.
        vertical->setCurrentIndex(4);
        emit vertical->activated(4);
        d.PressButton(fw::IDOK);
    });
    doc.OnPictureResize();
    EXPECT_EQ(doc.GetPicture()->GetVRes(), 600);
    EXPECT_EQ(doc.GetPicture()->GetHRes(), 300);
    EXPECT_EQ(doc.RenderToDib(), original);
    EXPECT_EQ(doc.GetSelection(), selection);
    // A resolution-only change sends a partial update with an empty rectangle, because no pixel
    // needs repainting.
    EXPECT_FALSE(view.updates.back().whole);
    EXPECT_TRUE(view.updates.back().rect.IsEmpty());
    // The resize and resample steps were both undone, so the resolution change is the only step
    // left.
    EXPECT_EQ(doc.UndoList().Size(), 1u);

    // Nothing changed, or cancelled: no step.
    EXPECT_TRUE(messages.empty());
    // OK with no field changed reports "Nothing to do!" and adds no step.
    Answer<ResizeDlg>([](ResizeDlg& d) { d.PressButton(fw::IDOK); });
    doc.OnPictureResample();
    EXPECT_EQ(messages, (std::vector<std::string>{"Nothing to do!"}));
    Answer<ResizeDlg>([](ResizeDlg& d) {
        Type(d, ResizeDlg::IDC_WIDTH, "10");
        d.PressButton(fw::IDCANCEL);
    });
    doc.OnPictureResize();
    EXPECT_EQ(doc.UndoList().Size(), 1u);
    EXPECT_EQ(doc.GetPictureSize(), (QnPoint{90, 40}));
    doc.RemoveView(&view);
}

TEST_F(GeometryCommands, ResampleAndRotateNeedColourOrGrey)
{
    CLodo40Doc doc;
    // Sets the request directly because this picture is an 8-bit one, not a Pattern.
    stitchHost.request = NewDocumentRequest{NewDocumentRequest::Expression, {}, PpQnExpr(PpQnFlVal(PpQnPicture(20, 10, WA_8BIT, nullptr))), "New"};
    ASSERT_TRUE(doc.OnNewDocument());
    int shown = 0;
    fw::SetDialogHook([&](fw::Dialog& d) {
        ++shown;
        d.PressButton(fw::IDCANCEL);
    });
    EXPECT_FALSE(CommandEnabled(doc, CLodo40Doc::ID_PICTURE_RESAMPLE));
    EXPECT_FALSE(CommandEnabled(doc, CLodo40Doc::ID_PICTURE_ROTATE_FLIP));
    doc.OnPictureResample();
    doc.OnPictureRotateFlip();
    // The disabled handlers, called directly, open no dialog. Resize still opens its dialog for
    // this picture.
    EXPECT_EQ(shown, 0);
    doc.OnPictureResize();  // any type
    EXPECT_EQ(shown, 1);
}

TEST_F(GeometryCommands, RotateAndFlip)
{
    CLodo40Doc doc;
    New(doc);
    const std::vector<uint8_t> original = doc.RenderToDib();
    const uint32_t corner = doc.GetPixelColor(QnPoint{0, 0});
    // With no selection, the whole-picture dialog opens. The Answer below would throw if another
    // dialog type appeared.
    doc.SetSelection(QnRgn());

    struct Case {
        const char* angle;
        int flipH;
        QnPoint size;
        QnPoint cornerGoesTo;  // where pixel (0, 0) lands, or x -1 for "Nothing to do!"
    };
    // Worked example: turning 90 x 40 by "90" gives 40 x 90, and pixel (0, 0) lands at (39, 0).
    // "180" sends it to (89, 39). "0" with a horizontal flip sends it to (89, 0). Full turns leave
    // the picture unchanged.
    const Case cases[] = {
        {"90", 0, {40, 90}, {39, 0}},
        {"-90", 0, {40, 90}, {0, 89}},
        {"180", 0, {90, 40}, {89, 39}},
        {"0", 1, {90, 40}, {89, 0}},
        {"360", 0, {90, 40}, {-1, 0}},
        {"-360", 0, {90, 40}, {-1, 0}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the "Nothing to do!" check sees only this case's messages.
        messages.clear();
        Answer<RotateFlipDlg>([&](RotateFlipDlg& d) {
            ChooseAngle(d, c.angle);
            // Tells the dialog that the setting changed after the angle is typed, before the flip
            // box is clicked and OK is pressed.
            d.OnSettingChanged();
            if (c.flipH)
                qobject_cast<QAbstractButton*>(d.GetDlgItem(RotateFlipBase::IDC_FLIP_HORIZONTALLY))->click();
            d.PressButton(fw::IDOK);
        });
        const size_t before = doc.UndoList().Size();
        doc.OnPictureRotateFlip();
        EXPECT_EQ(doc.GetPictureSize(), c.size) << c.angle;
        // A full turn keeps the size, shows the message and adds no step.
        if (c.cornerGoesTo.x < 0) {
            EXPECT_EQ(messages, (std::vector<std::string>{"Nothing to do!"})) << c.angle;
            EXPECT_EQ(doc.UndoList().Size(), before);
            continue;
        }
        EXPECT_EQ(doc.GetPixelColor(c.cornerGoesTo), corner) << c.angle;
        EXPECT_EQ(doc.GetLabel(), "Menu " + std::to_string(CLodo40Doc::ID_PICTURE_ROTATE_FLIP));
        doc.StepHistory(1);
        EXPECT_EQ(doc.RenderToDib(), original) << c.angle;
        doc.StepHistory(-1);
        EXPECT_EQ(doc.GetPixelColor(c.cornerGoesTo), corner) << c.angle;
        // Undone again, so the next case starts from the original and the corner is still at (0,
        // 0).
        doc.StepHistory(1);
    }
    // Cancel changes nothing.
    Answer<RotateFlipDlg>([](RotateFlipDlg& d) {
        ChooseAngle(d, "90");
        d.PressButton(fw::IDCANCEL);
    });
    doc.OnPictureRotateFlip();
    EXPECT_EQ(doc.RenderToDib(), original);
}

TEST_F(GeometryCommands, RotateAndFlipTheSelection)
{
    CLodo40Doc doc;
    New(doc);
    const std::vector<uint8_t> original = doc.RenderToDib();
    const QnRgn selection(QnRect{10, 10, 30, 20});
    doc.SetSelection(selection);
    Answer<RotateFlipSelDlg>([](RotateFlipSelDlg& d) {
        EXPECT_TRUE(d.ReducedMask());
        qobject_cast<QAbstractButton*>(d.GetDlgItem(RotateFlipBase::IDC_FLIP_HORIZONTALLY))->click();
        d.PressButton(fw::IDOK);
    });
    // Pixel (50, 30) lies outside the selection 10..30 x 10..20, so the flip must leave it alone.
    const uint32_t outside = doc.GetPixelColor(QnPoint{50, 30});
    doc.OnPictureRotateFlip();
    EXPECT_EQ(doc.GetPictureSize(), (QnPoint{90, 40}));
    EXPECT_NE(doc.RenderToDib(), original);
    EXPECT_EQ(doc.GetPixelColor(QnPoint{50, 30}), outside);
    // The selection is dropped by the command and comes back on undo.
    EXPECT_FALSE(doc.GetSelection());
    doc.StepHistory(1);
    EXPECT_EQ(doc.RenderToDib(), original);
    EXPECT_EQ(doc.GetSelection(), selection);

    Answer<RotateFlipSelDlg>([](RotateFlipSelDlg& d) {
        // 720 is two full turns, so even inside a selection there is nothing to do and the picture
        // stays as it was.
        ChooseAngle(d, "720");
        d.PressButton(fw::IDOK);
    });
    messages.clear();
    doc.OnPictureRotateFlip();
    EXPECT_EQ(messages, (std::vector<std::string>{"Nothing to do!"}));
    EXPECT_EQ(doc.RenderToDib(), original);
}

TEST_F(GeometryCommands, StitchOpensANewDocument)
{
    CLodo40Doc lower, upper;
    New(lower, 90, 40);
    New(upper, 30, 20);
    lower.SetTitle("lower.bmp");
    upper.SetTitle("upper.bmp");
    const std::vector<uint8_t> lowerBefore = lower.RenderToDib(), upperBefore = upper.RenderToDib();
    // The dialog's indices point into this list: upper at 0 and lower at 1. The command is run on
    // upper while lower is the active picture.
    stitchHost.open = {&upper, &lower};
    stitchHost.active = &lower;

    Answer<StitchDlg>([](StitchDlg& d) {
        EXPECT_EQ(d.lowerIndex, 1);
        EXPECT_EQ(d.upperIndex, 0);
        d.PressButton(fw::IDCANCEL);
    });
    upper.OnPictureStitch();
    // Cancel sends no File > New, so no document is made.
    EXPECT_FALSE(stitchHost.made);

    Answer<StitchDlg>([](StitchDlg& d) { d.PressButton(fw::IDOK); });
    upper.OnPictureStitch();
    ASSERT_TRUE(stitchHost.made);
    EXPECT_EQ(stitchHost.modeSeen, NewDocumentRequest::Expression);
    // The pictures are joined side by side: 90 + 30 = 120 wide, and 40 high as the taller one. The
    // upper picture starts at x 90, so (100, 5) matches its pixel (10, 5).
    EXPECT_EQ(stitchHost.made->GetPictureSize(), (QnPoint{120, 40}));
    EXPECT_EQ(stitchHost.made->GetPixelColor(QnPoint{0, 0}), lower.GetPixelColor(QnPoint{0, 0}));
    EXPECT_EQ(stitchHost.made->GetPixelColor(QnPoint{100, 5}), upper.GetPixelColor(QnPoint{10, 5}));
    // The request is spent, the sources are as they were.
    EXPECT_EQ(stitchHost.request.mode, NewDocumentRequest::Dialog);
    EXPECT_FALSE(stitchHost.request.expr);
    EXPECT_EQ(lower.RenderToDib(), lowerBefore);
    EXPECT_EQ(upper.RenderToDib(), upperBefore);
    // The stitch added no step to either source's undo list.
    EXPECT_TRUE(lower.UndoListEmpty());
    EXPECT_TRUE(upper.UndoListEmpty());
}
