/*
 * Runs the click-for-help mode. Enter installs an application-wide event filter and the help
 * cursor, and Filter then sees every event of the program. A left press resolves a topic through
 * TopicAt and calls ApplicationHelp; Escape, another button or deactivation only end the mode. The
 * filter stays installed after Leave until the help click's release arrives, so that release never
 * reaches the widget under it; swallowRelease_ links Click, Leave and Filter for this.
 */
#include "framework/ContextHelpMode.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>

#include "framework/App.h"
#include "framework/ControlId.h"
#include "framework/Dialog.h"
#include "framework/EventGuard.h"
#include "framework/HelpProvider.h"

namespace fw {

namespace {

// A zero id means no topic of its own, which makes TopicAt try the parent next.
uint32_t OwnTopic(const QWidget* widget)
{
    if (const uint32_t id = HelpId(widget))
        return id;
    const auto* dialog = dynamic_cast<const Dialog*>(widget);
    return dialog ? dialog->helpId : 0;
}

// A menu item's topic: its own help id, else its command's.
uint32_t MenuItemTopic(const QMenu& menu, const QPoint& screenPoint)
{
    // actionAt needs menu-local coordinates. Items that open submenus and separators have no topic
    // here.
    const QAction* item = menu.actionAt(menu.mapFromGlobal(screenPoint));
    if (!item || item->menu() || item->isSeparator())
        return 0;
    if (const uint32_t id = HelpId(item))
        return id;
    const uint32_t command = ControlId(item);
    // Command 0 is no command, so it gives no topic rather than the bare offset.
    return command ? kHelpBaseCommand + command : 0;
}

// The active popup is the innermost one; closing it exposes the one beneath, so cascades close
// from the inside out.
void CloseMenus()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

}  // namespace

ContextHelpMode& ContextHelpMode::Instance()
{
    // Never destroyed: it may outlive the Qt application.
    static ContextHelpMode* mode = new ContextHelpMode;
    return *mode;
}

// The filter calls back into this object, and the instance is never destroyed, so the pointer
// stays valid.
ContextHelpMode::ContextHelpMode() : filter_([this](QObject* receiver, QEvent* event) { return Filter(receiver, event); })
{
}

void ContextHelpMode::Enter()
{
    // A second Enter returns here, so the cursor is overridden once and Leave's single restore
    // puts it back.
    if (on_ || !qApp)
        return;
    on_ = true;
    swallowRelease_ = false;
    filter_.Start();
    QApplication::setOverrideCursor(QCursor(Qt::WhatsThisCursor));
}

void ContextHelpMode::Leave()
{
    if (!on_)
        return;
    on_ = false;
    QApplication::restoreOverrideCursor();
    // After a help click or another button's press, the filter must stay on to eat the coming
    // release; Filter stops it then.
    if (!swallowRelease_)
        filter_.Stop();
}

ContextHelpTopic ContextHelpMode::TopicAt(QWidget* widget, const QPoint& screenPoint, const std::string& helpFile)
{
    auto hasPage = [&](uint32_t id) {
        return helpFile.empty() || QFileInfo::exists(QString::fromStdString(HelpProvider::TopicPage(helpFile, id)));
    };
    if (const auto* menu = qobject_cast<const QMenu*>(widget))
        if (const uint32_t id = MenuItemTopic(*menu, screenPoint); id && hasPage(id))
            return {id, HELP_CONTEXT};
    // Walks outward but stops at the first window, so a dialog's controls never fall back to the
    // owner's topics. A window's topic opens as a page, a control's as a popup.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const uint32_t id = OwnTopic(w);
        if (id && hasPage(id))
            return {id, w->isWindow() ? uint32_t(HELP_CONTEXT) : uint32_t(HELP_CONTEXTPOPUP)};
        if (w->isWindow())
            break;
    }
    return {kHelpBaseResource + kMainFrameResource, HELP_CONTEXT};
}

void ContextHelpMode::Click(QWidget* widget, const QPoint& screenPoint)
{
    App* app = App::Get();
    const ContextHelpTopic topic = TopicAt(widget, screenPoint, app ? app->GetHelpFile() : std::string());
    // Set before Leave so that Leave keeps the filter for the release; menus close before help is
    // asked for.
    swallowRelease_ = true;
    Leave();
    CloseMenus();
    GuardedCall([&] { ApplicationHelp(topic.id, topic.command); });
}

bool ContextHelpMode::Filter(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // A double click is swallowed as well, but only a release ends the swallowing, stopping
        // the filter if the mode is already off.
        if (swallowRelease_ && receiver->isWidgetType()) {
            if (event->type() == QEvent::MouseButtonRelease) {
                swallowRelease_ = false;
                if (!on_)
                    filter_.Stop();
            }
            return true;
        }
        return false;
    case QEvent::MouseButtonPress: {
        if (!receiver->isWidgetType())
            return false;
        if (!on_) {
            // The release of the last help click never came: this is a new click.
            swallowRelease_ = false;
            filter_.Stop();
            return false;
        }
        auto* widget = static_cast<QWidget*>(receiver);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->globalPosition().toPoint();
        // The menu bar opens its menus, so that their items can be asked about.
        if (qobject_cast<QMenuBar*>(widget))
            return false;
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            const QAction* item = menu->actionAt(menu->mapFromGlobal(at));
            if (item && item->menu())
                return false;
        }
        // Any other button ends the mode without help; its release is swallowed too.
        if (mouse->button() == Qt::LeftButton) {
            Click(widget, at);
        } else {
            swallowRelease_ = true;
            Leave();
        }
        return true;
    }
    case QEvent::ShortcutOverride:
        // Escape ends the mode and nothing else: no shortcut may take it.
        if (on_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress:
        if (on_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Leave();
            return true;
        }
        return false;
    // The mode ends, but the event still goes on to its receiver.
    case QEvent::ApplicationDeactivate:
        Leave();
        return false;
    default:
        return false;
    }
}

}  // namespace fw
