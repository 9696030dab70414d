/*
 * Makes the frame window: it turns menu items, shortcuts, dropped files and F1 into command ids
 * and routes each through the active view, the frame's own message map and the application. Menus
 * are connected once through WatchMenu, and every opening runs the update handlers of their items;
 * a MenuShortcutAnnouncer makes a shortcut go through the same opening first. Control bars sit in
 * fixed dock widgets kept in bars_ with their ids, and the same ids are the commands that toggle
 * them. Closing goes closeEvent, then OnClose, then DestroyWindow; it waits for running commands,
 * and destroying_ and closing_ keep each step from running twice.
 */
#include "framework/FrameWnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "framework/App.h"
#include "framework/ChildrenOf.h"
#include "framework/CmdUI.h"
#include "framework/CommandRun.h"
#include "framework/CommandIds.h"
#include "framework/ControlBar.h"
#include "framework/ControlId.h"
#include "framework/Document.h"
#include "framework/EventGuard.h"
#include "framework/LocalPath.h"
#include "framework/MiniFrameWnd.h"
#include "framework/StatusBar.h"
#include "framework/View.h"

namespace fw {

FW_IMPLEMENT_RUNTIMECLASS_NAMED(FrameWnd, "CFrameWnd", CmdTarget, RuntimeClass::kNoSchema, nullptr)

namespace {
// Property name that marks a menu whose signals WatchMenu has already connected.
constexpr const char* kWatched = "fwWatchedMenu";

// Before the shortcut of a menu item triggers it, the menus that hold the
// item are announced as if the user opened them (on Windows an accelerator
// sends WM_INITMENU and WM_INITMENUPOPUP first): the frame commits what it
// commits when a menu opens, and the item's update handler decides whether
// it is enabled, so a shortcut acts on the state that its menu item would.
class MenuShortcutAnnouncer : public QObject {
public:
    // Parented to the action, so the filter is deleted with it.
    explicit MenuShortcutAnnouncer(QAction* action) : QObject(action) { action->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false lets the shortcut still trigger the action, after the menus have been
        // announced.
        if (event->type() == QEvent::Shortcut)
            GuardedCall([&] { Announce(static_cast<QAction*>(watched)); });
        return false;
    }

private:
    static void Announce(QAction* action)
    {
        // The menus that hold the action, outermost first.
        std::vector<QPointer<QMenu>> menus;
        // Climbs from the action to the first QMenu holding it, then to that menu's own action,
        // and so on up to a menu that no QMenu holds. A menu bar is not a QMenu, so the climb
        // stops below it.
        for (QAction* item = action; item;) {
            QMenu* holder = nullptr;
            for (QObject* o : item->associatedObjects())
                if ((holder = qobject_cast<QMenu*>(o)))
                    break;
            if (!holder)
                break;
            menus.insert(menus.begin(), holder);
            item = holder->menuAction();
        }
        // Guarded pointers: an aboutToShow handler may rebuild the menus, and a deleted menu is
        // skipped. Each emission reaches the connection made by WatchMenu, and so UpdateMenu.
        for (const QPointer<QMenu>& menu : menus)
            if (menu)
                emit menu->aboutToShow();
    }
};
}  // namespace

FrameWnd::FrameWnd(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    setAcceptDrops(true);
}

FrameWnd::~FrameWnd()
{
    // Views leave their documents before the widgets go.
    activeView_ = nullptr;
    // Views are detached from their documents before the widgets go, so no document keeps a view
    // that is being destroyed.
    for (View* view : ChildrenOf<View>(this))
        if (Document* doc = view->GetDocument())
            doc->RemoveView(view);
    if (App* app = App::Get(); app && app->GetMainWnd() == this)
        app->SetMainWnd(nullptr);
}

// Returns nullptr when no view class is given, or when the object made is not a View; such an
// object is deleted here.
View* FrameWnd::CreateView(const CreateContext& context)
{
    if (!context.viewClass)
        return nullptr;
    Object* object = context.viewClass->CreateObject();
    auto* view = dynamic_cast<View*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    if (context.document)
        context.document->AddView(view);
    return view;
}

bool FrameWnd::OnCreateClient(const CreateContext& context)
{
    View* view = CreateView(context);
    if (!view)
        return false;
    setCentralWidget(view);
    return true;
}

// A view that is already active changes nothing. Otherwise the old view hears of its deactivation
// before the new one hears of its activation.
void FrameWnd::SetActiveView(View* view, bool notify)
{
    View* old = activeView_;
    if (old == view)
        return;
    activeView_ = view;
    if (notify) {
        if (old)
            old->OnActivateView(false, view, old);
        if (view)
            view->OnActivateView(true, view, old);
    }
}

void FrameWnd::ViewDestroyed(View* view)
{
    if (activeView_ == view)
        activeView_ = nullptr;
}

Document* FrameWnd::GetActiveDocument() const
{
    View* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

// With no active view, the first child view becomes active without notification. Every view then
// gets its initial update before the frame is shown.
void FrameWnd::InitialUpdateFrame(Document* document, bool makeVisible)
{
    const auto views = ChildrenOf<View>(this);
    if (!activeView_ && !views.empty())
        SetActiveView(views.front(), false);
    for (View* view : views)
        view->OnInitialUpdate();
    if (makeVisible) {
        ActivateFrame();
        if (activeView_)
            activeView_->OnActivateView(true, activeView_, activeView_);
    }
    (void)document;
    OnUpdateFrameTitle(true);
}

void FrameWnd::ActivateFrame(bool show)
{
    if (!show) {
        hide();
        return;
    }
    this->show();
    raise();
    activateWindow();
}

bool FrameWnd::SendCommand(uint32_t id)
{
    return OnCmdMsg(id, CmdCode::Command, nullptr);
}

void FrameWnd::PostCommand(uint32_t id)
{
    // Queued, so it runs after the caller returns. GuardedCall takes any exception, since nobody
    // is left to receive it.
    QMetaObject::invokeMethod(
        this, [this, id] { GuardedCall([&] { SendCommand(id); }); }, Qt::QueuedConnection);
}

// First handler wins: the active view, then this frame's map, then the application unless
// RoutesToApp says no.
bool FrameWnd::OnCmdMsg(uint32_t id, CmdCode code, CmdUI* ui)
{
    if (activeView_ && activeView_->OnCmdMsg(id, code, ui))
        return true;
    if (CmdTarget::OnCmdMsg(id, code, ui))
        return true;
    if (RoutesToApp())
        if (App* app = App::Get())
            return app->OnCmdMsg(id, code, ui);
    return false;
}

const MessageMap* FrameWnd::GetMessageMap() const
{
    // Built once for all frames, chained to the base map. Every id in the control-bar range
    // toggles and updates a bar.
    static const MessageMap map =
        MessageMap(CmdTarget::GetMessageMap())
            .OnCommandEx(ID_CONTROLBAR_FIRST, ID_CONTROLBAR_LAST, &FrameWnd::OnBarCheck)
            .OnUpdateRange(ID_CONTROLBAR_FIRST, ID_CONTROLBAR_LAST, &FrameWnd::OnUpdateControlBarMenu);
    return &map;
}

QAction* FrameWnd::AddCommand(QMenu* menu, uint32_t id, const QString& text, const QKeySequence& shortcut)
{
    auto* action = menu->addAction(text);
    SetControlId(action, id);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        new MenuShortcutAnnouncer(action);
    }
    // Shortcuts are wrapped in an announcer, so their menus update before the command is sent.
    connect(action, &QAction::triggered, this, [this, id] { GuardedCall([&] { SendCommand(id); }); });
    connect(action, &QAction::hovered, this, [this, id] { GuardedCall([&] { OnMenuSelect(id); }); });
    WatchMenu(menu);
    return action;
}

void FrameWnd::WatchMenu(QMenu* menu)
{
    // AddCommand calls this for every item, so the flag keeps each menu to one pair of
    // connections.
    if (menu->property(kWatched).toBool())
        return;
    menu->setProperty(kWatched, true);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { GuardedCall([&] { UpdateMenu(menu); }); });
    // Closing the menu resets the status text to the idle prompt (id 0).
    connect(menu, &QMenu::aboutToHide, this, [this] { GuardedCall([&] { OnMenuSelect(0); }); });
}

