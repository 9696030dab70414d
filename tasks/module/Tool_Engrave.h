// Engrave: the editor's Engrave effect, with its settings dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_Engrave : public CWrenkitCommandTool<32813> {
    FW_DECLARE_DYNCREATE(CTool_Engrave)

public:
    CTool_Engrave();
};
