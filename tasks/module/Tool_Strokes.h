// Strokes: the editor's Strokes effect, with its settings dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_Strokes : public CWrenkitCommandTool<32818> {
    FW_DECLARE_DYNCREATE(CTool_Strokes)

public:
    CTool_Strokes();
};
