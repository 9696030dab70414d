// Graphic pen: the editor's Graphic pen effect, with its settings dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_GrPen : public CWrenkitCommandTool<32810> {
    FW_DECLARE_DYNCREATE(CTool_GrPen)

public:
    CTool_GrPen();
};
