/*
 * Builds and runs an art filter's modal dialog: a preview control in a fixed frame with a show
 * switch on the left, and the filter's own controls above OK, Cancel and Help on the right.
 * OnInitDialog loads every Param and the switch from the module's profile, gives the preview
 * control the tile, the engine and this dialog as its drag listener, and runs the engine once.
 * Slider actions reach OnHScroll, which stores the value and reruns the preview. A drag hides
 * filtering and refetches the host's crop at each step, then filters again at its end. OnOK writes
 * everything back to the profile.
 */
#include "filters/art/frame/ArtFilterDialog.h"

#include "base/QnExcept.h"
#include "filters/art/frame/PreviewCrop.h"
#include "filters/frame/FilterEngine.h"
#include "filters/frame/FilterModuleApp.h"
#include "filters/frame/FilterModuleState.h"
#include "filters/frame/PreviewTile.h"
#include "framework/ControlId.h"
#include "framework/EventGuard.h"
#include "framework/MessageBox.h"

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The crop is at most 180 x 180; the control is fitted to it around the
// frame's centre.
constexpr int kPreviewFrame = 186;

// Profile keys Param1, Param2 and so on, one for each parameter index k, shared by OnInitDialog
// and WriteSettings.
std::string ParamKey(int32_t k) { return "Param" + std::to_string(k); }

// The trackbar code of a slider action; -1 for none.
int32_t CodeOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return ArtFilterDialog::kLineUp;
    case QAbstractSlider::SliderSingleStepAdd: return ArtFilterDialog::kLineDown;
    case QAbstractSlider::SliderPageStepSub: return ArtFilterDialog::kPageUp;
    case QAbstractSlider::SliderPageStepAdd: return ArtFilterDialog::kPageDown;
    case QAbstractSlider::SliderToMinimum: return ArtFilterDialog::kTop;
    case QAbstractSlider::SliderToMaximum: return ArtFilterDialog::kBottom;
    case QAbstractSlider::SliderMove: return ArtFilterDialog::kThumbTrack;
    // SliderNoAction and any other action give -1, which AddSlider's handler ignores.
    default: return -1;
    }
}

} // namespace

ArtFilterDialog::ArtFilterDialog(uint32_t templateId, std::string section, uint32_t helpContext, ArtParams& params,
                                 PreviewTile* tile, FilterEngine* engine, QWidget* parent)
    : fw::Dialog(parent), engine_(engine), tile_(tile), templateId_(templateId), section_(std::move(section)),
      helpContext_(helpContext), params_(params)
{
    helpId = helpContext;
}

// The preview control fills the fixed 186 x 186 frame and is a child of it, so the frame owns it;
// the filter's own controls go into the right column above the buttons.
void ArtFilterDialog::CreateControls()
{
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* frame = new QWidget(this);
    frame->setFixedSize(kPreviewFrame, kPreviewFrame);
    preview_ = new PreviewDragControl(frame);
    fw::SetControlId(preview_, IDC_PREVIEW);
    preview_->setGeometry(0, 0, kPreviewFrame, kPreviewFrame);
    left->addWidget(frame, 0, Qt::AlignHCenter);
    previewSwitch_ = new QCheckBox("&Preview", this);
    fw::SetControlId(previewSwitch_, IDC_PREVIEW_SWITCH);
    left->addWidget(previewSwitch_);
    left->addStretch();
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    CreateFilterControls(right);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(AddButton(fw::IDOK, "OK"));
    buttons->addWidget(AddButton(fw::IDCANCEL, "Cancel"));
    buttons->addWidget(AddButton(HelpButtonId(), "&Help"));
    right->addLayout(buttons);
    layout->addLayout(right);
}

