// The editor's tests save pictures of their dialogs into the folder named by
// TELVY12_GRAB_DIR, when it is set.
#pragma once

#include "framework/tests/GrabWhenAsked.h"

inline void GrabWhenAsked(QWidget& window, const std::string& name, bool fitToContents = true)
{
    fwtest::GrabWhenAsked(window, "TELVY12_GRAB_DIR", name, fitToContents);
}
