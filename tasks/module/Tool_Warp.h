// Warp: the editor's Warp deformation, with its settings dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_Warp : public CWrenkitCommandTool<32825> {
    FW_DECLARE_DYNCREATE(CTool_Warp)

public:
    CTool_Warp();
};