void FrameWnd::UpdateMenu(QMenu* menu)
{
    UpdateActionsOf(menu->actions(), menu);
}

// Submenus are walked with themselves as the menu. Separators and actions with id 0 get no update.
void FrameWnd::UpdateActionsOf(const QList<QAction*>& actions, QMenu* menu)
{
    // An update handler may rebuild the menu (recent files), so walk a copy
    // and skip actions that went away.
    const QList<QPointer<QAction>> list(actions.begin(), actions.end());
    for (const QPointer<QAction>& action : list) {
        if (!action)
            continue;
        if (QMenu* sub = action->menu()) {
            UpdateActionsOf(sub->actions(), sub);
            continue;
        }
        if (action->isSeparator())
            continue;
        if (const uint32_t id = ControlId(action.data())) {
            ActionCmdUI ui(action, menu);
            ui.DoUpdate(this, autoMenuEnable);
        }
    }
}

void FrameWnd::UpdateCommandUI()
{
    // The menu bar's actions are walked with no menu. Bars and the status bar update only while
    // they show.
    if (QMenuBar* bar = qobject_cast<QMenuBar*>(menuWidget()))
        UpdateActionsOf(bar->actions(), nullptr);
    for (const DockedBar& b : bars_)
        if (auto* controlBar = dynamic_cast<ControlBar*>(b.bar); controlBar && b.holder->isVisible())
            controlBar->OnUpdateCmdUI(this, true);
    if (statusBar_ && statusBar_->isVisible())
        statusBar_->OnUpdateCmdUI(this, false);
}

