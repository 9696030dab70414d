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

// The notices of this thread's gathering, as (subject, text); none while no
// gathering lives.
thread_local std::vector<std::pair<std::string, std::string>>* gathered = nullptr;

// At most so many notices are shown in one; the rest are counted.
constexpr size_t kShownInOne = 5;

// Tells the texts of those notices whose subjects were not told before.
void Tell(const std::vector<std::pair<std::string, std::string>>& notices)
{
    NoticeHandler handler;
    std::vector<std::string> texts;
    {
        std::lock_guard<std::mutex> lock(noticeLock);
        for (const auto& [subject, text] : notices)
            if (told.insert(subject).second)
                texts.push_back(text);
        handler = installed;
    }
    if (texts.empty())
        return;
    std::string shown;
    for (size_t i = 0; i < texts.size(); ++i) {
        std::fprintf(stderr, "%s: %s\n", ProgramLocation::ProgramName().c_str(), texts[i].c_str());
        if (i < kShownInOne)
            shown.append(i > 0 ? "\n\n" : "").append(texts[i]);
    }
    std::fflush(stderr);
    if (texts.size() > kShownInOne)
        shown.append("\n\nAnd ").append(std::to_string(texts.size() - kShownInOne)).append(" more.");
    if (handler)
        handler(shown);
}

} // namespace

NoticeHandler SetNoticeHandler(NoticeHandler handler)
{
    std::lock_guard<std::mutex> lock(noticeLock);
    std::swap(installed, handler);
    return handler;
}

void NoticeToUser(const std::string& subject, const std::string& text)
{
    if (gathered)
        gathered->emplace_back(subject, text);
    else
        Tell({{subject, text}});
}

NoticeGathering::NoticeGathering() : outermost_(!gathered)
{
    if (outermost_)
        gathered = &notices_;
}

NoticeGathering::~NoticeGathering()
{
    if (!outermost_)
        return;
    gathered = nullptr;
    Tell(notices_);
}

} // namespace platform
