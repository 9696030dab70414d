#include "framework/FocusLost.h"

#include "framework/Dialog.h"
#include "framework/EventGuard.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

namespace fw {

namespace {

// The nearest dialog holding the control.
Dialog* DialogOf(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* dialog = dynamic_cast<Dialog*>(w))
            return dialog;
    return nullptr;
}

bool IsOneLineField(const QWidget* control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(control) != nullptr;
}

bool IsLeaving(const QWidget* control, const QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        // A combo box's own list takes the focus while it is open: the user
        // is still choosing.
        return static_cast<const QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        return (key == Qt::Key_Return || key == Qt::Key_Enter) && IsOneLineField(control);
    }
    default:
        return false;
    }
}

class FocusLostFilter : public QObject {
public:
    FocusLostFilter(QWidget* watched, std::function<void()> handler)
        : QObject(watched), watched_(watched), handler_(std::move(handler))
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!IsLeaving(watched_, event))
            return false;
        // Only while the dialog runs: a focus lost as the dialog is torn
        // down must not reach a handler of a dialog that is half gone.
        Dialog* dialog = DialogOf(watched_);
        if (dialog && dialog->IsOpen())
            GuardedCall([&] { handler_(); });
        return false;
    }

private:
    QWidget* watched_;
    std::function<void()> handler_;
};

}  // namespace

void OnFocusLost(QWidget* control, std::function<void()> handler)
{
    // The control itself is watched, an editable combo box too: Qt keeps
    // the focus on the box (its line edit only stands in for it) and hands
    // the box's focus events to the line edit directly, past any filter.
    control->installEventFilter(new FocusLostFilter(control, std::move(handler)));
}

}  // namespace fw
