// The plug-in host library keeps the module it ran loaded for its next run,
// with whatever the module read at its load (its settings file above all).
// Fixtures that run a module through the library let it go after each test,
// so that the next test loads the module afresh, from its own settings.
#pragma once

#include "pluginhost/FxgateLibrary.h"

inline void FreeHostLibraryModule()
{
    if (FxgateLibrary* fxgate = Fxgate())
        fxgate->host.FreeModule();
}
