#include "platform/SaverName.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace platform {

namespace {

// Reads digits at name[*at] on; false when there are none or too many.
template <class Number>
bool ReadNumber(std::string_view name, size_t* at, Number max, Number* value)
{
    const size_t first = *at;
    *value = 0;
    for (; *at < name.size() && name[*at] >= '0' && name[*at] <= '9'; ++*at) {
        if (*value > (max - 9) / 10)
            return false;
        *value = *value * 10 + Number(name[*at] - '0');
    }
    return *at > first;
}

// When process pid started, in clock ticks after boot, as /proc tells
// (field 22 of its stat line, counted after the name in parentheses, which
// may hold spaces); 0 when it cannot be read.
uint64_t StartOf(const std::string& pid)
{
    std::ifstream in("/proc/" + pid + "/stat");
    const std::string line{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    size_t at = line.rfind(')');
    if (at == std::string::npos)
        return 0;
    for (int field = 2; field < 22 && at != std::string::npos; ++field)
        at = line.find(' ', at + 1);
    if (at == std::string::npos)
        return 0;
    ++at;
    uint64_t started = 0;
    return ReadNumber(std::string_view(line), &at, UINT64_MAX, &started) ? started : 0;
}

// True when /proc shows the processes under the ids this process sees (it
// was mounted in this process's pid namespace, not an outer one).
bool ProcSeesOurIds()
{
    char self[32];
    const ssize_t length = readlink("/proc/self", self, sizeof self);
    return length > 0 && std::string_view(self, size_t(length)) == std::to_string(getpid());
}

} // namespace

SaverName ParseSaverName(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix))
        return {0, 0, {}};
    size_t at = prefix.size();
    pid_t pid = 0;
    if (!ReadNumber(name, &at, pid_t(INT_MAX), &pid))
        return {0, 0, {}};
    uint64_t started = 0;
    if (size_t after = at + 1; at < name.size() && name[at] == '-' && ReadNumber(name, &after, UINT64_MAX, &started))
        at = after;
    if (at == name.size())
        return {0, 0, {}};
    return {pid, started, name.substr(at)};
}

std::string SaverTag()
{
    const std::string pid = std::to_string(getpid());
    const uint64_t started = StartOf("self");
    return started ? pid + "-" + std::to_string(started) : pid;
}

bool SaverIsGone(const SaverName& saver)
{
    if (saver.pid <= 0)
        return false;
    if (saver.pid == getpid())
        return saver.started != 0 && saver.started != StartOf("self");
    if (kill(saver.pid, 0) != 0 && errno == ESRCH)
        return true;
    // Another process has the id: the saver's own only if it started then.
    if (saver.started == 0 || !ProcSeesOurIds())
        return false;
    const uint64_t started = StartOf(std::to_string(saver.pid));
    return started != 0 && started != saver.started;
}

} // namespace platform
