// The plug-in menu's commands: each id names a catalogued plug-in of the
// plug-in host, which runs on the picture inside the selection as one undo
// step labelled with the plug-in's name; a run that changes no pixel records
// none and says "Nothing to do!", and a run that fails shows the host's
// message of what went wrong.
#include "editor/document/DocErrors.h"
#include "editor/document/DocumentHost.h"
#include "editor/document/Lodo40Doc.h"
#include "editor/plugins/PlugInExternal.h"
#include "framework/CmdUI.h"
#include "framework/MessageBox.h"
#include "pluginhost/Fxgate.h"
#include "pluginhost/FxgateStrings.h"
#include "pluginhost/piInstExceptions.h"

namespace {

// Plug-ins get the pixels of colour and grey pictures only.
bool TakesPlugIns(int type) { return type == WA_RGB24 || type == WA_GRAY; }

std::string PlugInName(uint32_t plugIn)
{
    char name[256] = {};
    int32_t length = sizeof(name);
    PIGetPluginName(plugIn, name, &length);
    return name;
}

// The host's message of the failure of the run just ended ("Plug-In tool
// Error" when it named none).
void ReportPlugInFailure()
{
    const int32_t id = PIGetLastPluginError();
    const char* text = PIGetPluginMessage(id ? id : IDS_PI_TOOL_ERROR);
    if (!text)
        text = PIGetPluginMessage(IDS_PI_TOOL_ERROR);
    fw::MessageBox(text ? text : "", fw::MB_OK | fw::MB_ICONEXCLAMATION);
}

} // namespace

void CLodo40Doc::OnPlugInCommand(uint32_t id)
{
    if (!TakesPlugIns(PictureType()))
        return;
    // A command of the range that no plug-in holds does nothing.
    const int32_t plugIn = PIGetPluginIDByMenuID(id);
    if (plugIn <= 0)
        return;
    // Every failure comes before anything changed. The run's cancel
    // (piInst_cancel) and the user's abort end the command quietly; a
    // failure of the plug-in or of its run (piInst_error) says what it was.
    LdRunCommand([&] {
        try {
            const PpQnExpr mask = SelectionMaskExpr();
            CLdDocumentHost& host = LdDocumentHost();
            const PpQnExpr e =
                MakeRunExternalPlugInExpr(uint32_t(plugIn), m_expr, mask, host.Foreground(), host.Background());
            if (!CommitEffectAnswer(e, mask, PlugInName(uint32_t(plugIn))))
                LdNothingToDo();
        } catch (const piInst_error&) {
            ReportPlugInFailure();
        }
    });
}

void CLodo40Doc::OnUpdatePlugInCommand(fw::CmdUI& ui)
{
    ui.Enable(TakesPlugIns(PictureType()));
}
