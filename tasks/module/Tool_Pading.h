// Padding, filed as "Padding": the editor's Padding texture, run at once.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_Pading : public CWrenkitCommandTool<32840> {
    FW_DECLARE_DYNCREATE(CTool_Pading)

public:
    CTool_Pading();
};
