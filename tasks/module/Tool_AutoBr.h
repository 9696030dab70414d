// Auto brush: the editor's Automatic brush effect, with its settings dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_AutoBr : public CWrenkitCommandTool<32812> {
    FW_DECLARE_DYNCREATE(CTool_AutoBr)

public:
    CTool_AutoBr();
};
