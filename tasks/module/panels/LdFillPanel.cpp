/*
 * Shows the fill tool's match mode, tolerance and fill type, and writes each change the user makes
 * straight into params. OnInitDialog copies params into match, tolerance and fillType and fills
 * both lists before the base class runs; DoDataExchange moves these members to and from the
 * controls. Choosing in a list or leaving the tolerance box reads the controls back with
 * UpdateData(true) and copies the value into params.
 */
#include "tasks/module/panels/LdFillPanel.h"

#include "editor/loadable/ToolParams.h"
#include "framework/ControlId.h"
#include "framework/DataExchange.h"
#include "framework/EventGuard.h"
#include "framework/FocusLost.h"
#include "framework/SpinButton.h"
#include "tasks/module/panels/LdDialogUnits.h"
#include "tasks/module/panels/LdEditorResources.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

CLdFillPanel::CLdFillPanel(QWidget* parent) : CLdOptionsPanel(parent) {}

void CLdFillPanel::CreateControls()
{
    // Captions span y 4 to 13 in dialog units, ending just above the controls at 14, and start at
    // their control's x.
    const auto label = [this](const char* text, int x) {
        auto* above = new QLabel(text, this);
        above->setGeometry(LdDluRect(x, 4, 60, 9));
    };
    // The lists are wider than the dialog units of the system's font ask
    // for: ours draws "Selection" and "Horizontal gradient" wider, and the
    // drop-down arrow takes more room.
    label("Match :", 4);
    matchCombo = new QComboBox(this);
    fw::SetControlId(matchCombo, IDC_MATCH);
    matchCombo->setGeometry(LdDluRect(4, 14, 56, 13));
    label("Tolerance :", 64);
    toleranceEdit = new QLineEdit(this);
    fw::SetControlId(toleranceEdit, IDC_TOLERANCE);
    toleranceEdit->setGeometry(LdDluRect(64, 14, 40, 13));
    toleranceSpin = new fw::SpinButton(this);
    fw::SetControlId(toleranceSpin, IDC_TOLERANCE_SPIN);
    toleranceSpin->setGeometry(LdDluRect(104, 14, 9, 13));
    toleranceSpin->SetBuddy(toleranceEdit);
    label("Fill type :", 120);
    fillTypeCombo = new QComboBox(this);
    fw::SetControlId(fillTypeCombo, IDC_FILL_TYPE);
    fillTypeCombo->setGeometry(LdDluRect(120, 14, 98, 13));
    setFixedSize(LdDluX(227), LdDluY(47));

    // Tolerance is read only when focus leaves the box, not while it is typed.
    fw::OnFocusLost(toleranceEdit, [this] { OnToleranceLeft(); });
    // Only the user's choices: filling the lists changes nothing.
    connect(fillTypeCombo, &QComboBox::activated, this, [this] { fw::GuardedCall([this] { OnFillTypeChanged(); }); });
    connect(matchCombo, &QComboBox::activated, this, [this] { fw::GuardedCall([this] { OnMatchChanged(); }); });
}

bool CLdFillPanel::OnInitDialog()
{
    // Without params the members keep their initial values.
    if (params) {
        fillType = params->kind;
        match = params->region;
        tolerance = params->tolerance;
    }
    // The same bounds DDV_MinMaxInt enforces.
    toleranceSpin->SetRange(0, 255);
    // The list index is the fill kind: item i holds string IDS_FILL_TYPE_FIRST + i. A missing
    // string gives a blank item but keeps later indices in place.
    for (int32_t i = 0; i < IDS_FILL_TYPE_COUNT; ++i)
        fillTypeCombo->addItem(QString::fromStdString(LdLoadEditorString(uint32_t(IDS_FILL_TYPE_FIRST + i))));
    // Index 0 is the selection item; EnableTolerance relies on this order.
    matchCombo->addItem(QString::fromStdString(LdLoadEditorString(IDS_MATCH_SELECTION)));
    matchCombo->addItem(QString::fromStdString(LdLoadEditorString(IDS_MATCH_COLOR)));
    EnableTolerance();
    helpId = kHelpPanel;
    fw::SetHelpId(this, kHelpPanel);
    fw::SetHelpId(matchCombo, kHelpMatch);
    fw::SetHelpId(toleranceEdit, kHelpTolerance);
    fw::SetHelpId(fillTypeCombo, kHelpFillType);
    return CLdOptionsPanel::OnInitDialog();
}

void CLdFillPanel::DoDataExchange(fw::DataExchange& dx)
{
    // The lists first: a refused tolerance leaves what they read valid.
    fw::DDX_CBIndex(dx, IDC_MATCH, match);
    fw::DDX_CBIndex(dx, IDC_FILL_TYPE, fillType);
    fw::DDX_Text(dx, IDC_TOLERANCE, tolerance);
    fw::DDV_MinMaxInt(dx, tolerance, 0, 255);
}

void CLdFillPanel::EnableTolerance()
{
    // Tolerance is editable for any match but 0, the selection item.
    const bool enable = match != 0;
    toleranceEdit->setEnabled(enable);
    toleranceSpin->setEnabled(enable);
}

void CLdFillPanel::OnToleranceLeft()
{
    // A refused value, say 300, fails UpdateData(true) and never reaches params.
    if (UpdateData(true) && params)
        params->tolerance = tolerance;
}

void CLdFillPanel::OnFillTypeChanged()
{
    // The result goes unchecked: fillType is already read when a refused tolerance ends the
    // exchange.
    UpdateData(true);
    if (params)
        params->kind = fillType;
}

void CLdFillPanel::OnMatchChanged()
{
    UpdateData(true);
    if (params)
        params->region = match;
    EnableTolerance();
}
