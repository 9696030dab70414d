// Perspective: the editor's Perspective deformation, with its settings
// dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_Perspective : public CWrenkitCommandTool<32824> {
    FW_DECLARE_DYNCREATE(CTool_Perspective)

public:
    CTool_Perspective();
};
