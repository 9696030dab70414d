// Page curl: the editor's Page curl deformation, with its settings dialog.
#pragma once

#include "tasks/module/WrenkitCommandTool.h"

class CTool_PageCurl : public CWrenkitCommandTool<32821> {
    FW_DECLARE_DYNCREATE(CTool_PageCurl)

public:
    CTool_PageCurl();
};
