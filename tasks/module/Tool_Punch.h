// Punch: the editor's Punch deformation, with its settings dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_Punch : public CWrenkitCommandTool<32823> {
    FW_DECLARE_DYNCREATE(CTool_Punch)

public:
    CTool_Punch();
};
