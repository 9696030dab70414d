/*
 * Builds the parameter dialog shared by the geometric filters and ties its preview to the engine
 * and the module's settings. CreateControls lays out a 256 x 256 frame with the preview window,
 * the Process preview check box, the filter's own controls and the OK, Cancel and Help buttons.
 * OnInitDialog needs those controls, since it hands the tile to the preview and sets the check box
 * from the PREVIEW/SHOW setting. The tile's show flag is the state they share: the check box sets
 * it, ProcessPreview runs the engine only while it is on, and OK and Cancel both store it with the
 * values kept through KeepSetting as one change.
 */
#include "filters/frame/FilterDialogBase.h"

#include "base/QnExcept.h"
#include "filters/frame/FilterEngine.h"
#include "filters/frame/FilterModuleApp.h"
#include "filters/frame/PreviewTile.h"
#include "filters/frame/PreviewWindow.h"
#include "framework/ControlId.h"
#include "framework/MessageBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

FilterDialogBase::FilterDialogBase(uint32_t templateId, PreviewTile* tile, FilterEngine* engine,
                                   uint32_t helpContext, QWidget* parent)
    : fw::Dialog(parent), engine_(engine), tile_(tile), templateId_(templateId), helpContext_(helpContext)
{
    // The framework's helpId gets the same context that the Help button opens.
    helpId = helpContext;
}

void FilterDialogBase::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    // The preview keeps its own geometry inside a fixed frame: it is fitted
    // to the tile around the frame's centre.
    auto* frame = new QWidget(this);
    frame->setFixedSize(256, 256);
    preview_ = CreatePreviewWindow(frame);
    fw::SetControlId(preview_, IDC_PREVIEW);
    // The preview starts out filling the frame, and FitToTile in OnInitDialog places it
    // afterwards.
    preview_->setGeometry(0, 0, 256, 256);
    layout->addWidget(frame, 0, Qt::AlignHCenter);
    processPreview_ = new QCheckBox("Process &preview", this);
    fw::SetControlId(processPreview_, IDC_PROCESS_PREVIEW);
    layout->addWidget(processPreview_);
    CreateFilterControls(layout);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(AddButton(fw::IDOK, "OK"));
    buttons->addWidget(AddButton(fw::IDCANCEL, "Cancel"));
    buttons->addWidget(AddButton(ID_HELP, "&Help"));
    layout->addLayout(buttons);
}

PreviewWindow* FilterDialogBase::CreatePreviewWindow(QWidget* parent) { return new PreviewWindow(parent); }

bool FilterDialogBase::OnInitDialog()
{
    // preview_ and processPreview_ are used here, so CreateControls must already have run.
    fw::Dialog::OnInitDialog();
    preview_->SetTile(tile_);
    preview_->FitToTile();
    // A missing setting counts as on, and any nonzero value shows the filtered preview.
    const bool show = FilterModuleApp::Get().Profile().GetInt("PREVIEW", "SHOW", 1) != 0;
    if (tile_)
        tile_->show = show;
    processPreview_->setChecked(show);
    return true;
}

void FilterDialogBase::ProcessPreview()
{
    // Nothing runs without a tile, with the preview off, or without an engine.
    if (!tile_ || !tile_->show || !engine_)
        return;
    engine_->RunOnPreview(*tile_);
    preview_->repaint();
}

void FilterDialogBase::OnCommand(uint32_t id)
{
    if (id == ID_HELP) {
        FilterModuleApp::Get().WinHelp(helpContext_);
        return;
    }
    if (id == IDC_PROCESS_PREVIEW) {
        if (tile_)
            tile_->show = processPreview_->isChecked();
        if (tile_ && tile_->show)
            ProcessPreview();
        else
            preview_->repaint(); // the unfiltered copy
        return;
    }
    // Every other command goes to the framework dialog.
    fw::Dialog::OnCommand(id);
}

void FilterDialogBase::KeepSetting(const std::string& section, const std::string& key, int32_t value)
{
    // Values are kept as text and stored only when the dialog ends; a key kept twice is pushed
    // twice.
    kept_.push_back({section, key, std::to_string(value)});
}

void FilterDialogBase::StoreSettings()
{
    if (tile_)
        kept_.push_back({"PREVIEW", "SHOW", tile_->show ? "1" : "0"});
    FilterModuleApp::Get().StoreSettings(kept_);
    // Cleared so that a second store does not write the same values again.
    kept_.clear();
}

void FilterDialogBase::OnOK()
{
    StoreSettings();
    fw::Dialog::OnOK();
}

void FilterDialogBase::OnCancel()
{
    // Cancel stores too, so the preview switch and the kept values persist whichever button ends
    // the dialog.
    StoreSettings();
    fw::Dialog::OnCancel();
}
