// Oil paint: the editor's Oil paint effect, with its settings dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_OilPaint : public CWrenkitCommandTool<32815> {
    FW_DECLARE_DYNCREATE(CTool_OilPaint)

public:
    CTool_OilPaint();
};
