// The system's wait cursor for as long as the object lives (an evaluation
// that the user waits for).
#pragma once

#include <QApplication>

class LdWaitCursor {
public:
    LdWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~LdWaitCursor() { QApplication::restoreOverrideCursor(); }
    LdWaitCursor(const LdWaitCursor&) = delete;
    LdWaitCursor& operator=(const LdWaitCursor&) = delete;
};
