// What the benchmarks that start a real program share: a private X server
// (Xvfb on a display it picks itself), the program started on it with
// settings and sockets of its own, timed from its start until its test
// report (TELVY12_TEST_REPORT) holds a line, and its resident memory read
// once it has gone quiet.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class XServer {
public:
    // Starts Xvfb; Display() is empty when it could not be started.
    XServer()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const std::string fd = std::to_string(fds[1]);
        const char* args[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                              nullptr};
        const bool started = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(args), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        pollfd wait{fds[0], POLLIN, 0};
        char number[16] = {};
        if (started && poll(&wait, 1, 20000) == 1 && read(fds[0], number, sizeof number - 1) > 0)
            display_ = std::string(":").append(number, std::strcspn(number, "\n"));
        close(fds[0]);
    }
    ~XServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

// A field of /proc/<pid>/status in kilobytes ("VmRSS", "VmHWM"), 0 if absent.
inline long ProcStatusKb(pid_t pid, const char* field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            return std::atol(line.c_str() + prefix.size());
    return 0;
}

// The user and system time of a process so far, in clock ticks.
inline long long ProcCpuTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are 14 and 15.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14)
            utime = std::atoll(field.c_str());
        if (i == 15)
            stime = std::atoll(field.c_str());
    }
    return utime + stime;
}

struct ReportedRun {
    bool ok = false;
    double ms = 0;        // from the start until the line was reported
    long residentKb = 0;  // once quiet, when asked for
    long peakKb = 0;      // the largest resident memory until then
};

// Starts argv with the environment entries env added ("NAME=value"), waits
// until the file report holds a line that starts with until, and ends the
// program. With settle, it is first left until it goes quiet (no CPU time
// for half a second) and its resident memory is read.
inline ReportedRun RunUntilReported(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                                    const std::string& report, const std::string& until, bool settle)
{
    ReportedRun run;
    std::remove(report.c_str());
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The entries given replace those of the same name.
    const auto replaced = [&](const char* entry) {
        for (const std::string& e : env)
            if (std::strncmp(entry, e.c_str(), e.find('=') + 1) == 0)
                return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!replaced(*e))
            envp.push_back(*e);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) {
        std::fprintf(stderr, "failed to start: %s\n", argv[0].c_str());
        return run;
    }
    const auto reported = [&] {
        std::ifstream in(report);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(until, 0) == 0)
                return true;
        return false;
    };
    for (;;) {
        if (reported()) {
            run.ok = true;
            run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before it reported \"%s\"\n", argv[0].c_str(), until.c_str());
            return run;
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::minutes(3))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (run.ok && settle) {
        long long last = ProcCpuTicks(pid);
        for (int quiet = 0; quiet < 5;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const long long now = ProcCpuTicks(pid);
            quiet = now == last ? quiet + 1 : 0;
            last = now;
        }
        run.residentKb = ProcStatusKb(pid, "VmRSS");
    }
    run.peakKb = ProcStatusKb(pid, "VmHWM");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!run.ok)
        std::fprintf(stderr, "%s did not report \"%s\"\n", argv[0].c_str(), until.c_str());
    return run;
}
