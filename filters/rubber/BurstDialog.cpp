/*
 * Builds the one dialog of the Explosions and Collapses families, the bool choosing the family's
 * title and its first variant number, first_. CreateFilterControls adds the strength, a
 * three-entry variant list, the size track bar with its own label, and Freeze, each control
 * writing straight into params_ as it changes. StartFromSettings then loads the stored values into
 * params_ and the controls, and WriteSettings saves params_ back. The size label's caption follows
 * the chosen variant through ShowSizeLabel.
 */
#include "filters/rubber/BurstDialog.h"

#include "filters/rubber/BurstEngine.h"
#include "filters/rubber/RubberStrings.h"
#include "framework/ControlId.h"

#include <QComboBox>
#include <QLabel>
#include <algorithm>

BurstDialog::BurstDialog(bool collapses, SevenLongParams* params, PreviewTile* tile, FilterEngine* engine,
                         QWidget* parent)
    : SevenLongDialog(IDD, RubberString(collapses ? IDS_COLLAPSES : IDS_EXPLOSIONS), params, tile, engine,
                      collapses ? 2 : 1, parent),
      first_(collapses ? BurstEngine::kEarthQuake : BurstEngine::kBurst)
{
}

void BurstDialog::CreateFilterControls(QLayout* layout)
{
    strength_ = AddStrength(layout, IDC_STRENGTH, [this](int32_t v) { params_->strength = std::max(1, v); });

    // The three variant names are consecutive string ids, so list index i names variant first_ +
    // i.
    const int firstName = first_ == BurstEngine::kBurst ? IDS_BURST : IDS_EARTH_QUAKE;
    QStringList names;
    for (int i = 0; i < 3; ++i)
        names << QString::fromStdString(RubberString(firstName + i));
    variant_ = AddList(layout, IDC_VARIANT, names, [this](int32_t index) {
        params_->type = first_ + index;
        ShowSizeLabel();
    });

    // Whatever the control reports, the callback keeps the stored size at 4 or more.
    size_ = AddTrackBar(layout, {"", IDC_SIZE, IDC_SIZE_EDIT, 4, 100, 10, 4, 100},
                        [this](int32_t v) { params_->size = std::max(4, v); });
    sizeLabel_ = LabelOf(size_);
    fw::SetControlId(sizeLabel_, IDC_SIZE_LABEL);

    AddFreeze(layout);
}

void BurstDialog::ShowSizeLabel()
{
    sizeLabel_->setText(
        QString::fromStdString(RubberString(BurstEngine::Scatters(params_->type) ? IDS_DENSITY : IDS_PEAKS)));
}

void BurstDialog::StartFromSettings()
{
    // A stored variant outside first_ to first_ + 2 falls back to first_; first_ + 1 selects list
    // index 1.
    int32_t variant = ReadSetting("Type", first_);
    // A variant of the other family (an edited settings file) starts from
    // this family's first.
    if (variant < first_ || variant > first_ + 2)
        variant = first_;
    params_->type = variant;
    variant_->setCurrentIndex(variant - first_);
    // ShowSizeLabel reads params_->type, so it has to come after the type is set.
    ShowSizeLabel();
    StartTrackBar(strength_, ReadSetting("Strength", 50));
    // The default size depends on the variant: 70 where it scatters, 10 otherwise.
    StartTrackBar(size_, ReadSetting("Size", BurstEngine::Scatters(variant) ? 70 : 10));
    StartFreeze();
}

void BurstDialog::WriteSettings()
{
    WriteSetting("Strength", params_->strength);
    WriteSetting("Size", params_->size);
    WriteSetting("Type", params_->type);
    WriteSetting("Freeze", params_->freeze);
}
