// A user typing into a field of a window and leaving it, with real key and
// mouse events: the window is shown and active, the field takes the focus,
// its text is replaced by what is typed, and the field is left by Tab, by
// Enter or by a click on another control.
#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

enum class LeaveBy { Tab, Enter, Click };

inline const char* LeaveName(LeaveBy how)
{
    switch (how) {
    case LeaveBy::Tab: return "Tab";
    case LeaveBy::Enter: return "Enter";
    case LeaveBy::Click: return "a click elsewhere";
    }
    return "";
}

// Focuses field in its (shown, active) window; false when it cannot be.
inline bool FocusField(QWidget* field)
{
    QWidget* window = field->window();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    field->setFocus(Qt::MouseFocusReason);
    return field->hasFocus();
}

// Types text over field's text and leaves it as how says; other is the
// control clicked for LeaveBy::Click. False when the field never had the
// focus (then nothing was typed).
inline bool TypeAndLeave(QWidget* field, const QString& text, LeaveBy how, QWidget* other = nullptr)
{
    if (!FocusField(field))
        return false;
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    switch (how) {
    case LeaveBy::Tab:
        QTest::keyClick(field, Qt::Key_Tab);
        break;
    case LeaveBy::Enter:
        QTest::keyClick(field, Qt::Key_Return);
        break;
    case LeaveBy::Click:
        QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, other->rect().center());
        break;
    }
    QCoreApplication::processEvents();
    return true;
}
