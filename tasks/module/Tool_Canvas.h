// Canvas: the editor's Canvas texture, run at once.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_Canvas : public CWrenkitCommandTool<32837> {
    FW_DECLARE_DYNCREATE(CTool_Canvas)

public:
    CTool_Canvas();
};
