#include "platform/SaverName.h"

#include <cerrno>
#include <climits>
#include <csignal>

namespace platform {

SaverName ParseSaverName(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix))
        return {0, {}};
    size_t at = prefix.size();
    pid_t pid = 0;
    for (; at < name.size() && name[at] >= '0' && name[at] <= '9'; ++at) {
        if (pid > (INT_MAX - 9) / 10)
            return {0, {}};
        pid = pid * 10 + (name[at] - '0');
    }
    if (at == prefix.size() || at == name.size())
        return {0, {}};
    return {pid, name.substr(at)};
}

bool SaverIsGone(pid_t pid) { return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH; }

} // namespace platform
