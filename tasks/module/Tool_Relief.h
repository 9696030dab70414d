// Relief: the editor's Relief effect, with its settings dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_Relief : public CWrenkitCommandTool<32817> {
    FW_DECLARE_DYNCREATE(CTool_Relief)

public:
    CTool_Relief();
};
