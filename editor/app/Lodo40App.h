// The editor's one application object: at start it hands its files to an
// editor that already runs (and ends), or reads its settings, makes the
// main frame, opens the files of its command line, starts the plug-in host,
// loads the task and tool modules and shows the first stage. It owns the
// settings the whole editor shares (colours, brush, undo depth, view mode,
// interface switches), the tools' parameter records and the request that
// fills the next new document, and writes the settings back at exit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "editor/app/AppSettings.h"
#include "editor/app/CalendarPageOpener.h"
#include "editor/document/DocumentHost.h"
#include "editor/loadable/SelectParams.h"
#include "editor/view/LdPainter.h"
#include "editor/view/LdSelector.h"
#include "editor/view/LdWriter.h"
#include "editor/loadable/ToolParams.h"
#include "editor/bars/LdBarHost.h"
#include "editor/view/ViewTool.h"
#include "framework/App.h"

class CLdRegistry;
class CLodo40Doc;
class CLodo40View;
class CMainFrame;
class CMyCommandLineInfo;
class PlugInQtUi;
class QnScanner;

namespace fw {
class InstanceChannel;
}

class CLodo40App : public fw::App, public CLdBarHost, public CLdDocumentHost, public CLdViewHost {
    FW_DECLARE_DYNAMIC(CLodo40App)

public:
    static constexpr const char* kProgramName = "Telvy12";
    static constexpr uint32_t ID_FILE_ACQUIRE = 33000;
    static constexpr uint32_t ID_FILE_SELECT_SOURCE = 33001;
    static constexpr uint32_t ID_OPTIONS_SOUND = 32850;
    static constexpr uint32_t ID_OPTIONS_ANIMATION = 32860;
    static constexpr uint32_t ID_EDIT_PASTE_AS_NEW = 32861;
    static constexpr uint32_t ID_OPTIONS_UNDO_DEPTH = 32865;
    static constexpr uint32_t IDS_APP_TITLE = 131;
    static constexpr uint32_t IDS_PLUGIN_INIT_FAILED = 63086;

    CLodo40App();
    ~CLodo40App() override;
    static CLodo40App* Get();

    bool InitInstance() override;
    int ExitInstance() override;
    bool PreTranslateEvent(QObject* receiver, QEvent* event) override;
    // Idle work: after the frame's own, the rest of the start (once the
    // pictures named are on the screen), then the full pixels of pictures
    // opened shrunk, one picture a round.
    bool OnIdle(int32_t count) override;
    void WinHelp(uint32_t data, uint32_t command) override;
    fw::Document* OpenDocumentFile(const std::string& path) override;

    // The view mode: 0 none, 1 text, 2 paint, 3 clone, 4 select, 5 fill.
    void SetMode(int mode) override;
    int GetMode() const { return viewMode_; }

    // This start handed its files to a running editor and ends.
    bool HandedOver() const { return handedOver_; }
    CMainFrame* MainFrame() const;
    CLodo40Doc* ActiveLodoDocument() const;
    const CLdRegistry& Registry() const { return *registry_; }
    // Reads the task names and loads the task and tool modules the settings
    // list.
    void LoadTasksAndTools();
    LdAppSettings& Settings() { return settings_; }
    const std::string& ProfilePath() const { return profilePath_; }
    // Opens path as a document, now or once a running evaluation ends.
    void OpenFile(const std::string& path);
    // Calendar pages given to the editor, opened in the calendar tool.
    const CLdCalendarPageOpener& CalendarPages() const { return calendarPages_; }
    // The main-menu text of a command, as history steps are labelled.
    std::string GetMenuCommandText(uint32_t id) const;

    // Commands.
    void OnFileOpen();
    void OnAppAbout();
    void OnOptionsSound();
    void OnOptionsAnimation();
    void OnUpdateOptionsSound(fw::CmdUI& ui);
    void OnUpdateOptionsAnimation(fw::CmdUI& ui);
    void OnPasteAsNewImage();
    void OnUpdatePasteAsNewImage(fw::CmdUI& ui);
    void OnOptionsUndoDepth();
    void OnAcquire();
    void OnSelectSource();
    void OnUpdateAcquire(fw::CmdUI& ui);
    const fw::MessageMap* GetMessageMap() const override;