// kSlots[slot] gives the control ids of the slider and of its number label, and the parameter the
// slider sets; sliders_ and numbers_ keep both widgets for SetSlider and SetNumber.
QSlider* ArtFilterDialog::AddSlider(QVBoxLayout* layout, int32_t slot, const QString& label)
{
    const SliderSlot& s = kSlots[size_t(slot)];
    auto* row = new QHBoxLayout;
    auto* text = new QLabel(label, this);
    auto* number = new QLabel(this);
    fw::SetControlId(number, s.number);
    number->setMinimumWidth(32);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(text);
    row->addStretch();
    row->addWidget(number);
    layout->addLayout(row);
    auto* slider = new QSlider(Qt::Horizontal, this);
    fw::SetControlId(slider, s.slider);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setMinimumWidth(200);
    text->setBuddy(slider);
    layout->addWidget(slider);
    sliders_[size_t(slot)] = slider;
    numbers_[size_t(slot)] = number;

    const uint32_t id = s.slider;
    // Qt emits actionTriggered before the value changes, but sliderPosition already holds the
    // position the action leads to, so that position is passed on.
    connect(slider, &QAbstractSlider::actionTriggered, this, [this, slider, id](int action) {
        const int32_t code = CodeOf(action);
        if (code >= 0)
            fw::GuardedCall([&] { OnHScroll(uint32_t(code), slider->sliderPosition(), id); });
    });
    // Letting go of a dragged thumb triggers no further action, so the release reports the value
    // as kThumbPosition, which runs the preview that thumb tracking only numbered.
    connect(slider, &QAbstractSlider::sliderReleased, this, [this, slider, id] {
        fw::GuardedCall([&] { OnHScroll(kThumbPosition, slider->value(), id); });
    });
    return slider;
}

// The stored parameter is clamped before it is shown, so a profile value out of range is corrected
// in params_ too: with min 1 and max 100, a stored 250 becomes 100. Signals are blocked so that
// this setup starts no preview run.
void ArtFilterDialog::SetSlider(int32_t slot, int32_t min, int32_t max, int32_t tick)
{
    QSlider* slider = sliders_[size_t(slot)];
    int32_t& param = params_.Param(kSlots[size_t(slot)].param);
    param = std::clamp(param, min, max);
    if (slider) {
        const QSignalBlocker block(slider);
        slider->setRange(min, max);
        slider->setTickInterval(tick);
        slider->setPageStep(tick);
        slider->setValue(param);
    }
    SetNumber(slot, param);
}

void ArtFilterDialog::SetNumber(int32_t slot, int32_t value)
{
    if (QLabel* number = numbers_[size_t(slot)])
        number->setText(QString::number(value));
}

// A linear search of kSlots; -1 for an id no slot uses, in which case OnHScroll leaves every
// parameter alone.
int32_t ArtFilterDialog::SlotOf(uint32_t sliderId)
{
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        if (kSlots[size_t(slot)].slider == sliderId)
            return slot;
    return -1;
}

// Each profile read falls back to the parameter's current value, and the switch falls back to
// shown. The tile, engine and listener are set before FitToTile and the first run; that run asks
// for no repaint.
bool ArtFilterDialog::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    const platform::IniFile& profile = FilterModuleApp::Get().Profile();
    for (int32_t k = 1; k <= ArtParams::kParamCount; ++k)
        params_.Param(k) = profile.GetInt(section_, ParamKey(k), params_.Param(k));
    show_ = profile.GetInt("PREVIEW", "SHOW", 1) != 0;
    previewSwitch_->setChecked(show_);
    preview_->SetShow(show_);
    preview_->SetTile(tile_);
    preview_->SetEngine(engine_);
    preview_->SetListener(this);
    preview_->FitToTile();
    UpdatePreview(false);
    return true;
}

// The filter runs only with an engine, a tile and the switch on; the repaint happens even when
// nothing ran, so a preview switched off is redrawn.
void ArtFilterDialog::UpdatePreview(bool repaint)
{
    if (preview_->Engine() && tile_ && show_) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        preview_->Engine()->RunOnPreview(*tile_);
        QGuiApplication::restoreOverrideCursor();
    }
    if (repaint)
        preview_->repaint();
}

