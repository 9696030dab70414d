// The dialog base of the filters with the seven-long block: the preview
// and buttons of every filter dialog, the filter's section of the module's
// settings, labelled track bars with their edit boxes, groups of radio
// buttons, lists and "Freeze", each stored change refreshing the preview.
// A filter adds its controls, starts them and its block from its settings
// and writes the block back on OK; the base filters the first preview.
#pragma once

#include "filters/frame/FilterDialogBase.h"
#include "filters/rubber/SevenLongParams.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class TrackBarEdit;

class SevenLongDialog : public FilterDialogBase {
public:
    // The strength's edit box and "Freeze" have these ids in every dialog.
    static constexpr uint32_t IDC_STRENGTH_EDIT = 1026;
    static constexpr uint32_t IDC_FREEZE = 1008;

    struct TrackBar {
        QString label;
        uint32_t sliderId;
        uint32_t editId;
        int32_t min, max, tick;
        int32_t editMin, editMax;
        // The edit box shows the track bar's position plus this.
        int32_t offset = 0;
    };
    struct Radio {
        uint32_t id;
        QString text;
        int32_t mode;
    };

    SevenLongDialog(uint32_t templateId, const std::string& section, SevenLongParams* params, PreviewTile* tile,
                    FilterEngine* engine, uint32_t helpContext, QWidget* parent = nullptr);

    const std::string& Section() const { return section_; }

protected:
    void CreateControls() override;
    bool OnInitDialog() final;
    void OnOK() final;
    // The filter's controls and block from its settings, before the first
    // preview.
    virtual void StartFromSettings() = 0;
    // The block into the filter's settings, on OK.
    virtual void WriteSettings() = 0;

    // The filter's controls, added in CreateFilterControls.
    TrackBarEdit* AddTrackBar(QLayout* layout, const TrackBar& bar, std::function<void(int32_t)> store);
    // "&Strength (1...100):" on sliderId, its track bar running to max.
    TrackBarEdit* AddStrength(QLayout* layout, uint32_t sliderId, std::function<void(int32_t)> store,
                              int32_t max = 100);
    void AddRadios(QLayout* layout, const QString& title, std::initializer_list<Radio> radios,
                   std::function<void(int32_t)> store);
    // A drop-down list; store gets the index of the item the user chose.
    QComboBox* AddList(QLayout* layout, uint32_t id, const QStringList& items, std::function<void(int32_t)> store);
    // "&Freeze", stored in the block's freeze.
    void AddFreeze(QLayout* layout);

    // Places the track bar (held to its range) and stores its position as a
    // move there would, without filtering the preview: the dialog's start.
    void StartTrackBar(TrackBarEdit* bar, int32_t position);
    // Checks the radio button of mode, or none when no button has it.
    void CheckRadio(int32_t mode);
    // "Freeze" and the block's freeze from the settings.
    void StartFreeze();
    // The label AddTrackBar made for the track bar.
    QLabel* LabelOf(const TrackBarEdit* bar) const;

    int32_t ReadSetting(const char* key, int32_t fallback) const;
    // Into the filter's section, with the dialog's own settings at its end.
    void WriteSetting(const char* key, int32_t value);

    SevenLongParams* params_;

private:
    std::string section_;
    std::vector<std::pair<TrackBarEdit*, std::function<void(int32_t)>>> trackBarStores_;
    std::vector<std::pair<QRadioButton*, int32_t>> radios_;
    QCheckBox* freeze_ = nullptr;
};
