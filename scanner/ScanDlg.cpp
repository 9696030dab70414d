/*
 * Lets the user pick a mode and a resolution from what the device offers. The constructor records
 * the offered modes, CreateControls builds the combo boxes in the same order, OnInitDialog
 * preselects them from the colour and dpi members, and OnOK writes the chosen entries back into
 * those members before closing.
 */
#include "scanner/ScanDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "framework/ControlId.h"
#include "framework/MessageBox.h"
#include "scanner/SaneResolution.h"
#include "scanner/ScanDialogIds.h"

CScanDlg::CScanDlg(std::string device, bool offersColour, bool offersGrey, std::vector<int32_t> resolutions,
                   QWidget* parent)
    : fw::Dialog(parent), device_(std::move(device)), resolutions_(std::move(resolutions))
{
    setWindowTitle("Scan");
    // Colour always comes before grey, matching the order in which CreateControls adds the items,
    // so a combo index maps directly into modes_.
    if (offersColour)
        modes_.push_back(true);
    if (offersGrey)
        modes_.push_back(false);
}

void CScanDlg::CreateControls()
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Scanner:", this), 0, 0);
    auto* device = new QLabel(QString::fromStdString(device_), this);
    fw::SetControlId(device, IDC_SCAN_DEVICE);
    layout->addWidget(device, 0, 1, 1, 2);
    layout->addWidget(new QLabel("Mode:", this), 1, 0);
    auto* mode = new QComboBox(this);
    fw::SetControlId(mode, IDC_SCAN_MODE);
    for (bool colourMode : modes_)
        mode->addItem(colourMode ? "Colour" : "Grey");
    layout->addWidget(mode, 1, 1, 1, 2);
    layout->addWidget(new QLabel("Resolution:", this), 2, 0);
    auto* resolution = new QComboBox(this);
    fw::SetControlId(resolution, IDC_SCAN_RESOLUTION);
    for (int32_t value : resolutions_)
        resolution->addItem(QString("%1 dpi").arg(value));
    layout->addWidget(resolution, 2, 1, 1, 2);
    layout->addWidget(AddButton(fw::IDOK, "Scan"), 3, 1, Qt::AlignRight);
    layout->addWidget(AddButton(fw::IDCANCEL, "Cancel"), 3, 2);
}

bool CScanDlg::OnInitDialog()
{
    auto* mode = qobject_cast<QComboBox*>(GetDlgItem(IDC_SCAN_MODE));
    const auto chosenMode = std::find(modes_.begin(), modes_.end(), colour);
    // A mode the device does not offer falls back to the first entry.
    mode->setCurrentIndex(chosenMode == modes_.end() ? 0 : int(chosenMode - modes_.begin()));
    auto* resolution = qobject_cast<QComboBox*>(GetDlgItem(IDC_SCAN_RESOLUTION));
    // With no resolutions the combo stays empty; QnNearestDpi needs a non-empty list.
    if (!resolutions_.empty()) {
        // For choices 150, 300 and 600 with dpi 400, the distances are 250, 100 and 200, so 300 is
        // chosen at index 1.
        const auto nearest = std::find(resolutions_.begin(), resolutions_.end(), QnNearestDpi(resolutions_, dpi));
        resolution->setCurrentIndex(int(nearest - resolutions_.begin()));
    }
    return true;
}

void CScanDlg::OnOK()
{
    const int mode = qobject_cast<QComboBox*>(GetDlgItem(IDC_SCAN_MODE))->currentIndex();
    // An empty combo reports index -1, so colour and dpi keep their earlier values.
    if (mode >= 0 && mode < int(modes_.size()))
        colour = modes_[size_t(mode)];
    const int resolution = qobject_cast<QComboBox*>(GetDlgItem(IDC_SCAN_RESOLUTION))->currentIndex();
    if (resolution >= 0 && resolution < int(resolutions_.size()))
        dpi = resolutions_[size_t(resolution)];
    EndDialog(fw::IDOK);
}