void FrameWnd::AddControlBar(QWidget* bar, uint32_t id, Qt::DockWidgetArea area)
{
    // The dock has no features, so the user cannot move, float or close it, and it allows only the
    // given area.
    auto* dock = new QDockWidget(this);
    // No title: an empty widget in its place. Without a layout its size hint
    // is invalid (-1 high), which the dock would add to the bar's height.
    auto* noTitle = new QWidget(dock);
    (new QHBoxLayout(noTitle))->setContentsMargins(0, 0, 0, 0);
    dock->setTitleBarWidget(noTitle);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setAllowedAreas(area);
    dock->setWidget(bar);
    SetControlId(bar, id);
    addDockWidget(area, dock);
    bars_.push_back({bar, dock, id});
}

QWidget* FrameWnd::GetControlBar(uint32_t id) const
{
    for (const DockedBar& b : bars_)
        if (b.id == id)
            return b.bar;
    // The status bar is not in bars_, but ID_VIEW_STATUS_BAR still reaches it.
    if (statusBar_ && id == ID_VIEW_STATUS_BAR)
        return static_cast<QWidget*>(statusBar_);
    return nullptr;
}

void FrameWnd::ShowControlBar(QWidget* bar, bool show)
{
    // A docked bar is shown or hidden through its dock, not the bar itself.
    for (const DockedBar& b : bars_)
        if (b.bar == bar)
            b.holder->setVisible(show);
    if (statusBar_ && bar == static_cast<QWidget*>(statusBar_))
        bar->setVisible(show);
}

bool FrameWnd::IsControlBarVisible(const QWidget* bar) const
{
    for (const DockedBar& b : bars_)
        if (b.bar == bar)
            return !b.holder->isHidden();
    return bar && !bar->isHidden();
}

void FrameWnd::SetStatusBar(StatusBar* bar)
{
    statusBar_ = bar;
    setStatusBar(bar);
}

void FrameWnd::SetMessageText(const std::string& text)
{
    if (statusBar_)
        statusBar_->SetPaneText(0, text);
}

// With no application, the idle prompt is "Ready" and any other prompt is empty. A string "Opens a
// file\nOpen" gives "Opens a file".
std::string FrameWnd::GetMessageString(uint32_t id) const
{
    App* app = App::Get();
    if (id == 0) {
        const std::string ready = app ? app->LoadString(IDS_IDLEMESSAGE) : std::string();
        return ready.empty() ? "Ready" : ready;
    }
    std::string prompt = app ? app->LoadString(static_cast<int>(id)) : std::string();
    if (auto nl = prompt.find('\n'); nl != std::string::npos)
        prompt.resize(nl);
    return prompt;
}

void FrameWnd::OnMenuSelect(uint32_t id)
{
    SetMessageText(GetMessageString(id));
}

