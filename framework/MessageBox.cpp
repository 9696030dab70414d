#include "framework/MessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <mutex>

#include "framework/App.h"
#include "framework/Dialog.h"

namespace fw {
namespace {

std::mutex hookMutex;
MessageBoxHook& Hook()
{
    static MessageBoxHook hook;
    return hook;
}

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<ButtonSpec> ButtonsOf(unsigned type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon IconOf(unsigned type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The answer of a box closed without a button (Escape, window close).
int EscapeAnswer(unsigned type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: case MB_YESNOCANCEL: case MB_RETRYCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
    }
}

// A box is only as wide as its text and buttons need: with a short text
// ("Nothing to do!") the window manager's title bar, which also holds the
// window's icon and buttons, cuts the caption. The caption is measured in
// the bold face title bars use, with room for the icon and three buttons.
void KeepRoomForCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || box.windowTitle().isEmpty())
        return;
    QFont font = box.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(box.windowTitle()) + 4 * (metrics.height() + 8);
    // Under the box's own rows, as high as nothing.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard lock(hookMutex);
    std::swap(Hook(), hook);
    return hook;
}

int MessageBox(const std::string& text, unsigned type)
{
    App* app = App::Get();
    // Owned by the dialog that is up, if any, as the program's own boxes
    // were: a box owned by the main window (minimised under the Set
    // Wallpaper dialog, say) would open behind the dialog.
    QWidget* owner = qApp ? QApplication::activeModalWidget() : nullptr;
    if (!owner)
        owner = Dialog::Running();
    if (!owner && app)
        owner = app->GetMainWidget();
    return MessageBox(owner, text, app ? app->GetAppTitle() : std::string(), type);
}

int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned type)
{
    MessageBoxHook hook;
    {
        std::lock_guard lock(hookMutex);
        hook = Hook();
    }
    if (hook)
        return hook(MessageBoxRequest{text, caption, type, owner});
    if (!qApp)
        return EscapeAnswer(type);

    QMessageBox box(IconOf(type), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, owner);
    const auto buttons = ButtonsOf(type);
    for (const auto& entry : buttons)
        box.addButton(entry.button);
    const size_t defaultIndex = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
    if (defaultIndex < buttons.size())
        box.setDefaultButton(buttons[defaultIndex].button);
    KeepRoomForCaption(box);
    // A box raised by a window that stays on top comes in front of it.
    if (owner && (owner->window()->windowFlags() & Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& entry : buttons)
        if (entry.button == clicked)
            return entry.answer;
    return EscapeAnswer(type);
}

}  // namespace fw
