// The option panels as the user works them: what they show, what they write
// into the editor's settings and when, and what they refuse.
#include "tasks/module/tests/PanelFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <typeinfo>

#include "editor/loadable/SelectParams.h"
#include "editor/loadable/ToolParams.h"
#include "framework/ColorDialog.h"
#include "framework/ControlId.h"
#include "framework/DataExchange.h"
#include "framework/SpinButton.h"
#include "framework/tests/TypeAndLeave.h"
#include "tasks/module/panels/LdEmbossPanel.h"
#include "tasks/module/panels/LdFillPanel.h"
#include "tasks/module/panels/LdIntParamPanel.h"
#include "tasks/module/panels/LdSelectPanel.h"
#include "tasks/module/panels/LdTextPanel.h"
#include "tasks/module/tests/LabelFit.h"

namespace {

// Text of the one message box expected when a tolerance box is left holding a value outside
// 0..255; the Fill and Select cases compare the fixture's recorded messages with it.
const char kRangeMessage[] = "Please enter an integer between 0 and 255.";

// Reads a control's text through the framework's exchange accessor, so edits, labels and check
// boxes all compare alike as std::string.
std::string Text(const QWidget* control) { return fw::GetControlText(control); }

// Finds the child by its control id and casts it to a button; callers dereference the result at
// once, so the id must name a button on that panel.
QAbstractButton* Button(const QWidget& panel, uint32_t id)
{
    return qobject_cast<QAbstractButton*>(fw::FindControl(&panel, id));
}

// setCurrentIndex alone does not emit activated, which Qt sends only for a user's pick; emitting
// it by hand makes the panel react as if the user had chosen the item.
void Choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

}  // namespace

// Adds to the panel fixture a way to place one panel of each type at once.
class OptionPanels : public PanelFixture {
protected:
    // Every panel of the module placed in the bar, over the editor's settings.
    std::vector<CLdOptionsPanel*> PlaceEveryPanel()
    {
        // Fill, Select and Text are bound to the fixture's settings objects before they are
        // placed; the integer and Emboss panels go in unbound.
        auto fillPanel = std::make_unique<CLdFillPanel>();
        fillPanel->SetParams(&fill);
        auto selectPanel = std::make_unique<CLdSelectPanel>();
        selectPanel->SetParams(&select);
        auto textPanel = std::make_unique<CLdTextPanel>();
        textPanel->SetParams(&text);
        // A braced list is evaluated left to right, so the returned pointers come in the order
        // integer, Emboss, Fill, Select, Text, each now a child of the bar.
        return {Place(std::make_unique<CLdIntParamPanel>()), Place(std::make_unique<CLdEmbossPanel>()),
                Place(std::move(fillPanel)), Place(std::move(selectPanel)), Place(std::move(textPanel))};
    }
};

TEST_F(OptionPanels, EnterAndEscapeLeaveEveryPanelOpen)
{
    const std::vector<CLdOptionsPanel*> panels = PlaceEveryPanel();
    for (CLdOptionsPanel* panel : panels) {
        // The dynamic type's name labels each failure with the panel it came from.
        SCOPED_TRACE(typeid(*panel).name());
        EXPECT_EQ(panel->parentWidget(), &bar);
        EXPECT_FALSE(panel->isWindow());
        // QPoint(100, 0) is Place's default position, so each panel must sit exactly where it was
        // put, as a child rather than a window of its own.
        EXPECT_EQ(panel->pos(), QPoint(100, 0));
        // Return, keypad Enter and Escape are the keys that would accept or dismiss a dialog; the
        // panel must still be shown and report itself open after all three.
        QTest::keyClick(panel, Qt::Key_Return);
        QTest::keyClick(panel, Qt::Key_Enter);
        QTest::keyClick(panel, Qt::Key_Escape);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(panel->IsOpen());
    }
}

// The panels' labels and the items of their lists ("Selection" in the
// Fill panel's Match box beside its fill types) show whole in the fonts
// the panels are drawn in.
TEST_F(OptionPanels, EveryLabelAndListItemShowsWhole)
{
    const std::vector<CLdOptionsPanel*> panels = PlaceEveryPanel();
    for (CLdOptionsPanel* panel : panels) {
        SCOPED_TRACE(typeid(*panel).name());
        // Comparing with an empty vector makes a failure print the text of each clipped label or
        // list item.
        EXPECT_EQ(ClippedLabels(*panel), std::vector<std::string>{});
        EXPECT_EQ(ClippedListItems(*panel), std::vector<std::string>{});
    }
}

