/*
 * Shared base of the one-setting art tools: the constructor hands the tool's strings, bitmap and
 * help id to CLdTool and keeps the panel caption and effect command; Execute sends that command to
 * the editor, and the panel edits param_, which no effect reads.
 */
#include "tasks/module/WrenkitIntParamTool.h"

#include "tasks/module/LdEditorHost.h"
#include "tasks/module/LdWizardServices.h"
#include "tasks/module/panels/LdIntParamPanel.h"
#include "tasks/module/panels/LdPanelPlacement.h"

CWrenkitIntParamTool::CWrenkitIntParamTool(std::string name, int32_t titleId, int32_t tipId, int32_t commentId,
                                           int32_t bitmapId, int32_t helpId, int32_t captionId,
                                           uint32_t effectCommand)
    : CLdTool(std::move(name), titleId, tipId, commentId, bitmapId, helpId), captionId_(captionId),
      effectCommand_(effectCommand)
{
    // Every tool object starts at 5, inside param_'s 0 to 10 range.
    param_.SetValue(5);
}

int CWrenkitIntParamTool::Execute()
{
    CLdWizardServices::Editor().SendCommand(effectCommand_);
    return 0;
}

QWidget* CWrenkitIntParamTool::CreateOptionsPanel(QWidget* parent, QPoint* at, int, int)
{
    auto panel = std::make_unique<CLdIntParamPanel>();
    panel->Bind(param_, LoadResString(captionId_));
    return LdPlacePanel(std::move(panel), parent, at);
}
