/*
 * Carries out the bar requests for the main frame's two bars. ShowTask picks the target bar, sets
 * its buttons and fills it with a tool panel or with task entries. SwitchTask records the current
 * task and passes it to the tool bar's SetTask.
 */
#include "editor/bars/LdBarRouter.h"

#include <algorithm>

#include "editor/bars/LdBarLogic.h"

bool CLdBarRouter::IsStage(const std::string& name)
{
    static const char* const stages[] = {"Start", "Easy", "Retouch", "Artwork", "Finish"};
    return std::any_of(std::begin(stages), std::end(stages), [&](const char* s) { return name == s; });
}

void CLdBarRouter::ShowTask(CLdBarLogic* from, const std::string& name, const std::vector<std::string>& entries,
                            int sequence)
{
    const bool tool = isToolName_(name);
    // Previous and Next show only when the entries are tasks: an empty list, or one with a tool
    // first, hides them.
    const bool nav = !(entries.empty() || isToolName_(entries.front()));
    // A non-empty name always goes to the tool bar; an empty name goes to the task bar only when
    // no bar asked, and otherwise nothing is shown.
    CLdBarLogic* target = !name.empty() ? toolBar : (from ? nullptr : taskBar);
    if (!target)
        return;
    target->SetButtons(tool, tool, 0, nav);
    if (tool) {
        target->ShowTool(name, 0);
        return;
    }
    target->FillTask(name, entries, sequence);
    // Only a non-sequence task is marked on the task bar; a sequence step leaves the selection
    // alone.
    if (!sequence && taskBar)
        taskBar->SelectByName(name);
}

void CLdBarRouter::SwitchTask(CLdBarLogic*, const std::string& name)
{
    // Choosing the stage that is already current neither records it again nor reaches the tool
    // bar; any other name, even a repeat, does.
    if (name == current_ && IsStage(name))
        return;
    current_ = name;
    if (toolBar)
        toolBar->SetTask(name);
}