TEST_F(OptionPanels, EmbossColourComesFromTheColourDialogOnlyWhenChosenOverTheSwatch)
{
    // The angle's copy holds the range 0..360; the colour 0x808080 splits into R=G=B=128, which
    // both the text and the swatch pixel must show.
    CLdIntParam angle(0, 360);
    angle.SetValue(45);
    CLdColParam colour;
    colour.SetValue(0x808080);
    auto made = std::make_unique<CLdEmbossPanel>();
    made->Bind(angle, colour, "Emboss parameter");
    CLdEmbossPanel* panel = Place(std::move(made));
    const auto* colourText = fw::FindControl(panel, CLdEmbossPanel::IDC_COLOR_TEXT);
    EXPECT_EQ(Text(colourText), "R=128, G=128, B=128");
    // grab renders the panel into an image, so the pixel at the swatch's centre is the colour the
    // swatch is actually painted in.
    EXPECT_EQ(panel->grab().toImage().pixelColor(panel->SwatchRect().center()), QColor(128, 128, 128));

    std::vector<fw::ColorRef> offered;
    std::optional<fw::ColorRef> answer = fw::Rgb(255, 0, 0);
    // The hook stands in for the colour dialog: it records the colour it is opened with and
    // returns answer, whose reset further down plays a cancel; the previous hook is put back at
    // the end.
    const fw::ColorDialogHook previous = fw::SetColorDialogHook([&](fw::ColorRef initial) {
        offered.push_back(initial);
        return answer;
    });
    // Released beside the swatch: no dialog.
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->SwatchRect().topLeft() - QPoint(4, 4));
    EXPECT_TRUE(offered.empty());
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->SwatchRect().center());
    // The dialog is opened with the current colour, and its answer 255, 0, 0 replaces both the
    // text and the painted swatch.
    EXPECT_EQ(offered, std::vector<fw::ColorRef>{0x808080});
    EXPECT_EQ(Text(colourText), "R=255, G=0, B=0");
    EXPECT_EQ(panel->grab().toImage().pixelColor(panel->SwatchRect().center()), QColor(255, 0, 0));
    // Cancelled: nothing changes.
    answer.reset();
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->SwatchRect().center());
    // The second opening is counted, but the empty answer leaves the stored colour red.
    EXPECT_EQ(offered.size(), 2u);
    EXPECT_EQ(panel->color.GetValue(), fw::Rgb(255, 0, 0));
    fw::SetColorDialogHook(previous);
}

