// Saves run in child processes for the tests of writes in place: as another
// user, killed at a step of the write, and backups planted as anyone could.
#pragma once

#include "platform/AtomicFile.h"
#include "platform/BackupRecord.h"
#include "platform/InPlaceWrite.h"

#include "base/QnExcept.h"

#include "TestAccounts.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Who a child process acts as: this process's user, another user id (its
// effective user alone), or a throwaway account.
struct Who {
    Who() = default;
    Who(uid_t id) : uid(id) {}
    Who(const TestAccount& who) : account(&who) {}
    bool Become() const
    {
        return account ? BecomeTestAccount(*account) : uid == uid_t(-1) || seteuid(uid) == 0;
    }
    uid_t uid = uid_t(-1);
    const TestAccount* account = nullptr;
};

namespace inplacesaves_detail {
inline platform::InPlaceWrite::Step killStep;
inline int killCount = 0;  // occurrences of killStep left before the kill
inline off_t sizeLimit = 0;
inline void LimitSize()
{
    const rlimit size{rlim_t(sizeLimit), rlim_t(sizeLimit)};
    setrlimit(RLIMIT_FSIZE, &size);
}
} // namespace inplacesaves_detail

// Runs work in a child process (as who), killed at the count-th time it
// reaches step.
inline void KillAt(platform::InPlaceWrite::Step step, int count, const std::function<void()>& work, Who who = {})
{
    using namespace inplacesaves_detail;
    const pid_t child = fork();
    if (child == 0) {
        if (!who.Become())
            _exit(2);
        killStep = step;
        killCount = count;
        platform::InPlaceWrite::SetStepHook([](platform::InPlaceWrite::Step reached) {
            if (reached == killStep && --killCount == 0)
                raise(SIGKILL);
        });
        work();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the work did not reach the step";
}

// Runs work in a child process whose files may grow to limit bytes at most
// (from the time it reaches step, or from its start): a write past that
// ends at the limit, and the next one gets the signal that ends the
// process. The signal that ended it; 0 when none did.
inline int CutByTheSizeLimit(off_t limit, std::optional<platform::InPlaceWrite::Step> step,
                             const std::function<void()>& work)
{
    using namespace inplacesaves_detail;
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        sizeLimit = limit;
        if (step) {
            killStep = *step;
            platform::InPlaceWrite::SetStepHook([](platform::InPlaceWrite::Step reached) {
                if (reached == killStep)
                    LimitSize();
            });
        } else {
            LimitSize();
        }
        work();
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// Runs work in a child process as who; its exit code, -1 when it did not
// end by itself.
inline int AsUser(Who who, const std::function<int()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        if (!who.Become())
            _exit(126);
        _exit(work());
    }
    int status = 0;
    if (child <= 0 || waitpid(child, &status, 0) != child)
        return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Saves a small picture at path as who: 0, or 1 when the save failed.
inline int SaveAs(Who who, const std::string& path)
{
    return AsUser(who, [&] {
        try {
            platform::AtomicFile::Replace(path, std::string_view("x"));
            return 0;
        } catch (const QnExcept&) {
            return 1;
        }
    });
}

// Cuts a write of content into path short (as who), after its first piece:
// path is left half new, its old content in a backup.
inline void TearWrite(const std::string& path, const std::string& content, Who who = {})
{
    KillAt(platform::InPlaceWrite::Step::ContentPartlyWritten, 1,
           [&] { platform::AtomicFile::Replace(path, content); }, who);
}

// A file that has all a backup has, but whose old content is planted: its
// record says that the file at target is as a write left it.
inline void WritePlantedBackup(const std::string& path, const std::string& target, const std::string& planted)
{
    const std::string now = TestFolder::Read(target);
    platform::ContentHash hash;
    hash.Add(reinterpret_cast<const uint8_t*>(now.data()), now.size());
    platform::BackupRecord record;
    record.oldSize = planted.size();
    record.from = record.to = {now.size(), now.size(), hash.Value()};
    TestFolder::Write(path, std::string(platform::kBackupContentAt, '\0') + planted);
    const int fd = open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(platform::WriteBackupRecord(fd, record), 0);
    close(fd);
}

inline size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
