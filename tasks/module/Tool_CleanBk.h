// Clean background: the editor's Clean background effect, with its settings
// dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_CleanBk : public CWrenkitCommandTool<32793> {
    FW_DECLARE_DYNCREATE(CTool_CleanBk)

public:
    CTool_CleanBk();
};