TEST_F(OptionPanels, IntegerPanelsRefuseAValueOutsideTheirCopysRange)
{
    CLdIntParam angle(0, 360);
    angle.SetValue(45);
    auto made = std::make_unique<CLdEmbossPanel>();
    made->Bind(angle, CLdColParam(), "Emboss parameter");
    CLdEmbossPanel* panel = Place(std::move(made));
    // The Emboss panel carries the integer panel's value box, so it is found by the integer
    // panel's id.
    auto* box = fw::FindControl(panel, CLdIntParamPanel::IDC_VALUE);
    const struct {
        const char* typed;
        bool accepted;
        const char* message;
    } cases[] = {
        {"200", true, nullptr},
        {"360", true, nullptr},
        {"361", false, "Please enter an integer between 0 and 360."},
        {"-1", false, "Please enter an integer between 0 and 360."},
        {"ten", false, "Please enter an integer."},
    };
    // Each case starts with no recorded messages, so exactly one message is expected per refusal
    // and none per acceptance.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        fw::SetControlText(box, c.typed);
        // UpdateData(true) reads the box into the copy and returns false when it refuses; 360
        // passes while 361 and -1 fail, so both bounds are inclusive, and text that is no number
        // gets a message without a range.
        EXPECT_EQ(panel->UpdateData(true), c.accepted);
        EXPECT_EQ(messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

TEST_F(OptionPanels, FillPanelWritesTheEditorsSettingsAtOnceAndRefusesAToleranceOutOfRange)
{
    // Set before the panel is built, these must show as fill type index 2, "Horizontal gradient",
    // and tolerance text "40".
    fill.kind = 2;
    fill.region = 0;
    fill.tolerance = 40;
    auto made = std::make_unique<CLdFillPanel>();
    made->SetParams(&fill);
    CLdFillPanel* panel = Place(std::move(made));
    std::vector<std::string> types;
    for (int i = 0; i < panel->fillTypeCombo->count(); ++i)
        types.push_back(panel->fillTypeCombo->itemText(i).toStdString());
    EXPECT_EQ(types, (std::vector<std::string>{"Plain color", "Vertical gradient", "Horizontal gradient",
                                               "Right gradient", "Left gradient", "Rectangle gradient",
                                               "Round gradient"}));
    EXPECT_EQ(panel->matchCombo->itemText(0), "Selection");
    EXPECT_EQ(panel->matchCombo->itemText(1), "Color");
    EXPECT_EQ(panel->fillTypeCombo->currentIndex(), 2);
    EXPECT_EQ(Text(panel->toleranceEdit), "40");
    EXPECT_EQ(fw::HelpId(panel), 300u);
    EXPECT_EQ(fw::HelpId(panel->toleranceEdit), 302u);

    // The tolerance box and its arrows go with a colour match.
    const struct {
        int match;
        bool enabled;
    } matches[] = {{1, true}, {0, false}, {1, true}};
    // The picks run 1, 0, 1 so the tolerance controls are switched on, off and on again; each pick
    // is written to fill.region at once, with no UpdateData.
    for (const auto& m : matches) {
        SCOPED_TRACE(m.match);
        // Checked before the pick, so it reflects the previous step: region 0 means a disabled
        // tolerance box.
        EXPECT_EQ(panel->toleranceEdit->isEnabled(), fill.region != 0);
        Choose(panel->matchCombo, m.match);
        EXPECT_EQ(fill.region, m.match);
        EXPECT_EQ(panel->toleranceEdit->isEnabled(), m.enabled);
        EXPECT_EQ(panel->toleranceSpin->isEnabled(), m.enabled);
    }
    // Index 6 is "Round gradient"; the kind is stored as soon as the list is chosen.
    Choose(panel->fillTypeCombo, 6);
    EXPECT_EQ(fill.kind, 6);

    const struct {
        const char* typed;
        int32_t stored;
        bool refused;
    } tolerances[] = {{"255", 255, false}, {"300", 255, true}, {"0", 0, false}, {"-1", 0, true}};
    for (const auto& t : tolerances) {
        SCOPED_TRACE(t.typed);
        messages.clear();
        panel->toleranceEdit->setText(t.typed);
        // Leave sends a focus-out event, which is what makes the panel check and store the typed
        // tolerance.
        Leave(panel->toleranceEdit);
        EXPECT_EQ(fill.tolerance, t.stored);
        EXPECT_EQ(messages, t.refused ? std::vector<std::string>{kRangeMessage} : std::vector<std::string>{});
    }
    // A list chosen while the box holds a refused value still takes effect.
    panel->toleranceEdit->setText("300");
    // The box holds 300 but is never left; the kind still becomes 1, while the tolerance keeps its
    // last accepted value 0.
    Choose(panel->fillTypeCombo, 1);
    EXPECT_EQ(fill.kind, 1);
    EXPECT_EQ(fill.tolerance, 0);
}

TEST_F(OptionPanels, SelectPanelShowsTheSettingsOfTheShapeChosen)
{
    auto made = std::make_unique<CLdSelectPanel>();
    made->SetParams(&select);
    // The module supplies the icons the shape buttons show.
    made->SetModule(module.get());
    CLdSelectPanel* panel = Place(std::move(made));
    // Each row gives a shape, whether Size is checked, then which controls are visible: Size,
    // Square, the x/y group and the tolerance group.
    const struct {
        uint32_t shape;
        bool sized;
        bool size, square, xy, tolerance;
    } cases[] = {
        {CLdSelectPanel::IDC_RECTANGLE, false, true, true, false, false},
        {CLdSelectPanel::IDC_RECTANGLE, true, true, false, true, false},
        {CLdSelectPanel::IDC_ELLIPSE, true, true, false, true, false},
        {CLdSelectPanel::IDC_COLOR_RANGE, true, false, false, false, true},
        {CLdSelectPanel::IDC_POLYGON, false, false, false, false, false},
        {CLdSelectPanel::IDC_LASSO, false, false, false, false, false},
        {CLdSelectPanel::IDC_MOVE, false, false, false, false, false},
        {CLdSelectPanel::IDC_ELLIPSE, false, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        // Size is clicked only when its state differs from the row's; the last Ellipse row checks
        // that unchecking it brings Square back.
        Button(*panel, c.shape)->click();
        if (panel->sizeCheck->isChecked() != c.sized)
            panel->sizeCheck->click();
        // isVisibleTo(panel) looks only at the control's shown state within the panel, whether or
        // not the panel itself is on screen.
        EXPECT_EQ(panel->sizeCheck->isVisibleTo(panel), c.size);
        EXPECT_EQ(panel->squareCheck->isVisibleTo(panel), c.square);
        // The casts give the initializer list a single element type, QWidget*.
        for (QWidget* w : {static_cast<QWidget*>(panel->xLabel), static_cast<QWidget*>(panel->xEdit),
                           static_cast<QWidget*>(panel->ySpin)})
            EXPECT_EQ(w->isVisibleTo(panel), c.xy);
        for (QWidget* w : {static_cast<QWidget*>(panel->toleranceLabel), static_cast<QWidget*>(panel->toleranceEdit),
                           static_cast<QWidget*>(panel->toleranceSpin)})
            EXPECT_EQ(w->isVisibleTo(panel), c.tolerance);
    }
    // The ampersand marks the mnemonic and stays in the control's text.
    EXPECT_EQ(Text(panel->sizeCheck), "&Size");
    // The buttons show the module's icons.
    EXPECT_FALSE(Button(*panel, CLdSelectPanel::IDC_ELLIPSE)->icon().isNull());
    EXPECT_EQ(fw::HelpId(Button(*panel, CLdSelectPanel::IDC_ELLIPSE)), 77u);
}

TEST_F(OptionPanels, SelectPanelStoresEverySettingButTheEditorsOwnAndNothingWhenAValueIsRefused)
{
    // Mode 4 and combine 1 must show as the Colour range and Add buttons checked; editorState 7
    // must still read 7 at the end.
    select.mode = 4;
    select.combine = 1;
    select.tolerance = 20;
    select.editorState = 7;
    auto made = std::make_unique<CLdSelectPanel>();
    made->SetParams(&select);
    CLdSelectPanel* panel = Place(std::move(made));
    EXPECT_TRUE(Button(*panel, CLdSelectPanel::IDC_COLOR_RANGE)->isChecked());
    EXPECT_TRUE(Button(*panel, CLdSelectPanel::IDC_ADD)->isChecked());
    EXPECT_EQ(Text(panel->toleranceEdit), "20");

    // Leaving 300 raises the range message, and while the box holds it the Subtract click stores
    // nothing: tolerance and combine keep 20 and 1.
    panel->toleranceEdit->setText("300");
    Leave(panel->toleranceEdit);
    EXPECT_EQ(messages, std::vector<std::string>{kRangeMessage});
    Button(*panel, CLdSelectPanel::IDC_SUBTRACT)->click();
    EXPECT_EQ(select.tolerance, 20);
    EXPECT_EQ(select.combine, 1);

    // Once 255 is accepted, the Subtract choice made earlier is stored along with it, so combine
    // becomes 2.
    panel->toleranceEdit->setText("255");
    Leave(panel->toleranceEdit);
    EXPECT_EQ(select.tolerance, 255);
    EXPECT_EQ(select.combine, 2);
    // Rectangle, Size checked and 320 by 200 are all stored when yEdit is left, including xEdit's
    // 320, which was never left itself.
    Button(*panel, CLdSelectPanel::IDC_RECTANGLE)->click();
    panel->sizeCheck->click();
    panel->xEdit->setText("320");
    panel->yEdit->setText("200");
    Leave(panel->yEdit);
    // Mode, combine, the editor's own field, square, fixed size, width, height, tolerance.
    EXPECT_EQ(std::vector<int32_t>({select.mode, select.combine, select.editorState, select.square,
                                    select.fixedSize, select.width, select.height, select.tolerance}),
              std::vector<int32_t>({0, 2, 7, 0, 1, 320, 200, 255}));
}

// Fixture for the Text panel, opened over the fixture's text settings with the module's icons.
class TextPanelTest : public PanelFixture {
protected:
    CLdTextPanel* Open()
    {
        auto made = std::make_unique<CLdTextPanel>();
        made->SetParams(&text);
        made->SetModule(module.get());
        return Place(std::move(made));
    }

    // Maps alignment 0, 1 and 2 to the left, centre and right boxes; any other value gives the
    // right box.
    QTextEdit* Box(CLdTextPanel& panel, int alignment)
    {
        return alignment == 0 ? panel.leftEdit : alignment == 1 ? panel.centreEdit : panel.rightEdit;
    }
};

TEST_F(TextPanelTest, SizeListRunsFrom1To127AndAnUnusableSizePutsItBack)
{
    text.ints[CLdTextPanel::kSize] = 24;
    CLdTextPanel* panel = Open();
    // Items run from "1" at index 0 to "127" at index 126, and the preset 24 shows as the current
    // text.
    ASSERT_EQ(panel->sizeCombo->count(), 127);
    EXPECT_EQ(panel->sizeCombo->itemText(0), "1");
    EXPECT_EQ(panel->sizeCombo->itemText(126), "127");
    EXPECT_EQ(panel->sizeCombo->currentText(), "24");
    EXPECT_GT(panel->faceCombo->count(), 0);

    const struct {
        const char* typed;
        int32_t size;
        const char* shown;
    } cases[] = {{"abc", 24, "24"}, {"0", 24, "24"}, {"-3", 24, "24"}, {"200", 200, "200"}, {"x", 200, "200"},
                 {"36", 36, "36"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        panel->sizeCombo->setEditText(c.typed);
        Leave(panel->sizeCombo);
        EXPECT_EQ(text.ints[CLdTextPanel::kSize], c.size);
        EXPECT_EQ(panel->sizeCombo->currentText(), c.shown);
    }
    // Index 9 holds "10", since the items start at 1.
    Choose(panel->sizeCombo, 9);
    EXPECT_EQ(text.ints[CLdTextPanel::kSize], 10);
}

TEST_F(TextPanelTest, TypedSizeIsTheSizeTheTextIsDrawnAt)
{
    // Each way of leaving gets a fresh panel; the settings outlive it, so the size is reset at the
    // start and the panel deleted at the end.
    for (const LeaveBy how : {LeaveBy::Tab, LeaveBy::Click, LeaveBy::Enter}) {
        SCOPED_TRACE(LeaveName(how));
        text.ints[CLdTextPanel::kSize] = 24;
        CLdTextPanel* panel = Open();
        // Counts the "invalidate" calls the recording editor has received so far.
        const auto invalidations = [this] {
            return std::count(editor.calls.begin(), editor.calls.end(), "invalidate");
        };
        const auto before = invalidations();
        // Focus moves to the text box shown for the current alignment, where the user would go
        // next.
        ASSERT_TRUE(TypeAndLeave(panel->sizeCombo, "200", how, Box(*panel, text.ints[CLdTextPanel::kAlignment])));
        EXPECT_EQ(text.ints[CLdTextPanel::kSize], 200);
        EXPECT_EQ(panel->sizeCombo->currentText(), "200");
        // The text on the picture is drawn again at the new size.
        EXPECT_GT(invalidations(), before);
        delete panel;
    }
}

TEST_F(TextPanelTest, TypedTextGoesIntoTheSettingsAndFollowsTheAlignment)
{
    text.ints[CLdTextPanel::kAlignment] = 0;
    // Set to 1 first so that the reset on opening can be seen.
    text.ints[CTextParams::kInts - 1] = 1;
    CLdTextPanel* panel = Open();
    // Opening resets the text tool's own state and applies nothing.
    EXPECT_EQ(text.ints[CTextParams::kInts - 1], 0);
    EXPECT_TRUE(editor.calls.empty());
    EXPECT_TRUE(panel->leftEdit->isVisibleTo(panel));
    EXPECT_FALSE(panel->centreEdit->isVisibleTo(panel));

    // Typing writes text.text at once and asks the editor for exactly one redraw.
    panel->leftEdit->setPlainText("Happy birthday");
    EXPECT_EQ(text.text, "Happy birthday");
    EXPECT_EQ(editor.calls, std::vector<std::string>{"invalidate"});

    const struct {
        uint32_t button;
        int alignment;
        Qt::Alignment shown;
    } cases[] = {{CLdTextPanel::IDC_RIGHT, 2, Qt::AlignRight},
                 {CLdTextPanel::IDC_CENTRE, 1, Qt::AlignHCenter},
                 {CLdTextPanel::IDC_LEFT, 0, Qt::AlignLeft}};
    // Each alignment button stores its index and shows only its own box, which takes the text with
    // it and aligns it to match, while the stored text stays the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        Button(*panel, c.button)->click();
        EXPECT_EQ(text.ints[CLdTextPanel::kAlignment], c.alignment);
        QTextEdit* box = Box(*panel, c.alignment);
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(Box(*panel, a)->isVisibleTo(panel), a == c.alignment);
        EXPECT_EQ(box->toPlainText(), "Happy birthday");
        EXPECT_EQ(box->document()->defaultTextOption().alignment(), c.shown);
        EXPECT_EQ(text.text, "Happy birthday");
    }
    Button(*panel, CLdTextPanel::IDC_CENTRE)->click();
    panel->centreEdit->setPlainText("Many happy returns");
    EXPECT_EQ(text.text, "Many happy returns");

    // Each style button toggles its slot: one click stores 1, the next stores 0.
    for (const auto& [id, slot] : {std::pair{CLdTextPanel::IDC_ITALIC, CLdTextPanel::kItalic},
                                   {CLdTextPanel::IDC_BOLD, CLdTextPanel::kBold},
                                   {CLdTextPanel::IDC_UNDERLINE, CLdTextPanel::kUnderline}}) {
        SCOPED_TRACE(id);
        Button(*panel, id)->click();
        EXPECT_EQ(text.ints[slot], 1);
        Button(*panel, id)->click();
        EXPECT_EQ(text.ints[slot], 0);
    }
    EXPECT_EQ(editor.calls.back(), "invalidate");

    // Setting the slot back to 1 shows that deleting the panel resets it, as opening did.
    text.ints[CTextParams::kInts - 1] = 1;
    delete panel;
    EXPECT_EQ(text.ints[CTextParams::kInts - 1], 0);
}

// Every list of the panels drops down under its box, whichever item is
// chosen, as the brush panels' pictures drop down under their frames.
TEST_F(OptionPanels, EveryListDropsDownUnderItsBox)
{
    // Fill and Text panels are placed together; the Text panel gets the module as Open gives it.
    auto fillPanel = std::make_unique<CLdFillPanel>();
    fillPanel->SetParams(&fill);
    auto textPanel = std::make_unique<CLdTextPanel>();
    textPanel->SetParams(&text);
    textPanel->SetModule(module.get());
    const std::vector<CLdOptionsPanel*> panels = {Place(std::move(fillPanel)), Place(std::move(textPanel))};
    for (CLdOptionsPanel* panel : panels) {
        for (QComboBox* list : panel->findChildren<QComboBox*>()) {
            SCOPED_TRACE(testing::Message() << "list " << fw::ControlId(list));
            // The last item is chosen, so a popup lined up with its current item would not start
            // at the box's bottom.
            list->setCurrentIndex(list->count() - 1);
            // The press lands inside the box, 5 pixels in from its right edge at mid-height.
            QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(list->width() - 5, list->height() / 2));
            // The view's top-level window is the popup frame that holds the list.
            QWidget* dropped = list->view()->window();
            // The popup may appear after the click returns, so the wait allows up to 2000 ms.
            ASSERT_TRUE(QTest::qWaitFor([&] { return dropped->isVisible(); }, 2000));
            const QRect onScreen = dropped->frameGeometry();
            // The box's bottom-left corner in screen coordinates is where the popup must start.
            const QPoint under = list->mapToGlobal(QPoint(0, list->height()));
            EXPECT_EQ(onScreen.left(), under.x());
            // Its top edge may lie on the box's bottom one.
            EXPECT_GE(onScreen.top(), under.y() - 1);
            // Each popup is closed before the next list is tried.
            list->hidePopup();
        }
    }
}
