/*
 * Carries out the two scanner actions, choosing a source and acquiring a picture, over SANE
 * devices, and keeps the chosen source, colour and resolution in an ini settings file. Each action
 * refuses to start while another is running, loads the saved choices on first use, and lists
 * devices under a wait cursor. A QnExcept is shown as a message instead of being passed on.
 * Acquire opens the chosen device, lets the user set colour and dpi, saves them, and reads the
 * scan into the sink with a progress display.
 */
#include "scanner/QnScanner.h"

#include <QApplication>
#include <QCursor>
#include <algorithm>
#include <new>

#include "framework/MessageBox.h"
#include "platform/IniFile.h"
#include "platform/SettingsLocation.h"
#include "scanner/SaneDevice.h"
#include "scanner/ScanDlg.h"
#include "scanner/ScanExcept.h"
#include "scanner/ScanProgressDlg.h"
#include "scanner/ScanSourceDlg.h"

namespace {

// Scoped, so the wait cursor comes off on every return and on every exception.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Clears busy_ however the action ends, which is what lets a later call start.
struct BusyFlag {
    bool& flag;
    explicit BusyFlag(bool& f) : flag(f) { flag = true; }
    ~BusyFlag() { flag = false; }
};

void ShowError(const QnExcept& e)
{
    fw::MessageBox(e.what(), fw::MB_OK | fw::MB_ICONSTOP);
}

}  // namespace

QnScanner::QnScanner() = default;

std::string QnScanner::SettingsPath() const
{
    return platform::SettingsLocation::SettingsFile(kSettingsFile, "qnscan", "");
}

void QnScanner::LoadChoices()
{
    choicesLoaded_ = true;
    const platform::IniFile settings(SettingsPath());
    source_ = settings.GetString(kSection, "Source");
    // Colour defaults to on, and any nonzero stored number means colour.
    colour = settings.GetInt(kSection, "Colour", 1) != 0;
    // The current dpi is the default when Resolution is absent.
    dpi = settings.GetInt(kSection, "Resolution", dpi);
}

void QnScanner::SaveChoices()
{
    // A failed write is ignored, so losing the remembered choices never stops the action that
    // called this.
    try {
        const platform::IniSetting settings[] = {{kSection, "Source", source_},
                                                 {kSection, "Colour", colour ? "1" : "0"},
                                                 {kSection, "Resolution", std::to_string(dpi)}};
        platform::IniFile(SettingsPath()).WriteAll(settings);
    } catch (const QnExcept&) {
    }
}
QnScanner::~QnScanner() = default;

std::vector<QnScanDeviceInfo> QnScanner::FindDevices()
{
    BusyCursor cursor;
    // The library object is made on first need and then reused.
    if (!sane_)
        sane_ = std::make_unique<QnSaneLibrary>();
    return sane_->Devices();
}

void QnScanner::SelectSource(QWidget* parent)
{
    // A call made while an action is running returns at once.
    if (busy_)
        return;
    BusyFlag busy(busy_);
    if (!choicesLoaded_)
        LoadChoices();
    try {
        std::vector<QnScanDeviceInfo> devices = FindDevices();
        if (devices.empty()) {
            fw::MessageBox(kNoScanner, fw::MB_OK | fw::MB_ICONEXCLAMATION);
            return;
        }
        const auto current = std::find_if(devices.begin(), devices.end(),
                                          [this](const QnScanDeviceInfo& d) { return d.name == source_; });
        CScanSourceDlg dialog(std::move(devices), parent);
        // When the saved source is not among the devices, the first one is preselected.
        dialog.selected = current == dialog.Devices().end() ? 0 : int(current - dialog.Devices().begin());
        if (dialog.DoModal() == fw::IDOK) {
            source_ = dialog.Devices()[size_t(dialog.selected)].name;
            SaveChoices();
        }
    } catch (const QnExcept& e) {
        ShowError(e);
    }
}

bool QnScanner::Acquire(QWidget* parent, QnScanTransfer transfer, QnScanSink& sink)
{
    if (busy_)
        return false;
    BusyFlag busy(busy_);
    if (!choicesLoaded_)
        LoadChoices();
    try {
        const std::vector<QnScanDeviceInfo> devices = FindDevices();
        if (devices.empty()) {
            fw::MessageBox(kNoScanner, fw::MB_OK | fw::MB_ICONEXCLAMATION);
            return false;
        }
        // The chosen source while it is there, else the first one found.
        auto chosen = std::find_if(devices.begin(), devices.end(),
                                   [this](const QnScanDeviceInfo& d) { return d.name == source_; });
        if (chosen == devices.end())
            chosen = devices.begin();
        // Opening can raise; the handlers below turn that into a message.
        QnSaneDevice device(chosen->name);

        CScanDlg dialog(chosen->Label(), device.OffersColour(), device.OffersGrey(), device.Resolutions(), parent);
        dialog.colour = colour;
        dialog.dpi = dpi;
        if (dialog.DoModal() != fw::IDOK)
            return false;
        colour = dialog.colour;
        dpi = dialog.dpi;
        SaveChoices();
        // The device is set only after the user's OK, with the values just saved.
        device.SetColour(colour);
        device.SetResolution(dpi);

        std::unique_ptr<QnScanProgress> progress;
        // When makeProgress is set it supplies the progress; otherwise a modeless progress window
        // is created.
        if (makeProgress) {
            progress = makeProgress(parent);
        } else {
            auto window = std::make_unique<CScanProgressDlg>(parent);
            window->Create(parent);
            progress = std::move(window);
        }
        device.Scan(sink, transfer, progress.get());
        return true;
    } catch (const QnScanCancelExcept&) {
        return false;
    } catch (const QnExcept& e) {
        ShowError(e);
        return false;
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes an error message carrying this line number.
        ShowError(QnScanOutOfMemory(__LINE__));
        return false;
    }
}
