// Whirl, filed as "Wirl": the editor's Whirl deformation, with its settings
// dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_Whirl : public CWrenkitCommandTool<32826> {
    FW_DECLARE_DYNCREATE(CTool_Whirl)

public:
    CTool_Whirl();
};
