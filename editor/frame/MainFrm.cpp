/*
 * Builds the main window's status bar and the manager's two bars in OnCreate, and rebuilds the
 * menu bar whenever picture windows come and go, attaching the plug-in submenus to its Effects
 * menu. Commands, dropped files and copy-data requests that arrive while an evaluation runs are
 * queued in deferred_. The queue is run from the event loop after the evaluation ends, driven by
 * the evaluation scope's end hook. Every other command passes through the task bar, the tool bar
 * and the manager before it reaches the framework. The tool palette is made on demand, and its
 * place and visibility are reported through the public callbacks.
 */
#include "editor/frame/MainFrm.h"

#include "editor/document/Lodo40Doc.h"
#include "editor/bars/LdBarHost.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "editor/document/DocumentHost.h"
#include "editor/document/EvaluationScope.h"
#include "editor/frame/FrameMenus.h"
#include "editor/bars/LdDialogBar.h"
#include "editor/progress/LdStatusBar.h"
#include "framework/App.h"
#include "framework/CmdUI.h"
#include "framework/CommandIds.h"
#include "framework/EventGuard.h"
#include "framework/MDIChildWnd.h"
#include "imexp/ImExp.h"
#include "platform/ProgramLocation.h"
#include "pluginhost/Fxgate.h"
#include "pluginhost/qt/PlugInQtMenu.h"

FW_IMPLEMENT_DYNAMIC(CMainFrame, fw::MDIFrameWnd)

namespace {
constexpr uint32_t IDR_MAINFRAME = 150;
constexpr uint32_t IDR_PICTURE = 151;
}  // namespace

CMainFrame::CMainFrame(const CLdRegistry& registry, CLdBarHost& host) : manager_(registry, host), paletteHost_(host)
{
    setAcceptDrops(true);
    // When an evaluation ends with work waiting, this posts a single RunDeferred, and
    // deferredPosted_ stops a second post while one is still pending. A zero-delay single shot
    // means the work runs from the event loop, after the evaluation has returned.
    LdEvaluationScope::SetEndHook([this] {
        if (!deferred_.empty() && !deferredPosted_) {
            deferredPosted_ = true;
            QTimer::singleShot(0, this, [this] { RunDeferred(); });
        }
    });
}

CMainFrame::~CMainFrame()
{
    // The hook captures this, so it is cleared before the frame is destroyed.
    LdEvaluationScope::SetEndHook({});
    if (pluginMenu_)
        PIDettachPluginMenu();
}

bool CMainFrame::OnCreate(bool showPalette)
{
    statusBar_ = new CLdStatusBar(this);
    if (!statusBar_->Create(this))
        return false;
    SetStatusBar(statusBar_);
    if (!manager_.SetInterface(this))
        return false;
    UpdateMenus();
    if (showPalette)
        ShowPalette();
    return true;
}

bool CMainFrame::HandlesHelp()
{
    for (CLdDialogBar* bar : {manager_.TaskBar(), manager_.ToolBar()})
        if (bar && bar->HelpUnderCursor())
            return true;
    return palette_ && palette_->HelpAtCursor();
}

void CMainFrame::UpdateMenus()
{
    // The value is 150 with no active picture window and 151 with one. An unchanged choice returns
    // at once, so the frequent title updates do not rebuild the menus.
    const uint32_t wanted = MDIGetActive() ? IDR_PICTURE : IDR_MAINFRAME;
    if (wanted == menuShown_)
        return;
    menuShown_ = wanted;
    // The old menus go with the bar's refill: the plug-ins' items leave them first.
    if (pluginMenu_) {
        PIDettachPluginMenu();
        pluginMenu_.reset();
    }
    // Each new top-level menu is watched, and it calls OnInitMenu through fw::GuardedCall when it
    // is about to open.
    const std::vector<QMenu*> menus = LdFillMenuBar(*this, menuBar(), wanted);
    for (QMenu* menu : menus) {
        WatchMenu(menu);
        connect(menu, &QMenu::aboutToShow, this, [this] { fw::GuardedCall([&] { OnInitMenu(); }); });
    }
    // The plug-ins are reattached here only if they were attached once before, the new bar is the
    // picture menu and it has a menu at index 4. Otherwise the first OnInitMenu attaches them.
    if (wanted == IDR_PICTURE && pluginMenuAttached && int(menus.size()) > kEffectsMenuIndex) {
        // The menu bar was made anew: the plug-ins go into its Effects menu.
        AttachPlugInMenu(menus[size_t(kEffectsMenuIndex)]);
    }
}

void CMainFrame::AttachPlugInMenu(QMenu* effects)
{
    // The catalogue keeps using pluginMenu_ until it is detached, which is why UpdateMenus
    // detaches before it resets the pointer.
    pluginMenu_ = std::make_unique<PlugInQtMenu>(effects, this);
    PIAttachPluginMenu(pluginMenu_.get(), kFirstPlugInCommand);
}

