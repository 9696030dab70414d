// Note paper: the editor's Note paper effect, with its settings dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_NotePaper : public CWrenkitCommandTool<32814> {
    FW_DECLARE_DYNCREATE(CTool_NotePaper)

public:
    CTool_NotePaper();
};
