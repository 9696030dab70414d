/*
 * Supplies one shared launcher, kept for the whole run, that starts programs detached through
 * fw::StartDetached and passes on its result and error text.
 */
#include "tasks/module/LdProgramLauncher.h"

#include "framework/DetachedProcess.h"

namespace {

class DetachedLauncher : public CLdProgramLauncher {
public:
    bool Start(const std::string& program, const std::vector<std::string>& args, std::string* error) override
    {
        return fw::StartDetached(program, args, error);
    }
};

}  // namespace

CLdProgramLauncher& CLdProgramLauncher::Detached()
{
    static DetachedLauncher launcher;
    return launcher;
}
