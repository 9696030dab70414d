// Pinch: the editor's Pinch deformation, with its settings dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_Pinch : public CWrenkitCommandTool<32822> {
    FW_DECLARE_DYNCREATE(CTool_Pinch)

public:
    CTool_Pinch();
};