    // CLdBarHost
    std::unique_ptr<CLdLoadable> CreateLoadable(const std::string& name) override;
    void ResetToStart(CLdBarLogic* bar) override;
    bool AnimationOn() override { return settings_.animation != 0; }
    fw::ColorRef Foreground() override { return settings_.foreground; }
    fw::ColorRef Background() override { return settings_.background; }
    void SetForeground(fw::ColorRef colour) override;
    void SetBackground(fw::ColorRef colour) override;
    fw::Object* TextParams() override { return &textParams_; }
    fw::Object* BrushParams() override { return &brushParams_; }
    fw::Object* FillParams() override { return &fillParams_; }
    CSelectParams& SelectParams() override { return selectParams_; }
    void SetTextColour(fw::ColorRef colour) override;
    void SetBrushColour(fw::ColorRef colour) override { brushParams_.color = colour; }
    void SetFillColours(fw::ColorRef fore, fw::ColorRef back) override;
    CLdBarDocument* ActiveDocument() override;
    void InvalidateActiveView() override;
    void CommitText(CLdBarDocument& document) override;
    void AttachSelector(const QnRgn& selection) override { selector_.SetSelection(selection); }
    QnRgn SelectorSelection() override { return selector_.GetSelection(); }
    void SetSelectorSelection(const QnRgn& selection) override { selector_.SetSelection(selection); }
    bool AcquireUnavailable() override;
    void SendCommand(uint32_t id) override;

    // CLdDocumentHost
    int32_t UndoDepth() override { return settings_.undoDepth; }
    NewDocumentRequest& NewRequest() override { return newRequest_; }
    std::string MenuCommandText(uint32_t id) override { return GetMenuCommandText(id); }
    void SwitchTask(const std::string& name) override;
    std::optional<std::string> SelectFileToWrite(int type, const std::string& proposed) override;
    QWidget* MainWidget() override { return GetMainWidget(); }
    std::string WriteClipboardDibToTempFile() override;

    // CLdViewHost
    int ViewMode() override { return viewMode_; }
    CLdViewTool* CurrentTool() override;
    void LockOutline(bool lock) override { selector_.LockOutline(lock); }
    void ViewActivated(CLodo40View* view) override;
    void ViewShown(CLodo40View& view) override;
    void TilesDone(CLodo40View& view) override;

private:
    // A start with files while an editor runs: the files go to it. True
    // when it took them (this process then ends).
    bool HandOverToRunningEditor();
    // The first file of the command line read, and a JPEG decoded for its
    // view, on a thread of its own while the windows are made; the memory
    // its tiles will take made ready on another.
    void ReadFirstFileAhead(const CMyCommandLineInfo& info);
    void ListenForHandOvers();
    // What the start leaves until the pictures it opened are on the screen:
    // the tool palette, the task and tool modules, the Start task on the
    // bars (which slide in), calendar pages named; then the start is done.
    // Once.
    void FinishStart();
    // Whether the view of an open picture holds.
    static bool AnyPictureView(const std::function<bool(const CLodo40View&)>& holds);
    // Whether a picture's view is still going on with its tiles.
    bool ViewsPainting() const;
    // Whether a picture's view that can paint has not yet shown it whole.
    bool PicturesWaitingToShow() const;
    void OnHandedCommandLine(const std::vector<std::string>& args);

    std::string programFolder_;
    std::string profilePath_;
    LdAppSettings settings_;
    std::unique_ptr<CLdRegistry> registry_;
    std::unique_ptr<fw::InstanceChannel> channel_;
    // Takes the page faults of the memory the first picture will need.
    std::thread memoryAhead_;
    std::unique_ptr<QnScanner> scanner_;
    // What the plug-in host shows; taken down in ExitInstance, while the
    // application still stands.
    std::unique_ptr<PlugInQtUi> plugInUi_;
    CTextParams textParams_;
    CBrushParams brushParams_;
    CFillParams fillParams_;
    CSelectParams selectParams_;
    CLdSelector selector_{selectParams_};
    CLdPainter painter_{brushParams_};
    CLdClone clone_{brushParams_};
    CLdFillTool fillTool_{fillParams_};
    CLdWriter writer_{textParams_};
    NewDocumentRequest newRequest_;
    CLdCalendarPageOpener calendarPages_{*this};
    int viewMode_ = 0;
    bool settingsRead_ = false;
    // The files of the command line are open (or were not named).
    bool filesOpened_ = false;
    bool startFinished_ = false;
    bool handedOver_ = false;
};
