// Failures of a scan: QnScanExcept carries the text shown to the user; a
// scan the user stopped ends with QnScanCancelExcept, which shows nothing.
#pragma once

#include "base/QnExcept.h"

class QnScanExcept : public QnExcept {
public:
    QnScanExcept(const std::string& text, int line) : QnExcept(text.c_str(), "QnScan", line) {}
    [[noreturn]] void do_raise() override { throw *this; }
};

class QnScanCancelExcept : public QnExcept {
public:
    explicit QnScanCancelExcept(int line) : QnExcept("", "QnScan", line) {}
    [[noreturn]] void do_raise() override { throw *this; }
};

// A scan whose picture could not have the memory it needs.
inline QnScanExcept QnScanOutOfMemory(int line)
{
    return QnScanExcept("There is not enough memory for this scan.\nChoose a lower resolution and try again.", line);
}
