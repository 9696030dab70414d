// The Convert commands on a document, through their dialogs, undone back to
// the original picture; their option memories and enable rules; a cancel
// that changes nothing; Picture properties and the whole-picture selection
// commands.
#include "DocTestSupport.h"

#include <QComboBox>

#include "editor/dialogs/Convert1Dlg.h"
#include "editor/dialogs/Convert4Dlg.h"
#include "editor/preview/PreviewControl.h"
#include "editor/builtins/CheckedCast.h"
#include "framework/CmdUI.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "lang/ValueExpr.h"

using namespace doctest;

namespace {

// Each test's document starts from a 90×40 pattern picture.
class Commands : public DocTest {
protected:
    void New(CLodo40Doc& doc) { NewFromExpression(doc, PpQnExpr(PpQnFlVal(Pattern(90, 40)))); }
};

// Null when the item is missing or is no combo box.
QComboBox* Combo(fw::Dialog& d, uint32_t id) { return qobject_cast<QComboBox*>(d.GetDlgItem(id)); }


}  // namespace

TEST_F(Commands, ConversionsRoundTripAndUndo)
{
    host.depth = 10;
    CLodo40Doc doc;
    New(doc);
    const std::vector<uint8_t> original = doc.RenderToDib();
    doc.SetSelection(QnRgn(QnRect{5, 6, 30, 20}));

    // Each step: the command, what its dialog is set to (-1: no dialog),
    // the type it makes and which Convert item is then disabled.
    int asked = -1;
    // The hook records in asked the raster index the dialog opened on, optionally picks a palette
    // and runs the dialog's palette handler, then picks the raster and presses OK.
    auto answer = [&](int raster, int palette) {
        fw::SetDialogHook([&asked, raster, palette](fw::Dialog& d) {
            asked = Combo(d, Convert1Dlg::IDC_RASTER)->currentIndex();
            if (palette >= 0) {
                Combo(d, Convert4Dlg::IDC_PALETTE)->setCurrentIndex(palette);
                dynamic_cast<Convert4Dlg&>(d).OnSelChangePalette();
            }
            Combo(d, Convert1Dlg::IDC_RASTER)->setCurrentIndex(raster);
            d.PressButton(fw::IDOK);
        });
    };
    answer(2, -1);
    doc.OnConvertToMono();
    EXPECT_EQ(asked, 1);  // error diffusion the first time
    EXPECT_EQ(doc.PictureType(), 1);
    // 40 header bytes plus 40 rows; a row is 90 pixels × 3 = 270 bytes padded to 272, a multiple
    // of four.
    EXPECT_EQ(doc.RenderToDib().size(), 40 + 272 * 40u);  // a black and white picture as colour rows
    EXPECT_FALSE(CommandEnabled(doc, CLodo40Doc::ID_CONVERT_MONO));
    EXPECT_TRUE(CommandEnabled(doc, CLodo40Doc::ID_CONVERT_24BIT));
    answer(0, -1);
    doc.OnConvertToMono();  // already black and white: no dialog, nothing
    // Still one step: the repeated mono command recorded nothing.
    EXPECT_EQ(doc.UndoList().Size(), 1u);
    doc.OnConvertTo24Bit();
    answer(0, 1);
    doc.OnConvertTo4Bit();
    EXPECT_EQ(doc.PictureType(), 2);
    answer(1, 0);
    doc.OnConvertTo8Bit();
    // The 8-bit dialog opened on index 1 although the 4-bit dialog was just set to 0.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(doc.PictureType(), 4);
    doc.OnConvertToGrey();
    EXPECT_EQ(doc.PictureType(), 8);
    EXPECT_FALSE(CommandEnabled(doc, CLodo40Doc::ID_CONVERT_GREY));
    doc.OnConvertToGrey();
    doc.OnConvertTo24Bit();
    EXPECT_EQ(doc.PictureType(), 16);
    EXPECT_EQ(doc.GetLabel(), "Menu " + std::to_string(CLodo40Doc::ID_CONVERT_24BIT));
    // Six steps: mono, 24-bit, 4-bit, 8-bit, grey, 24-bit; the second grey added none.
    EXPECT_EQ(doc.UndoList().Size(), 6u);
    // The selection went through every conversion.
    EXPECT_EQ(doc.GetSelection(), QnRgn(QnRect{5, 6, 30, 20}));

    // The dialogs open on the last choices.
    answer(2, -1);
    doc.OnConvertToMono();
    // The mono dialog opens on 2, the raster chosen there last time.
    EXPECT_EQ(asked, 2);
    fw::SetDialogHook([&](fw::Dialog& d) {
        // Palette 1 is the one the 4-bit dialog was last given, not the 0 set in the 8-bit dialog.
        EXPECT_EQ(Combo(d, Convert4Dlg::IDC_PALETTE)->currentIndex(), 1);
        asked = Combo(d, Convert4Dlg::IDC_RASTER)->currentIndex();
        d.PressButton(fw::IDCANCEL);
    });
    doc.OnConvertTo4Bit();
    EXPECT_EQ(asked, 0);
    // Seven: the mono step just made; the cancelled 4-bit adds none.
    EXPECT_EQ(doc.UndoList().Size(), 7u);

    // Seven steps back reach the original picture; six forward leave a 24-bit picture that is not
    // the original.
    doc.StepHistory(7);
    EXPECT_EQ(doc.PictureType(), 16);
    EXPECT_EQ(doc.RenderToDib(), original);
    doc.StepHistory(-6);
    EXPECT_EQ(doc.PictureType(), 16);
    EXPECT_NE(doc.RenderToDib(), original);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Commands, PreviewsShowTheVisiblePartConverted)
{
    CLodo40Doc doc;
    NewFromExpression(doc, PpQnExpr(PpQnFlVal(Pattern(900, 700))));
    struct Case {
        bool mono;
        int palette;  // -1: the monochrome dialog
        int type;
    };
    for (const Case c : {Case{true, -1, 1}, Case{false, 1, 2}}) {
        SCOPED_TRACE(c.type);
        fw::SetDialogHook([&](fw::Dialog& d) {
            if (c.palette >= 0) {
                Combo(d, Convert4Dlg::IDC_PALETTE)->setCurrentIndex(c.palette);
                dynamic_cast<Convert4Dlg&>(d).OnSelChangePalette();
            }
            d.show();
            // The preview's result is as large as its window, so only the visible part is
            // converted.
            PreviewControl* preview = c.mono ? dynamic_cast<Convert1Dlg&>(d).Preview()
                                             : dynamic_cast<Convert4Dlg&>(d).Preview();
            const QImage shown = preview->grab().toImage();
            const auto* result = dynamic_cast<QnPicture*>(QnValueOf(preview->LastResult()).Get());
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->Type(), c.type);
            EXPECT_EQ(result->GetWidth(), preview->width());
            EXPECT_EQ(result->GetHeight(), preview->height());
            if (c.mono) {
                // Every seventh pixel each way must be opaque black or opaque white.
                for (int y = 0; y < shown.height(); y += 7)
                    for (int x = 0; x < shown.width(); x += 7)
                        EXPECT_TRUE(shown.pixel(x, y) == 0xFF000000u || shown.pixel(x, y) == 0xFFFFFFFFu);
            }
            d.PressButton(fw::IDCANCEL);
        });
        if (c.mono)
            doc.OnConvertToMono();
        else
            doc.OnConvertTo4Bit();
    }
    // The hook captures the loop's case by reference, so it is removed before that case is gone.
    fw::SetDialogHook({});
    // Both dialogs were cancelled, so the picture keeps its type.
    EXPECT_EQ(doc.PictureType(), 16);
}

