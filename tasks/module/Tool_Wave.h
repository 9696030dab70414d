// Wave: the editor's Wave deformation, with its settings dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_Wave : public CWrenkitCommandTool<32827> {
    FW_DECLARE_DYNCREATE(CTool_Wave)

public:
    CTool_Wave();
};