// An application title "Paint" and a document "cat.bmp" give "Paint - cat.bmp". An empty
// application title gives just "cat.bmp".
void FrameWnd::OnUpdateFrameTitle(bool add)
{
    App* app = App::Get();
    std::string title = app ? app->GetAppTitle() : std::string();
    if (add && addToTitle)
        if (Document* doc = GetActiveDocument(); doc && !doc->GetTitle().empty())
            title = title.empty() ? doc->GetTitle() : title + " - " + doc->GetTitle();
    setWindowTitle(QString::fromStdString(title));
}

void FrameWnd::OnClose()
{
    App* app = App::Get();
    // The main window closes only if every modified document may be saved or discarded; then all
    // documents close and the frame is destroyed.
    if (app && app->GetMainWnd() == this) {
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(false);
        DestroyWindow();
        return;
    }
    Document* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    // When this frame holds every view of an auto-deleting document, the document itself is closed
    // instead of only the frame.
    if (doc && doc->autoDelete) {
        bool only = true;
        for (View* view : doc->GetViews())
            if (view->GetParentFrame() != this)
                only = false;
        if (only) {
            doc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void FrameWnd::DestroyWindow()
{
    // Re-entry guard: destroying a mini frame or a document may lead back here.
    if (destroying_)
        return;
    destroying_ = true;
    // Owned tool windows go first, while they can still save their state.
    for (MiniFrameWnd* mini : ChildrenOf<MiniFrameWnd>(this))
        mini->DestroyWindow();
    hide();
    activeView_ = nullptr;
    for (View* view : ChildrenOf<View>(this))
        if (Document* doc = view->GetDocument())
            doc->RemoveView(view);
    if (App* app = App::Get(); app && app->GetMainWnd() == this)
        app->OnMainWindowDestroyed(this);
    // Deleted from the event loop, so callers up the stack can still use the object.
    deleteLater();
}

void FrameWnd::closeEvent(QCloseEvent* event)
{
    // The frame decides for itself whether and how it goes (OnClose).
    event->ignore();
    if (destroying_ || closing_)
        return;
    // A command that runs holds the frame's documents and views: it is asked
    // to stop, and the frame closes once it has ended.
    if (CommandRun::Any()) {
        CommandRun::StopAll();
        // Only one callback is registered however often the user closes. When it runs it calls
        // close() again, which passes through this check once more.
        if (!closeWaits_) {
            closeWaits_ = true;
            CommandRun::WhenFree(this, [this] {
                closeWaits_ = false;
                close();
            });
        }
        return;
    }
    // Keeps a close() made inside OnClose from reentering it.
    closing_ = true;
    GuardedCall([&] { OnClose(); });
    closing_ = false;
}

void FrameWnd::OnDropFiles(const std::vector<std::string>& paths)
{
    if (App* app = App::Get())
        for (const std::string& path : paths)
            app->OpenDocumentFile(path);
}

void FrameWnd::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void FrameWnd::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Only plain F1 and Shift+F1. A command nobody handles lets the key go on to the base class.
    if (event->key() == Qt::Key_F1 && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        const uint32_t command = modifiers == Qt::ShiftModifier ? ID_CONTEXT_HELP : ID_HELP;
        bool handled = false;
        GuardedCall([&] { handled = SendCommand(command); });
        // Not handled here (an MDI child): the main frame gets the key.
        if (handled)
            return;
    }
    QMainWindow::keyPressEvent(event);
}

void FrameWnd::dropEvent(QDropEvent* event)
{
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (std::string path = PathOfUrl(url); !path.empty())
            paths.push_back(std::move(path));
    // With no local paths the drop is not accepted.
    if (paths.empty())
        return;
    event->acceptProposedAction();
    GuardedCall([&] { OnDropFiles(paths); });
}

bool FrameWnd::OnBarCheck(uint32_t id)
{
    QWidget* bar = GetControlBar(id);
    // False for an id with no bar, so the command counts as unhandled.
    if (!bar)
        return false;
    ShowControlBar(bar, !IsControlBarVisible(bar));
    return true;
}

void FrameWnd::OnUpdateControlBarMenu(CmdUI& ui)
{
    QWidget* bar = GetControlBar(ui.GetID());
    if (!bar) {
        // Ids in the range with no bar are left to the next target.
        ui.ContinueRouting();
        return;
    }
    ui.Enable(true);
    ui.SetCheck(IsControlBarVisible(bar) ? 1 : 0);
}

}  // namespace fw