void ArtFilterDialog::OnHScroll(uint32_t code, int32_t position, uint32_t sliderId)
{
    const int32_t slot = SlotOf(sliderId);
    switch (code) {
    case kThumbTrack:
        // The number follows the thumb; the filter runs once it is let go.
        if (slot >= 0)
            SetNumber(slot, position);
        break;
    // Stepping codes and the release store the position in the slot's parameter and rerun the
    // filter; a slider with no slot only reruns it.
    case kLineUp:
    case kLineDown:
    case kPageUp:
    case kPageDown:
    case kThumbPosition:
    case kTop: // Home moves the slider like End does: the value must follow it
    case kBottom:
        if (slot >= 0) {
            SetNumber(slot, position);
            params_.Param(kSlots[size_t(slot)].param) = position;
        }
        UpdatePreview(true);
        break;
    default: break;
    }
}

// Only Help and the preview switch are handled here; every other id goes to the base dialog.
void ArtFilterDialog::OnCommand(uint32_t id)
{
    if (id == HelpButtonId()) {
        FilterModuleApp::Get().WinHelp(helpContext_);
        return;
    }
    if (id == IDC_PREVIEW_SWITCH) {
        show_ = previewSwitch_->isChecked();
        preview_->SetShow(show_);
        UpdatePreview(true);
        return;
    }
    fw::Dialog::OnCommand(id);
}

// Parameter k takes the value as given, and the preview reruns at once.
void ArtFilterDialog::SetParam(int32_t k, int32_t value)
{
    params_.Param(k) = value;
    UpdatePreview(true);
}

// The record's outRect holds the crop last asked for, since FetchCrop sets it, so it serves as the
// current place. MovedCropBox keeps the crop inside the filter area: with filterRect left 0 and
// right 500, a width of 180, left 300 and dx 50 gives min(max(350, 0), 320) = 320.
void ArtFilterDialog::MovePreview(int32_t dx, int32_t dy)
{
    FilterModuleState& state = FrameState();
    if (!tile_ || !state.record || !state.fetchPreview || tile_->width <= 0 || tile_->height <= 0)
        return;
    const VBox box = MovedCropBox(state.record->filterRect, state.record->outRect, tile_->width, tile_->height, dx, dy);
    if (state.fetchPreview(box, *tile_) != 0) {
        // The host's buffers are gone with its error: show nothing rather
        // than read them.
        tile_->width = tile_->height = 0;
        tile_->unfiltered = tile_->working = nullptr;
    }
    preview_->repaint();
}

// The switch state is saved for OnDragEnd; dragged makes FetchCrop fetch only the crop itself,
// without the engine's wider input.
void ArtFilterDialog::OnDragBegin()
{
    savedShow_ = show_;
    show_ = false;
    preview_->SetShow(false);
    if (tile_)
        tile_->dragged = true;
}

void ArtFilterDialog::OnDragStep(int32_t dx, int32_t dy) { MovePreview(dx, dy); }

void ArtFilterDialog::OnDragEnd()
{
    // The crop where the hand left it, with what its filtered preview reads.
    if (tile_)
        tile_->dragged = false;
    MovePreview(0, 0);
    // The switch state returns only after the fetch with dragged cleared, so UpdatePreview filters
    // from the full input.
    show_ = savedShow_;
    preview_->SetShow(show_);
    UpdatePreview(true);
}

// The keys are the ones OnInitDialog reads, the switch stored as "1" or "0".
void ArtFilterDialog::WriteSettings()
{
    // When they cannot be stored the values hold for this run, through the
    // block.
    std::vector<platform::IniSetting> settings{{"PREVIEW", "SHOW", show_ ? "1" : "0"}};
    for (int32_t k = 1; k <= ArtParams::kParamCount; ++k)
        settings.push_back({section_, ParamKey(k), std::to_string(params_.Param(k))});
    FilterModuleApp::Get().StoreSettings(settings);
}

// The settings are written before the base dialog closes; nothing else in this dialog stores them.
void ArtFilterDialog::OnOK()
{
    WriteSettings();
    fw::Dialog::OnOK();
}
