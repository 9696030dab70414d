// Stitch: the editor's Stitch dialog, which joins two open pictures.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_Stitch : public CWrenkitCommandTool<32780> {
    FW_DECLARE_DYNCREATE(CTool_Stitch)

public:
    CTool_Stitch();
};