TEST_F(Commands, CancelChangesNothing)
{
    CLodo40Doc doc;
    New(doc);
    const std::vector<uint8_t> before = doc.RenderToDib();
    // The raster changed before the cancel must neither convert nor be kept.
    fw::SetDialogHook([](fw::Dialog& d) {
        Combo(d, Convert1Dlg::IDC_RASTER)->setCurrentIndex(0);
        d.PressButton(fw::IDCANCEL);
    });
    doc.OnConvertToMono();
    doc.OnConvertTo4Bit();
    doc.OnConvertTo8Bit();
    EXPECT_TRUE(doc.UndoListEmpty());
    EXPECT_EQ(doc.RenderToDib(), before);
    EXPECT_EQ(doc.PictureType(), 16);
    // Disabled because the picture already is 24-bit; every other conversion stays enabled.
    EXPECT_FALSE(CommandEnabled(doc, CLodo40Doc::ID_CONVERT_24BIT));
    for (uint32_t id : {CLodo40Doc::ID_CONVERT_GREY, CLodo40Doc::ID_CONVERT_MONO, CLodo40Doc::ID_CONVERT_4BIT,
                        CLodo40Doc::ID_CONVERT_8BIT})
        EXPECT_TRUE(CommandEnabled(doc, id)) << id;
}

TEST_F(Commands, PropertiesAndWholePictureSelections)
{
    CLodo40Doc doc;
    New(doc);
    doc.SetTitle("ramp.tif*");
    doc.SetModifiedFlag(true);
    // The star is dropped from the title and the modified flag adds "(modified)".
    const std::vector<std::string> expected = {"Picture name: ramp.tif (modified)", "Width : 90", "Height: 40",
                                               "X Resolution : 300 DPI", "Y Resolution : 300 DPI",
                                               "Picture type: 24-bit truecolor"};
    EXPECT_EQ(doc.PropertyLines(), expected);

    RecordingView view;
    doc.AddView(&view);
    const QnRgn whole(QnRect{0, 0, 90, 40});
    doc.OnEditSelectAll();
    EXPECT_EQ(doc.GetSelection(), whole);
    doc.SetSelection(QnRgn(QnRect{10, 10, 20, 20}));
    doc.OnEditSelectInvert();
    // The inverse is taken within the whole picture's rectangle.
    EXPECT_EQ(doc.GetSelection(), whole - QnRgn(QnRect{10, 10, 20, 20}));
    doc.OnEditSelectInvert();
    EXPECT_EQ(doc.GetSelection(), QnRgn(QnRect{10, 10, 20, 20}));
    doc.OnEditSelectNone();
    EXPECT_FALSE(doc.GetSelection());
    // Inverting an empty selection selects the whole picture.
    doc.OnEditSelectInvert();
    EXPECT_EQ(doc.GetSelection(), whole);
    EXPECT_TRUE(doc.UndoListEmpty());
    // One update for each of the five selection commands, none of which made an undo step.
    ASSERT_EQ(view.updates.size(), 5u);
    EXPECT_EQ(view.updates[0].hint, kHintSelection);
    EXPECT_TRUE(view.updates[0].rect.IsEmpty());
    doc.RemoveView(&view);
}