void CMainFrame::OnInitMenu()
{
    // Opening any menu first closes an open tool panel on the tool bar.
    if (CLdDialogBar* toolBar = manager_.ToolBar())
        toolBar->Logic().CloseToolPanel();
    // The attachment happens once, and only when an active picture window with a document exists
    // and the menu bar's fifth entry has a submenu.
    if (pluginMenuAttached || !MDIGetActive() || !GetActiveDocument())
        return;
    const QList<QAction*> top = menuBar()->actions();
    if (top.size() <= kEffectsMenuIndex || !top[kEffectsMenuIndex]->menu())
        return;
    AttachPlugInMenu(top[kEffectsMenuIndex]->menu());
    pluginMenuAttached = true;
}

std::string CMainFrame::GetMessageString(uint32_t id) const
{
    // Every plug-in item shows the one prompt of plug-in commands.
    if (id >= kFirstPlugInCommand && id <= kLastPlugInCommand)
        id = kFirstPlugInCommand;
    // For example, id 15000 becomes 10000, so every plug-in item shows the prompt of 10000.
    return fw::MDIFrameWnd::GetMessageString(id);
}

void CMainFrame::OnUpdateFrameTitle(bool addToTitle)
{
    // The rebuild is posted so that it runs from the event loop rather than inside the framework's
    // title update.
    fw::MDIFrameWnd::OnUpdateFrameTitle(addToTitle);
    // The document menu comes and goes with the picture windows.
    QTimer::singleShot(0, this, [this] { fw::GuardedCall([&] { UpdateMenus(); }); });
}

void CMainFrame::Defer(std::function<void()> work)
{
    // Work is always queued. A post is made here only outside an evaluation, because inside one
    // the end hook makes the post.
    deferred_.push_back(std::move(work));
    if (!LdEvaluationScope::Running() && !deferredPosted_) {
        deferredPosted_ = true;
        QTimer::singleShot(0, this, [this] { RunDeferred(); });
    }
}

void CMainFrame::RunDeferred()
{
    // The flag is cleared first, so that work queued while the loop runs can post again. If an
    // evaluation is running again, the remaining work waits for the end hook's next post.
    deferredPosted_ = false;
    while (!deferred_.empty() && !LdEvaluationScope::Running()) {
        // Each item is taken off the queue before it runs, so work that calls Defer only appends
        // to the queue.
        std::function<void()> work = std::move(deferred_.front());
        deferred_.pop_front();
        fw::GuardedCall(work);
    }
}

void CMainFrame::OnDropFiles(const std::vector<std::string>& paths)
{
    // A drop during an evaluation is reissued later with its own copy of the paths.
    if (LdEvaluationScope::Running()) {
        Defer([this, paths] { OnDropFiles(paths); });
        return;
    }
    raise();
    activateWindow();
    fw::MDIFrameWnd::OnDropFiles(paths);
}

bool CMainFrame::OnCopyData(uint32_t kind, const std::string& data)
{
    // Only kind 563 with exactly 260 bytes is taken, and the path is the text before the first
    // NUL, so "pic.bmp" followed by NUL padding opens pic.bmp. The method returns false in every
    // case.
    if (kind != kCopyDataKind || data.size() != kCopyDataBytes)
        return false;
    const std::string path = data.substr(0, data.find('\0'));
    if (!path.empty())
        OnDropFiles({path});
    return false;
}

void CMainFrame::OnScannedPicture(const std::string& path)
{
    CLdDocumentHost& host = LdDocumentHost();
    // The next new document is made from the scanned file, labelled as the
    // Acquire command; the request ends with this call, also by an exception.
    struct Reset {
        NewDocumentRequest& request;
        ~Reset()
        {
            request.mode = NewDocumentRequest::Dialog;
            request.path.clear();
        }
    } reset{host.NewRequest()};
    // The request must be filled before ID_FILE_NEW, because that command makes the document from
    // it.
    host.NewRequest() = NewDocumentRequest{NewDocumentRequest::File, path, {}, host.MenuCommandText(ID_FILE_ACQUIRE)};
    SendCommand(fw::ID_FILE_NEW);
    // The flag is set by OnScanAndPrint and is cleared here, so page setup and direct printing
    // follow only the one scan that it asked for.
    if (scanAndPrintPending) {
        scanAndPrintPending = false;
        SendCommand(ID_FILE_PAGE_SETUP);
        SendCommand(ID_FILE_PRINT_DIRECT);
    }
}

