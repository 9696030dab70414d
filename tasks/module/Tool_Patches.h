// Patches: the editor's Mosaic texture, which breaks the picture into
// patches, run at once.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_Patches : public CWrenkitCommandTool<32839> {
    FW_DECLARE_DYNCREATE(CTool_Patches)

public:
    CTool_Patches();
};
