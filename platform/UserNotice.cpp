#include "platform/UserNotice.h"

#include "platform/ProgramLocation.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace platform {

namespace {

std::mutex noticeLock;
NoticeHandler installed;
std::set<std::string> told;

} // namespace

NoticeHandler SetNoticeHandler(NoticeHandler handler)
{
    std::lock_guard<std::mutex> lock(noticeLock);
    std::swap(installed, handler);
    return handler;
}

void NoticeToUser(const std::string& subject, const std::string& text)
{
    NoticeHandler handler;
    {
        std::lock_guard<std::mutex> lock(noticeLock);
        if (!told.insert(subject).second)
            return;
        handler = installed;
    }
    std::fprintf(stderr, "%s: %s\n", ProgramLocation::ProgramName().c_str(), text.c_str());
    std::fflush(stderr);
    if (handler)
        handler(text);
}

} // namespace platform
