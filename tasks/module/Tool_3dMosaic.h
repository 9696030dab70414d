// 3D mosaic: the editor's 3d mosaic effect, with its settings dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_3dMosaic : public CWrenkitCommandTool<32811> {
    FW_DECLARE_DYNCREATE(CTool_3dMosaic)

public:
    CTool_3dMosaic();
};
