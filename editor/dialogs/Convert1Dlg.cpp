/*
 * Builds the monochrome conversion dialog: a raster combo, a preview that shows the picture
 * through the caller's effect, and a check box that switches the preview on or off. The public
 * fields rasterIndex and showPreview are exchanged with those controls. Each raster change
 * rebuilds the conversion and hands the effect's expression to the preview. OnInitDialog records
 * the caller's values first, so OnCancel can put them back.
 */
#include "editor/dialogs/Convert1Dlg.h"

#include "editor/preview/PreviewControl.h"
#include "framework/DataExchange.h"
#include "framework/EventGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

Convert1Dlg::Convert1Dlg(const PpQnRenderObj& picture, CLdConversionEffect effect, QWidget* parent)
    : CLdHelpDlg(IDD, parent), picture_(picture), effect_(std::move(effect))
{
    setWindowTitle("Convert to monochrome");
}

void Convert1Dlg::CreateControls()
{
    auto* row = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    row->addLayout(grid);
    auto* raster = AddControl<QComboBox>(IDC_RASTER);
    raster->addItems({"None", "Error diffusion", "Bayer", "Fatting"});
    connect(raster, &QComboBox::activated, this, [this] { fw::GuardedCall([&] { OnSelChangeRaster(); }); });
    auto* label = new QLabel("&Raster:", this);
    label->setBuddy(raster);
    grid->addWidget(label, 0, 0);
    grid->addWidget(raster, 0, 1);
    // The preview gets the dialog's own copy of the picture, kept in picture_ for the dialog's
    // lifetime.
    preview_ = new PreviewControl(picture_, true, this);
    grid->addWidget(preview_, 1, 0, 1, 2);
    auto* check = AddControl<QCheckBox>(IDC_SHOW_PREVIEW);
    check->setText("&Preview");
    connect(check, &QCheckBox::clicked, this, [this] { fw::GuardedCall([&] { OnShowPreview(); }); });
    grid->addWidget(check, 2, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    AddStandardButtons(buttons);
}

// The option is the combo index times 8, so Bayer (index 2) gives option 16.
CLdConversion Convert1Dlg::Conversion() const
{
    // No method chosen yet previews as "None" rather than as a method -1.
    return {CLdConversion::Target::Mono, CLdConversion::Palette::Standard, std::max(rasterIndex, 0) * 8};
}

bool Convert1Dlg::OnInitDialog()
{
    // Recorded before anything in the dialog can change the fields.
    initialRaster_ = rasterIndex;
    initialPreview_ = showPreview;
    CLdHelpDlg::OnInitDialog();
    preview_->EnablePreview(showPreview != 0);
    // Runs the effect once, so the preview shows the starting method before the user picks one.
    OnSelChangeRaster();
    return true;
}

void Convert1Dlg::DoDataExchange(fw::DataExchange& dx)
{
    fw::DDX_CBIndex(dx, IDC_RASTER, rasterIndex);
    fw::DDX_Check(dx, IDC_SHOW_PREVIEW, showPreview);
}

void Convert1Dlg::OnSelChangeRaster()
{
    UpdateData(true);
    preview_->SetEffect(effect_(Conversion()));
}

void Convert1Dlg::OnCancel()
{
    rasterIndex = initialRaster_;
    showPreview = initialPreview_;
    CLdHelpDlg::OnCancel();
}

void Convert1Dlg::OnShowPreview()
{
    UpdateData(true);
    preview_->EnablePreview(showPreview != 0);
}
