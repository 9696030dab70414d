/*
 * Builds one dialog for three particle filters: Gravity, Wind and Pixel storm. LayoutOf picks a
 * static Layout for the type, holding the template id, settings section, title, help, control ids
 * and the second track bar's settings key, range and tick. The constructor copies it into layout_,
 * which the control, settings and writing methods all read. Only a layout with a non-zero
 * direction id gets the direction track bar and its dial; Gravity's has none.
 */
#include "filters/rubber/ParticleDialog.h"

#include "filters/frame/ZvSfAngleClass.h"
#include "filters/rubber/ParticleEngine.h"
#include "filters/rubber/TrackBarEdit.h"
#include "framework/ControlId.h"

#include <QLayout>
#include <QSlider>
#include <algorithm>

const ParticleDialog::Layout& ParticleDialog::LayoutOf(int32_t type)
{
    static const Layout gravity{IDD_GRAVITY, "Gravity", "Gravity", 0, 1038, 1039, 1027, "Wetness", 10, 1, 0, 0, 0};
    static const Layout wind{IDD_WIND, "Wind", "Wind", 11, 1042, 1041, 1027, "Wetness", 10, 1, 1040, 1028, 1010};
    static const Layout storm{IDD_STORM, "Storm", "Pixel storm", 7, 1044, 1045, 1046, "Density", 100, 10, 1049, 1048,
                              1047};
    // Any type other than Wind or Pixel storm gets Gravity's layout.
    return type == ParticleEngine::kWind ? wind : type == ParticleEngine::kPixelStorm ? storm : gravity;
}

ParticleDialog::ParticleDialog(int32_t type, SevenLongParams* params, PreviewTile* tile, FilterEngine* engine,
                               QWidget* parent)
    : SevenLongDialog(LayoutOf(type).templateId, LayoutOf(type).section, params, tile, engine, LayoutOf(type).help,
                      parent),
      layout_(LayoutOf(type))
{
}

void ParticleDialog::CreateControls()
{
    SevenLongDialog::CreateControls();
    setWindowTitle(layout_.title);
}

void ParticleDialog::CreateFilterControls(QLayout* layout)
{
    const Layout& l = layout_;
    strength_ = AddStrength(layout, l.strength, [this](int32_t v) { params_->strength = std::max(1, v); });
    // The label follows the key and range: "&Density (1...100):" for the storm layout, "&Wetness
    // (1...10):" for the other two.
    const QString second =
        QString("&%1 (1...%2):").arg(l.secondKey == std::string("Density") ? "Density" : "Wetness").arg(l.secondMax);
    second_ = AddTrackBar(layout, {second, l.second, l.secondEdit, 1, l.secondMax, l.secondTick, 1, l.secondMax},
                          [this](int32_t v) { params_->size = std::max(1, v); });
    if (l.direction) {
        direction_ = AddTrackBar(layout, {"&Direction (0...359):", l.direction, l.directionEdit, 0, 359, 36, 0, 359},
                                 [this](int32_t v) { params_->direction = v; });
        dial_ = new ZvSfAngleClass(this);
        fw::SetControlId(dial_, l.dial);
        dial_->setFixedSize(48, 48);
        layout->addWidget(dial_);
        // The dial follows the track bar, dragged or not; the track bar,
        // its edit box and the direction follow the dial.
        connect(direction_->Slider(), &QAbstractSlider::sliderMoved, this, [this](int v) { dial_->SetAngle(v - 90); });
        // Connecting both signals keeps the dial in step while the thumb is dragged and when the
        // value changes any other way; a track bar value of 90 puts the dial at 0.
        connect(direction_->Slider(), &QAbstractSlider::valueChanged, this, [this](int v) { dial_->SetAngle(v - 90); });
        // A turn of the dial sets the track bar, stores the angle in params_ and filters the
        // preview again.
        dial_->SetScrollHandler([this](uint32_t, int32_t angle, ZvSfAngleClass*) {
            direction_->SetPosition(angle);
            params_->direction = angle;
            ProcessPreview();
        });
    }
    AddFreeze(layout);
}

void ParticleDialog::StartFromSettings()
{
    const Layout& l = layout_;
    StartTrackBar(strength_, ReadSetting("Strength", 50));
    // The default is 5 for a range that ends at 10 and 50 for one that ends at 100.
    StartTrackBar(second_, ReadSetting(l.secondKey, l.secondMax == 10 ? 5 : 50));
    if (direction_) {
        StartTrackBar(direction_, ReadSetting("Direction", 90));
        // The dial uses the same 90-degree offset as the track bar's connections.
        dial_->SetAngle(params_->direction - 90);
    }
}

void ParticleDialog::WriteSettings()
{
    WriteSetting("Strength", params_->strength);
    WriteSetting(layout_.secondKey, params_->size);
    WriteSetting("Direction", params_->direction);
    WriteSetting("Freeze", params_->freeze);
}
