/*
 * Implements the Resize and Resample dialogs. The pixel sizes and resolutions are held as
 * integers, and their texts are rebuilt from those integers each time ShowValues runs. Each
 * handler first reads the controls, either through UpdateData(true) or by reading an edit
 * directly. It then changes the integers and ends with ShowValues, which writes the texts back and
 * sets which controls are enabled. Keep proportions uses the aspect ratio fixed at construction,
 * and Reset restores the values the dialog opened with.
 */
#include "editor/dialogs/ResizeDlg.h"

#include "editor/dialogs/DeviceResolution.h"
#include "framework/FocusLost.h"
#include "editor/bars/UiStrings.h"
#include "framework/CommandIds.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "framework/EventGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdio>

namespace {

constexpr double kCmPerInch = 2.54;
// The reciprocal of kCmPerInch.
constexpr double kInchPerCm = 0.39370078740157477;

// The result is cut to 63 characters. "%lf" prints six decimals, so 2.5 becomes "2.500000".
std::string Printf(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A number at the start of text as sscanf reads it; false when there is none.
bool ScanInt(const std::string& text, long& value)
{
    // "%ld" skips leading blanks and stops at the first non-digit, so "300 dpi" reads 300 and
    // "abc" fails.
    return std::sscanf(text.c_str(), "%ld", &value) == 1;
}

bool ScanDouble(const std::string& text, double& value)
{
    return std::sscanf(text.c_str(), "%lf", &value) == 1;
}

// A resolution text: a nonzero number replaces resolution.
void ReadResolution(const std::string& text, int32_t& resolution)
{
    long value = 0;
    // A text with no number, or with 0, leaves resolution as it was. This keeps 0 out of the
    // divisions in FormatLength and ReadLength.
    if (ScanInt(text, value) && value != 0)
        resolution = int32_t(value);
}

}  // namespace

// proportion is fixed from the opening size, and the initial values are kept for Reset and for
// enabling the Reset button.
ResizeDlg::ResizeDlg(int32_t width, int32_t height, int32_t hRes, int32_t vRes, int resample, QWidget* parent)
    : CLdHelpDlg(IDD, parent), width(width), height(height), hRes(hRes), vRes(vRes), initialWidth(width),
      initialHeight(height), initialHRes(hRes), initialVRes(vRes), resample(resample),
      proportion(double(width) / double(height))
{
}

void ResizeDlg::CreateControls()
{
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    row->addLayout(left);

    auto* size = new QGroupBox("Size", this);
    auto* sizeGrid = new QGridLayout(size);
    // A size edit is read only when it loses focus, not on each keystroke.
    auto addEdit = [&](int line, const char* caption, uint32_t id, void (ResizeDlg::*handler)()) {
        auto* edit = new QLineEdit(size);
        fw::SetControlId(edit, id);
        fw::OnFocusLost(edit, [this, handler] { (this->*handler)(); });
        auto* label = new QLabel(caption, size);
        label->setBuddy(edit);
        sizeGrid->addWidget(label, line, 0);
        sizeGrid->addWidget(edit, line, 1);
    };
    addEdit(0, "&Width:", IDC_WIDTH, &ResizeDlg::OnKillFocusWidth);
    addEdit(1, "H&eight:", IDC_HEIGHT, &ResizeDlg::OnKillFocusHeight);
    auto* keep = new QCheckBox("&Keep proportions", size);
    fw::SetControlId(keep, IDC_KEEP_PROPORTIONS);
    connect(keep, &QCheckBox::clicked, this, [this] { fw::GuardedCall([&] { OnKeepProportions(); }); });
    sizeGrid->addWidget(keep, 2, 0, 1, 2);
    left->addWidget(size);

    // Control ids run on from firstId in caption order, so the index DDX_Radio reads matches the
    // Units and Source enums. Handlers pair with captions by position.
    auto addRadios = [&](const char* title, uint32_t firstId, std::initializer_list<const char*> captions,
                         std::initializer_list<void (ResizeDlg::*)()> handlers) {
        auto* group = new QGroupBox(title, this);
        auto* column = new QVBoxLayout(group);
        uint32_t id = firstId;
        auto handler = handlers.begin();
        for (const char* caption : captions) {
            auto* radio = new QRadioButton(caption, group);
            fw::SetControlId(radio, id++);
            connect(radio, &QRadioButton::clicked, this,
                    [this, h = *handler++] { fw::GuardedCall([&] { (this->*h)(); }); });
            column->addWidget(radio);
        }
        return group;
    };
    auto* lower = new QHBoxLayout;
    left->addLayout(lower);
    lower->addWidget(addRadios("Units", IDC_INCHES, {"&Inches", "&Centimeters", "&Pixels"},
                               {&ResizeDlg::OnRefresh, &ResizeDlg::OnRefresh, &ResizeDlg::OnRefresh}));

    // Custom only refreshes the display; Screen and Printer fetch a device resolution.
    auto* resolution = addRadios("Resolution", IDC_SCREEN, {"&Screen", "P&rinter", "C&ustom"},
                                 {&ResizeDlg::OnScreen, &ResizeDlg::OnPrinter, &ResizeDlg::OnRefresh});
    auto* resGrid = new QGridLayout;
    static_cast<QVBoxLayout*>(resolution->layout())->addLayout(resGrid);
    auto addCombo = [&](int line, const char* caption, uint32_t id) {
        auto* combo = new QComboBox(resolution);
        fw::SetControlId(combo, id);
        combo->setEditable(true);
        combo->addItems({"72", "96", "200", "300", "600"});
        // activated fires when an entry is chosen from the list. Text typed into the box is taken
        // when the box loses focus.
        connect(combo, &QComboBox::activated, this, [this, id] { fw::GuardedCall([&] { OnSelChangeResolution(id); }); });
        fw::OnFocusLost(combo, [this] { OnRefresh(); });
        auto* label = new QLabel(caption, resolution);
        label->setBuddy(combo);
        resGrid->addWidget(label, line, 0);
        resGrid->addWidget(combo, line, 1);
        resGrid->addWidget(new QLabel("DPI", resolution), line, 2);
    };
    addCombo(0, "&Horizontal:", IDC_HRES);
    addCombo(1, "&Vertical:", IDC_VRES);
    lower->addWidget(resolution);

    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    buttons->addWidget(AddButton(fw::IDOK, "OK"));
    buttons->addWidget(AddButton(fw::IDCANCEL, "Cancel"));
    // Reset has no handler of its own; OnCommand routes its id.
    buttons->addWidget(AddButton(IDC_RESET, "R&eset"));
    buttons->addWidget(AddButton(fw::ID_HELP, "&Help"));
    buttons->addStretch(1);
}

bool ResizeDlg::OnInitDialog()
{
    // The title depends on whether the dialog was opened to resample. ShowValues runs after the
    // base so that Reset and the resolution boxes get their enabled state.
    setWindowTitle(QString::fromStdString(LdUiString(resample ? IDS_RESAMPLE : IDS_RESIZE)));
    CLdHelpDlg::OnInitDialog();
    ShowValues();
    return true;
}

// In inches at 300 DPI, "2.5" gives 300 × 2.5 + 0.5 = 750.5, which truncates to 750. In
// centimetres, "2.54" at 300 DPI gives 300. Text with no number gives 1.
int32_t ResizeDlg::ReadLength(const std::string& text, int32_t resolution) const
{
    double value = 0;
    switch (units) {
    case Inches:
        if (!ScanDouble(text, value))
            return 1;
        return int32_t(resolution * value + 0.5);
    case Centimetres:
        if (!ScanDouble(text, value))
            return 1;
        return int32_t(resolution * value * kInchPerCm + 0.5);
    default:
        break;
    }
    long pixels = 0;
    return ScanInt(text, pixels) ? int32_t(pixels) : 1;
}

// For example, 750 pixels at 300 DPI shows as "2.500000" in inches and "6.350000" in centimetres.
std::string ResizeDlg::FormatLength(int32_t pixels, int32_t resolution) const
{
    // A resolution of 0 would print "inf": show the length at one dot per inch.
    const double dpi = resolution != 0 ? resolution : 1;
    switch (units) {
    case Inches:
        return Printf("%lf", pixels / dpi);
    case Centimetres:
        return Printf("%lf", pixels * kCmPerInch / dpi);
    default:
        break;
    }
    return std::to_string(pixels);
}

void ResizeDlg::DoDataExchange(fw::DataExchange& dx)
{
    // Texts are rebuilt from the integers before they are shown. When saving, only the resolutions
    // are parsed back here; the size texts are read by the focus-lost handlers and by OnOK.
    if (!dx.saveAndValidate) {
        hResText = std::to_string(hRes);
        vResText = std::to_string(vRes);
        widthText = FormatLength(width, hRes);
        heightText = FormatLength(height, vRes);
    }
    // DDX_Radio takes the group's first id and exchanges the index of the checked button.
    fw::DDX_Radio(dx, IDC_INCHES, units);
    fw::DDX_Radio(dx, IDC_SCREEN, resolutionSource);
    fw::DDX_Check(dx, IDC_KEEP_PROPORTIONS, keepProportions);
    fw::DDX_Text(dx, IDC_HRES, hResText);
    fw::DDX_Text(dx, IDC_VRES, vResText);
    fw::DDX_Text(dx, IDC_HEIGHT, heightText);
    fw::DDX_Text(dx, IDC_WIDTH, widthText);
    if (dx.saveAndValidate) {
        ReadResolution(hResText, hRes);
        ReadResolution(vResText, vRes);
    }
}

void ResizeDlg::ShowValues()
{
    UpdateData(false);
    // Reset is enabled only while a size or resolution differs from its opening value.
    const bool changed = width != initialWidth || height != initialHeight || hRes != initialHRes ||
                         vRes != initialVRes;
    GetDlgItem(IDC_RESET)->setEnabled(changed);
    GetDlgItem(IDC_HRES)->setEnabled(resolutionSource == Custom);
    GetDlgItem(IDC_VRES)->setEnabled(resolutionSource == Custom);
}

void ResizeDlg::OnKillFocusWidth()
{
    // The edit's own text: the fields would hold what was last shown.
    widthText = fw::GetControlText(GetDlgItem(IDC_WIDTH));
    width = ReadLength(widthText, hRes);
    if (keepProportions)
        height = int32_t(width / proportion + 0.5);
    // The other length and Reset follow at once.
    ShowValues();
}

void ResizeDlg::OnKillFocusHeight()
{
    heightText = fw::GetControlText(GetDlgItem(IDC_HEIGHT));
    // The height is measured against the vertical resolution.
    height = ReadLength(heightText, vRes);
    if (keepProportions)
        width = int32_t(height * proportion + 0.5);
    ShowValues();
}

void ResizeDlg::OnKeepProportions()
{
    // This reads the check box's new state, together with every other control.
    UpdateData(true);
    if (keepProportions) {
        // The new size fits inside the size typed.
        if (double(width) / double(height) < proportion)
            height = int32_t(width / proportion + 0.5);
        else
            width = int32_t(proportion * height + 0.5);
    }
    ShowValues();
}

void ResizeDlg::SetResolutions(int32_t x, int32_t y)
{
    // The controls are read first so that the units and other choices survive ShowValues rewriting
    // every text.
    UpdateData(true);
    hRes = x;
    vRes = y;
    ShowValues();
}

void ResizeDlg::OnScreen()
{
    const QnPoint dpi = LdScreenResolution();
    SetResolutions(dpi.x, dpi.y);
}

void ResizeDlg::OnPrinter()
{
    const QnPoint dpi = LdPrinterResolution();
    SetResolutions(dpi.x, dpi.y);
}

void ResizeDlg::OnSelChangeResolution(uint32_t comboId)
{
    auto* combo = qobject_cast<QComboBox*>(GetDlgItem(comboId));
    UpdateData(true);
    // The combo's current text is read directly. Zero or a non-number leaves that resolution
    // unchanged.
    ReadResolution(combo->currentText().toStdString(), comboId == IDC_HRES ? hRes : vRes);
    ShowValues();
}

void ResizeDlg::OnRefresh()
{
    UpdateData(true);
    ShowValues();
}

void ResizeDlg::OnReset()
{
    width = initialWidth;
    height = initialHeight;
    hRes = initialHRes;
    vRes = initialVRes;
    // Reset selects Custom, so the resolution boxes become editable and show the opening values.
    resolutionSource = Custom;
    ShowValues();
}

void ResizeDlg::OnOK()
{
    // A size typed and confirmed with Enter never left its edit: take it
    // as if it had.
    const bool widthTyped = fw::GetControlText(GetDlgItem(IDC_WIDTH)) != FormatLength(width, hRes);
    const bool heightTyped = fw::GetControlText(GetDlgItem(IDC_HEIGHT)) != FormatLength(height, vRes);
    if (widthTyped)
        OnKillFocusWidth();
    if (heightTyped)
        OnKillFocusHeight();
    CLdHelpDlg::OnOK();
}

// Ids other than Reset go to the base handler.
void ResizeDlg::OnCommand(uint32_t id)
{
    if (id == IDC_RESET) {
        OnReset();
        return;
    }
    CLdHelpDlg::OnCommand(id);
}
