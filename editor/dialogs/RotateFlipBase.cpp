/*
 * Builds the layout and data exchange shared by the rotate and flip dialogs. The preview sits on
 * the left, with an editable angle box and four check boxes beside it. Flip and interpolate
 * changes, a chosen angle and leaving the angle box each read the controls and call the subclass's
 * UpdatePreview. Preview only switches whether the effect is shown.
 */
#include "editor/dialogs/RotateFlipBase.h"

#include "framework/FocusLost.h"
#include "editor/preview/ScaledPreviewControl.h"
#include "editor/bars/UiStrings.h"
#include "framework/DataExchange.h"
#include "framework/EventGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cstdio>

RotateFlipBase::RotateFlipBase(uint32_t templateId, const PpQnRenderObj& picture, bool interpolationAllowed,
                               QWidget* parent)
    : CLdHelpDlg(templateId, parent), picture_(picture), interpolationAllowed_(interpolationAllowed)
{
    setWindowTitle("Rotate and Flip");
}

void RotateFlipBase::CreateControls()
{
    auto* row = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    row->addLayout(grid);
    // The preview spans six grid rows in column 0.
    preview_ = new ScaledPreviewControl(picture_, true, this);
    grid->addWidget(preview_, 0, 0, 6, 1);
    auto* angleBox = AddControl<QComboBox>(IDC_ANGLE);
    angleBox->setEditable(true);
    angleBox->addItems({"0", "45", "90", "135", "180", "225", "270", "315"});
    // The four-character limit matches DDV_MaxChars in DoDataExchange, so "-315" fits but nothing
    // longer can be typed.
    angleBox->lineEdit()->setMaxLength(int(kMaxAngleChars));
    // A list choice goes to OnSelChangeAngle; typed text is taken when the box loses focus.
    connect(angleBox, &QComboBox::activated, this, [this] { fw::GuardedCall([&] { OnSelChangeAngle(); }); });
    fw::OnFocusLost(angleBox, [this] { OnSettingChanged(); });
    auto* label = new QLabel("&Angle:", this);
    label->setBuddy(angleBox);
    grid->addWidget(label, 0, 1);
    grid->addWidget(angleBox, 0, 2);
    auto addCheck = [&](int line, uint32_t id, const char* text, void (RotateFlipBase::*handler)()) {
        auto* check = AddControl<QCheckBox>(id);
        check->setText(text);
        connect(check, &QCheckBox::clicked, this, [this, handler] { fw::GuardedCall([&] { (this->*handler)(); }); });
        grid->addWidget(check, line, 1, 1, 2);
    };
    addCheck(1, IDC_FLIP_HORIZONTALLY, "Flip H&orizontally", &RotateFlipBase::OnSettingChanged);
    addCheck(2, IDC_FLIP_VERTICALLY, "Flip &Vertically", &RotateFlipBase::OnSettingChanged);
    addCheck(3, IDC_INTERPOLATE, "&Interpolate", &RotateFlipBase::OnSettingChanged);
    addCheck(4, IDC_SHOW_PREVIEW, "&Preview", &RotateFlipBase::OnShowPreview);
    // The empty last row takes the extra height, which keeps the checks at the top.
    grid->setRowStretch(5, 1);
    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    AddStandardButtons(buttons);
}

bool RotateFlipBase::OnInitDialog()
{
    CLdHelpDlg::OnInitDialog();
    // When interpolation is not allowed, the check is disabled and its caption replaced. The
    // interpolate field is still exchanged.
    if (!interpolationAllowed_) {
        auto* check = qobject_cast<QCheckBox*>(GetDlgItem(IDC_INTERPOLATE));
        check->setEnabled(false);
        check->setText(QString::fromStdString(LdUiString(IDS_CANT_INTERPOLATE)));
    }
    // The virtual call is made after construction has finished, so it reaches the subclass's
    // UpdatePreview.
    UpdatePreview();
    return true;
}

void RotateFlipBase::DoDataExchange(fw::DataExchange& dx)
{
    // The text is rebuilt from angle on every show, so text that did not parse is replaced by the
    // last good angle.
    if (!dx.saveAndValidate)
        angleText = std::to_string(angle);
    fw::DDX_Check(dx, IDC_SHOW_PREVIEW, showPreview);
    fw::DDX_Check(dx, IDC_FLIP_HORIZONTALLY, flipHorizontally);
    fw::DDX_Check(dx, IDC_FLIP_VERTICALLY, flipVertically);
    fw::DDX_Check(dx, IDC_INTERPOLATE, interpolate);
    fw::DDX_Text(dx, IDC_ANGLE, angleText);
    fw::DDV_MaxChars(dx, angleText, kMaxAngleChars);
    if (dx.saveAndValidate) {
        // A text without a number leaves the angle as it was.
        int value = 0;
        // "%d" reads a leading number, so "90x" gives 90.
        if (std::sscanf(angleText.c_str(), "%d", &value) == 1)
            angle = value;
    }
}

void RotateFlipBase::OnShowPreview()
{
    UpdateData(true);
    // The settings are not reread here and no expression is rebuilt; only the display of the
    // effect changes.
    preview_->ShowEffect(showPreview != 0);
}

void RotateFlipBase::OnSettingChanged()
{
    UpdateData(true);
    UpdatePreview();
}

void RotateFlipBase::OnSelChangeAngle()
{
    auto* angleBox = qobject_cast<QComboBox*>(GetDlgItem(IDC_ANGLE));
    // The text is taken from the box itself before any exchange.
    angleText = angleBox->currentText().toStdString();
    // If there is no number, angle keeps its value. UpdateData(false) then rewrites the text from
    // that angle.
    std::sscanf(angleText.c_str(), "%d", &angle);
    UpdateData(false);
    UpdatePreview();
}