bool CMainFrame::OnCmdMsg(uint32_t id, fw::CmdCode code, fw::CmdUI* ui)
{
    // Only Command codes are deferred, so update requests are still answered during an evaluation.
    // Returning true reports the deferred command as handled.
    if (code == fw::CmdCode::Command && LdEvaluationScope::Running()) {
        Defer([this, id] { SendCommand(id); });
        return true;
    }
    if (CLdDialogBar* bar = manager_.TaskBar(); bar && bar->OnCmdMsg(id, code, ui))
        return true;
    if (CLdDialogBar* bar = manager_.ToolBar(); bar && bar->OnCmdMsg(id, code, ui))
        return true;
    if (manager_.OnCmdMsg(id, code, ui))
        return true;
    return fw::MDIFrameWnd::OnCmdMsg(id, code, ui);
}

void CMainFrame::OnOpenFromAlbum()
{
    // The album is started from the program's folder with "/HW" followed by this process's id.
    // Nothing happens when startProgram is unset.
    const std::string program = platform::ProgramLocation::ProgramFolder() + "OVALBUM";
    const std::vector<std::string> args{"/HW" + std::to_string(QCoreApplication::applicationPid())};
    if (startProgram)
        startProgram(program, args);
}

void CMainFrame::OnConfigureConverters()
{
    // The library shows the program's dialog over its settings; the window
    // it is given owns nothing here.
    ImExp_ConfigureConverters(nullptr);
}

void CMainFrame::OnPlugInFolders()
{
    // An injected callback takes the place of the plug-in host's own dialog.
    if (openPlugInFolders)
        openPlugInFolders();
    else
        PIOpenPluginDialog(this);
}

void CMainFrame::OnScanAndPrint()
{
    // OnScannedPicture consumes this flag when the acquired picture arrives.
    scanAndPrintPending = true;
    SendCommand(ID_FILE_ACQUIRE);
}

// The cast yields null when the host's active document is not a CLodo40Doc.
CLodo40Doc* CMainFrame::PaletteHost::ActiveDocument() { return dynamic_cast<CLodo40Doc*>(host_.ActiveDocument()); }
uint32_t CMainFrame::PaletteHost::Background() { return host_.Background(); }
uint32_t CMainFrame::PaletteHost::Foreground() { return host_.Foreground(); }

void CMainFrame::ShowPalette()
{
    // palette_ is a QPointer, so it turns null when the palette window is destroyed, and a later
    // call then makes a new palette.
    if (palette_)
        return;
    auto* palette = new CLdPalette(paletteHost_, LdPaletteLayoutPath());
    // Each geometry report is stored in paletteStored, so the next ShowPalette opens the palette
    // there, and then it is passed on to onPaletteGeometry.
    palette->onGeometry = [this](const QRect& r) {
        paletteStored = {r.x(), r.y(), r.width(), r.height()};
        if (onPaletteGeometry)
            onPaletteGeometry(r);
    };
    palette->onClosed = [this] {
        if (onPaletteShown)
            onPaletteShown(false);
    };
    const QRect place = LdPalettePlace::Of(paletteStored, frameGeometry(), LdPalettePlace::Desktop());
    palette->Create("Palette", place, this);
    // The place is the window's, frame and all.
    palette->move(place.topLeft());
    palette_ = palette;
    // Shown without taking the activation from the picture windows (the
    // active picture is what the palette applies its tools to).
    palette->setAttribute(Qt::WA_ShowWithoutActivating);
    palette->show();
}

void CMainFrame::OnViewToolPalette()
{
    if (palette_) {
        // The command toggles the palette. A shown palette is closed through its own OnClose, and
        // otherwise the palette is shown and onPaletteShown(true) reports it.
        palette_->OnClose();
        return;
    }
    ShowPalette();
    if (onPaletteShown)
        onPaletteShown(true);
}

void CMainFrame::OnUpdateViewToolPalette(fw::CmdUI& ui)
{
    ui.Enable(true);
    // The menu check follows whether a palette window currently exists.
    ui.SetCheck(palette_ ? 1 : 0);
}

const fw::MessageMap* CMainFrame::GetMessageMap() const
{
    // The map is built once and chains to MDIFrameWnd's map for every id not listed here.
    static const fw::MessageMap map =
        fw::MessageMap(fw::MDIFrameWnd::GetMessageMap())
            .OnCommand(ID_OPTIONS_CONVERTERS, &CMainFrame::OnConfigureConverters)
            .OnCommand(ID_FILE_OPEN_ALBUM, &CMainFrame::OnOpenFromAlbum)
            .OnCommand(ID_VIEW_TOOL_PALETTE, &CMainFrame::OnViewToolPalette)
            .OnUpdate(ID_VIEW_TOOL_PALETTE, &CMainFrame::OnUpdateViewToolPalette)
            .OnCommand(ID_OPTIONS_PLUGIN_FOLDERS, &CMainFrame::OnPlugInFolders)
            .OnCommand(ID_FILE_SCAN_AND_PRINT, &CMainFrame::OnScanAndPrint);
    return &map;
}
