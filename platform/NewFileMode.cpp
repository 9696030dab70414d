#include "platform/NewFileMode.h"

#include "platform/AccessList.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

namespace platform {

namespace {

// The umask as the kernel reports it ("Umask:\t0022"); -1 where it does not.
int UmaskFromStatus()
{
    FILE* status = std::fopen("/proc/self/status", "re");
    if (!status)
        return -1;
    int mask = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "Umask:", 6) == 0) {
            unsigned value = 0;
            if (std::sscanf(line + 6, "%o", &value) == 1)
                mask = int(value & 0777);
            break;
        }
    std::fclose(status);
    return mask;
}

} // namespace

mode_t NewFileMode()
{
    int mask = UmaskFromStatus();
    if (mask < 0) {
        // No /proc: the umask can only be read by setting it. Threads of
        // this library that ask meet here in turn.
        static std::mutex reading;
        const std::lock_guard<std::mutex> lock(reading);
        const mode_t old = umask(077);
        umask(old);
        mask = int(old);
    }
    return mode_t(0666 & ~mask);
}

mode_t NewFileMode(const std::string& folder)
{
    return ModeFromDefaultList(folder, 0666).value_or(NewFileMode());
}

} // namespace platform
