/*
 * Starts a program detached, answering whether fw::StartDetached succeeded.
 */
#include "album/app/ProgramLauncher.h"

#include "framework/DetachedProcess.h"

bool DetachedLauncher::Start(const std::string& program, const std::vector<std::string>& args)
{
    return fw::StartDetached(program, args);
}
