// Rubber: the editor's Rubber deformation, with its settings dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_Rubber : public CWrenkitCommandTool<32820> {
    FW_DECLARE_DYNCREATE(CTool_Rubber)

public:
    CTool_Rubber();
};
