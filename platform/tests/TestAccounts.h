// Throwaway users and groups for the tests that need several (root only):
// a process forked for one of them sees them in a private copy of
// /etc/passwd and /etc/group (a mount namespace of its own), so that what
// asks the user database who is in which group knows them, and the
// machine's own files are never changed.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct TestAccount {
    const char* name;
    uid_t uid;
    gid_t gid;                  // the primary group
    std::vector<gid_t> groups;  // the others
};

// Two users of one primary group, a and b, a also in the group "priv"; c
// in priv, of a primary group of its own; d of the first primary group
// only, e of c's only.
namespace accounts {
inline constexpr gid_t kUsers = 46100, kPriv = 46101, kOther = 46102;
inline const TestAccount kA{"qn-a", 46201, kUsers, {kPriv}};
inline const TestAccount kB{"qn-b", 46202, kUsers, {}};
inline const TestAccount kC{"qn-c", 46203, kOther, {kPriv}};
inline const TestAccount kD{"qn-d", 46204, kUsers, {}};
inline const TestAccount kE{"qn-e", 46205, kOther, {}};
} // namespace accounts

namespace testaccounts_detail {

inline bool BindText(const std::string& text, const char* over)
{
    char path[] = "/tmp/qn-accounts-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return false;
    const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
    close(fd);
    chmod(path, 0644);
    const bool bound = written && mount(path, over, nullptr, MS_BIND, nullptr) == 0;
    unlink(path);  // the mount keeps it
    return bound;
}

inline std::string ReadText(const char* path)
{
    std::string text;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    char buffer[4096];
    for (ssize_t got; fd >= 0 && (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(got));
    if (fd >= 0)
        close(fd);
    if (!text.empty() && text.back() != '\n')
        text.push_back('\n');
    return text;
}

} // namespace testaccounts_detail

// In a process forked to act as who (and running as root): the throwaway
// users and groups made known, then who's groups and user taken (the real
// user stays root, as the other tests' seteuid leaves it). False when this
// machine cannot (not root, no mount namespaces).
inline bool BecomeTestAccount(const TestAccount& who)
{
    using namespace accounts;
    if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    std::string passwd = testaccounts_detail::ReadText("/etc/passwd");
    std::string group = testaccounts_detail::ReadText("/etc/group");
    std::string users, priv;
    for (const TestAccount* account : {&kA, &kB, &kC, &kD, &kE}) {
        passwd += std::string(account->name) + ":x:" + std::to_string(account->uid) + ":" +
                  std::to_string(account->gid) + "::/:/bin/false\n";
        for (const gid_t extra : account->groups)
            if (extra == kPriv)
                priv.append(priv.empty() ? "" : ",").append(account->name);
    }
    group += "qn-users:x:" + std::to_string(kUsers) + ":\nqn-priv:x:" + std::to_string(kPriv) + ":" + priv +
             "\nqn-other:x:" + std::to_string(kOther) + ":\n";
    if (!testaccounts_detail::BindText(passwd, "/etc/passwd") || !testaccounts_detail::BindText(group, "/etc/group"))
        return false;
    std::vector<gid_t> groups{who.gid};
    groups.insert(groups.end(), who.groups.begin(), who.groups.end());
    return setgroups(groups.size(), groups.data()) == 0 && setegid(who.gid) == 0 && seteuid(who.uid) == 0;
}

// Whether this machine can run such tests: root, and a mount namespace.
inline bool TestAccountsCanBeMade()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(BecomeTestAccount(accounts::kB) ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
