/*
 * Sets the wait cursor on Show(1) and restores it on Show(0) or destruction, returning whether it
 * was already set.
 */
#include "editor/progress/CursorProgInd.h"

#include <QApplication>

CursorProgInd::~CursorProgInd()
{
    Show(0);
}

int CursorProgInd::Show(int on)
{
    if (saved_) {
        if (!on) {
            QApplication::restoreOverrideCursor();
            saved_ = false;
        }
        return 1;
    }
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        saved_ = true;
    }
    return 0;
}
