// Cracks: the editor's Cracks texture, run at once.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_Cracks : public CWrenkitCommandTool<32838> {
    FW_DECLARE_DYNCREATE(CTool_Cracks)

public:
    CTool_Cracks();
};
