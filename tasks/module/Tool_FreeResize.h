// Free size: a tool the bar makes current; no option panel. The editor has
// no sizing by dragging for it to start, so the shipped stages leave it out
// (Resize changes the size).
#pragma once

#include "editor/loadable/LdTool.h"

class CTool_FreeResize : public CLdTool {
    FW_DECLARE_DYNCREATE(CTool_FreeResize)

public:
    CTool_FreeResize();
};
