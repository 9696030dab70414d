/*
 * Gives the Emboss tool its starting light settings, runs the editor's Emboss effect for the
 * button, and builds the option panel over the tool's own angle and colour.
 */
#include "tasks/module/Tool_Emboss.h"

#include "tasks/module/LdEditorHost.h"
#include "tasks/module/LdWizardServices.h"
#include "tasks/module/panels/LdEmbossPanel.h"
#include "tasks/module/panels/LdPanelPlacement.h"

FW_IMPLEMENT_DYNCREATE(CTool_Emboss, CLdTool)

namespace {
constexpr int32_t IDS_EMBOSS_PARAMETER = 96;
}

// Caption, tool tip and comment strings, button bitmap, help id.
CTool_Emboss::CTool_Emboss() : CLdTool("Emboss", 50, 51, 52, 144, 19)
{
    // Each new tool object starts at 45 degrees and grey; the panel shows these values, and no
    // effect reads them.
    angle_.SetValue(45);
    colour_.SetValue(0x808080);
}

int CTool_Emboss::Execute()
{
    CLdWizardServices::Editor().SendCommand(kEffectCommand);
    return 0;
}

QWidget* CTool_Emboss::CreateOptionsPanel(QWidget* parent, QPoint* at, int, int)
{
    // The panel is bound to angle_ and colour_ themselves, under the caption string; LdPlacePanel
    // receives the moved unique_ptr and its widget is the answer.
    auto panel = std::make_unique<CLdEmbossPanel>();
    panel->Bind(angle_, colour_, LoadResString(IDS_EMBOSS_PARAMETER));
    return LdPlacePanel(std::move(panel), parent, at);
}
