/*
 * Builds the main frame's two dialog bars and ties them to one router, which decides where a task
 * or tool is shown, with the registry answering which names are tools. SetInterface gives the
 * router its pointers to both bars' logic, so SwitchTask and ShowTask rely on it having run. The
 * wizard commands reach the manager through its message map, and each one switches the current
 * task by a fixed name.
 */
#include "editor/frame/InterfaceManager.h"

#include "editor/frame/MainFrm.h"
#include "editor/registry/LdRegistry.h"
#include "editor/bars/LdBarIds.h"
#include "editor/bars/LdDialogBar.h"
#include "framework/ControlId.h"

FW_IMPLEMENT_DYNAMIC(CInterfaceManager, fw::CmdTarget)

CInterfaceManager::CInterfaceManager(const CLdRegistry& registry, CLdBarHost& host)
    : registry_(registry), host_(host),
      router_([this](const std::string& name) { return IsToolName(name); })
{
}

bool CInterfaceManager::SetInterface(CMainFrame* frame)
{
    frame_ = frame;
    taskBar_ = new CLdDialogBar(router_, host_, frame);
    toolBar_ = new CLdDialogBar(router_, host_, frame);
    taskBar_->setObjectName("TaskBar");
    toolBar_->setObjectName("ToolBar");
    fw::SetHelpId(taskBar_, IDH_TASK_BAR);
    fw::SetHelpId(toolBar_, IDH_TOOL_BAR);
    // The router works through each bar's logic object, not the bar widget, and both pointers are
    // set here before either bar is created.
    router_.taskBar = &taskBar_->Logic();
    router_.toolBar = &toolBar_->Logic();
    // The tool bar is created first, and if it fails the task bar's Create is never tried, so
    // false comes back before either bar is shown.
    if (!toolBar_->Create(frame, Qt::TopDockWidgetArea, ID_TOOL_BAR, kBarSize) ||
        !taskBar_->Create(frame, Qt::LeftDockWidgetArea, ID_TASK_BAR, kBarSize))
        return false;
    frame->ShowControlBar(taskBar_, true);
    frame->ShowControlBar(toolBar_, true);
    return true;
}

void CInterfaceManager::SwitchTask(const std::string& name)
{
    // The tool bar's logic is passed to the switch, which is one reason SetInterface must come
    // first.
    router_.SwitchTask(router_.toolBar, name);
}

void CInterfaceManager::ShowTask(const std::string& name, const std::vector<std::string>& entries, int sequence)
{
    // Unlike SwitchTask, this passes no bar to the router.
    router_.ShowTask(nullptr, name, entries, sequence);
}

bool CInterfaceManager::IsToolName(const std::string& name) const
{
    return registry_.IsToolName(name);
}

const fw::MessageMap* CInterfaceManager::GetMessageMap() const
{
    // The map is built once, on the first call, and chains to CmdTarget's map so that any id not
    // listed falls through to the base.
    static const fw::MessageMap map = fw::MessageMap(fw::CmdTarget::GetMessageMap())
                                          .OnCommand(ID_WIZARD_CALENDAR, &CInterfaceManager::OnWizardCalendar)
                                          .OnCommand(ID_WIZARD_WALLPAPER, &CInterfaceManager::OnWizardWallpaper)
                                          .OnCommand(ID_WIZARD_FAX, &CInterfaceManager::OnWizardFax)
                                          .OnCommand(ID_WIZARD_COPIER, &CInterfaceManager::OnWizardCopier)
                                          .OnCommand(ID_WIZARD_SCREENSAVE, &CInterfaceManager::OnWizardScreenSave)
                                          .OnCommand(ID_EDIT_SELECT, &CInterfaceManager::OnEditSelect);
    return &map;
}
