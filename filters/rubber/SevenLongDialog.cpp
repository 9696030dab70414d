/*
 * Gives the filter dialogs their shared life cycle. The title is set from the settings section
 * before the base builds the controls, and the subclass's settings fill the controls and the block
 * before the base's init. The first preview is filtered only after that. Each Add helper wraps the
 * caller's store, so a change the user makes stores the value and filters the preview again, while
 * the Start helpers set the controls and call the stores directly without filtering. On OK the
 * block is written to the settings before the base closes the dialog.
 */
#include "filters/rubber/SevenLongDialog.h"

#include "base/QnExcept.h"
#include "filters/frame/FilterModuleApp.h"
#include "filters/rubber/TrackBarEdit.h"
#include "framework/ControlId.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

SevenLongDialog::SevenLongDialog(uint32_t templateId, const std::string& section, SevenLongParams* params,
                                 PreviewTile* tile, FilterEngine* engine, uint32_t helpContext, QWidget* parent)
    : FilterDialogBase(templateId, tile, engine, helpContext, parent), params_(params), section_(section)
{
}

void SevenLongDialog::CreateControls()
{
    setWindowTitle(QString::fromStdString(section_));
    FilterDialogBase::CreateControls();
}

bool SevenLongDialog::OnInitDialog()
{
    StartFromSettings();
    FilterDialogBase::OnInitDialog();
    ProcessPreview();
    return true;
}

void SevenLongDialog::OnOK()
{
    WriteSettings();
    FilterDialogBase::OnOK();
}

TrackBarEdit* SevenLongDialog::AddTrackBar(QLayout* layout, const TrackBar& bar, std::function<void(int32_t)> store)
{
    auto* label = new QLabel(bar.label, this);
    auto* slider = new QSlider(Qt::Horizontal, this);
    fw::SetControlId(slider, bar.sliderId);
    slider->setRange(bar.min, bar.max);
    slider->setTickInterval(bar.tick);
    slider->setTickPosition(QSlider::TicksBelow);
    // Page steps match the tick spacing, so a page click moves the slider one tick.
    slider->setPageStep(bar.tick);
    auto* edit = new QLineEdit(this);
    fw::SetControlId(edit, bar.editId);
    edit->setFixedWidth(44);
    // The buddy lets the label's mnemonic focus the slider, and it is how LabelOf finds this label
    // again.
    label->setBuddy(slider);
    auto* row = new QHBoxLayout;
    row->addWidget(slider, 1);
    row->addWidget(edit);
    layout->addWidget(label);
    // Only a box layout receives the row holding the slider and the edit box.
    if (auto* box = qobject_cast<QBoxLayout*>(layout))
        box->addLayout(row);
    auto* trackBar = new TrackBarEdit(slider, edit, bar.editMin, bar.editMax, [this, store](int32_t v) {
        store(v);
        ProcessPreview();
    }, bar.offset);
    // The bare store is kept beside its track bar so that StartTrackBar can call it without the
    // preview refresh wrapped above.
    trackBarStores_.emplace_back(trackBar, std::move(store));
    return trackBar;
}

TrackBarEdit* SevenLongDialog::AddStrength(QLayout* layout, uint32_t sliderId, std::function<void(int32_t)> store,
                                           int32_t max)
{
    // The edit box takes 1..100 even when max ends the slider somewhere else.
    return AddTrackBar(layout, {"&Strength (1...100):", sliderId, IDC_STRENGTH_EDIT, 1, max, 10, 1, 100},
                       std::move(store));
}

void SevenLongDialog::AddRadios(QLayout* layout, const QString& title, std::initializer_list<Radio> radios,
                                std::function<void(int32_t)> store)
{
    auto* group = new QGroupBox(title, this);
    auto* column = new QHBoxLayout(group);
    for (const Radio& r : radios) {
        auto* button = new QRadioButton(r.text, group);
        fw::SetControlId(button, r.id);
        column->addWidget(button);
        // The buttons of every group go into one list, and CheckRadio walks all of it.
        radios_.emplace_back(button, r.mode);
        // clicked comes from the user and not from setChecked, so CheckRadio never filters the
        // preview again.
        connect(button, &QRadioButton::clicked, this, [this, store, mode = r.mode] {
            store(mode);
            ProcessPreview();
        });
    }
    layout->addWidget(group);
}

QComboBox* SevenLongDialog::AddList(QLayout* layout, uint32_t id, const QStringList& items,
                                    std::function<void(int32_t)> store)
{
    auto* list = new QComboBox(this);
    fw::SetControlId(list, id);
    list->addItems(items);
    layout->addWidget(list);
    // activated is emitted only for a choice the user makes, so setCurrentIndex at the start
    // stores nothing.
    connect(list, &QComboBox::activated, this, [this, store = std::move(store)](int index) {
        store(index);
        ProcessPreview();
    });
    return list;
}

void SevenLongDialog::AddFreeze(QLayout* layout)
{
    freeze_ = new QCheckBox("&Freeze", this);
    fw::SetControlId(freeze_, IDC_FREEZE);
    layout->addWidget(freeze_);
    connect(freeze_, &QCheckBox::clicked, this, [this](bool on) {
        params_->freeze = on ? 1 : 0;
        ProcessPreview();
    });
}

void SevenLongDialog::StartTrackBar(TrackBarEdit* bar, int32_t position)
{
    bar->SetPosition(position);
    // Stores the slider's value rather than the position asked for, so a setting outside the range
    // is stored as the clamped end.
    for (const auto& [b, store] : trackBarStores_)
        if (b == bar)
            store(bar->Slider()->value());
}

void SevenLongDialog::StartFreeze()
{
    // Any nonzero setting counts as ticked. freeze_ must already exist, so AddFreeze has to have
    // run first.
    params_->freeze = ReadSetting("Freeze", 0) != 0 ? 1 : 0;
    freeze_->setChecked(params_->freeze != 0);
}

QLabel* SevenLongDialog::LabelOf(const TrackBarEdit* bar) const
{
    for (QLabel* label : findChildren<QLabel*>())
        if (label->buddy() == bar->Slider())
            return label;
    return nullptr;
}

void SevenLongDialog::CheckRadio(int32_t mode)
{
    for (auto& [button, m] : radios_) {
        // Unchecking one of an exclusive group needs the group let go.
        button->setAutoExclusive(false);
        button->setChecked(m == mode);
        button->setAutoExclusive(true);
    }
}

int32_t SevenLongDialog::ReadSetting(const char* key, int32_t fallback) const
{
    return FilterModuleApp::Get().Profile().GetInt(section_, key, fallback);
}

void SevenLongDialog::WriteSetting(const char* key, int32_t value) { KeepSetting(section_, key, value); }
