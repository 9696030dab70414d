// The plug-in user interface's wait cursor for the length of a scope.
#pragma once

#include "pluginhost/PlugInUi.h"

class PlugInWaitCursor {
public:
    explicit PlugInWaitCursor(PlugInUi& ui) : ui_(ui) { ui_.BeginWaitCursor(); }
    ~PlugInWaitCursor() { ui_.EndWaitCursor(); }
    PlugInWaitCursor(const PlugInWaitCursor&) = delete;
    PlugInWaitCursor& operator=(const PlugInWaitCursor&) = delete;

private:
    PlugInUi& ui_;
};
