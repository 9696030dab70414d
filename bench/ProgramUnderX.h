// What the benchmarks that start a real program share: a private X server
// (Xvfb on a display it picks itself, with a screen of the size asked for,
// kept from resetting when its last client leaves), a window manager
// (openbox) on it when asked, a session bus, the program started on it with
// settings and sockets of its own, timed from its start until its test report
// (TELVY12_TEST_REPORT) holds a line, and its resident memory read once it
// has gone quiet.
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
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A helper process started by this one, ended (SIGTERM) and reaped with the
// object that holds it.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid = 0;
};

// A server that tells where it listens in one line written to a pipe whose
// number it is given among its arguments ("{fd}" stands for it), its error
// output thrown away. The pipe stays open while the server runs: Xvfb, for
// one, writes its line in two writes and dies when the pipe is closed in
// between.
class LineServer {
public:
    explicit LineServer(std::vector<std::string> args)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pipe_.fd = fds[0];
        for (std::string& arg : args)
            if (const size_t at = arg.find("{fd}"); at != std::string::npos)
                arg.replace(at, 4, std::to_string(fds[1]));
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const bool started = posix_spawnp(&process_.pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        if (!started)
            process_.pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string text;
        char buffer[256];
        pollfd wait{fds[0], POLLIN, 0};
        while (started && text.find('\n') == std::string::npos && poll(&wait, 1, 20000) == 1) {
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            text.append(buffer, size_t(got));
        }
        if (text.find('\n') != std::string::npos)
            line_ = text.substr(0, text.find('\n'));
    }

    // Empty when the server could not be started or told nothing.
    const std::string& Line() const { return line_; }

private:
    struct PipeEnd {
        int fd = -1;
        ~PipeEnd()
        {
            if (fd >= 0)
                close(fd);
        }
    };

    PipeEnd pipe_;          // closed after the server has ended
    ChildProcess process_;
    std::string line_;
};

class XServer {
public:
    // Starts Xvfb with a screen of width x height; Display() is empty when it
    // could not be started.
    explicit XServer(int width = 1920, int height = 1080)
        // Without -noreset the server starts over whenever its last client
        // leaves (it loads its GL driver and compiles its keymap again, over
        // 100 ms of its time): on a bare server every end of a timed start
        // did so while the next start was connecting, and that start waited.
        // A user's server has other clients and never resets between starts.
        : server_({"Xvfb", "-displayfd", "{fd}", "-screen", "0",
                   std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"})
    {
        if (!server_.Line().empty())
            display_ = ":" + server_.Line();
    }

    const std::string& Display() const { return display_; }

private:
    LineServer server_;
    std::string display_;
};

// A private D-Bus session bus, as a user's desktop session has one:
// without it, the program's toolkit looks for a bus at its first window by
// starting dbus-launch (a fork of the whole program) and waits for it.
// Address() is empty when it could not be started.
class SessionBus {
public:
    SessionBus() : server_({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address={fd}"}) {}

    const std::string& Address() const { return server_.Line(); }

private:
    LineServer server_;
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

// This process's environment with the entries env ("NAME=value") added,
// replacing those of the same name; the pointers live as long as env.
inline std::vector<char*> EnvironmentWith(const std::vector<std::string>& env)
{
    std::vector<char*> envp;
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
    return envp;
}

// A window manager (openbox) on display, once it has started; its settings
// and files in folder. Running() is false when it could not be started.
class WindowManager {
public:
    WindowManager(const std::string& display, const std::string& folder)
    {
        const std::string ready = folder + "/openbox.ready";
        std::remove(ready.c_str());
        const std::vector<std::string> env{"DISPLAY=" + display, "HOME=" + folder,
                                           "XDG_CONFIG_HOME=" + folder + "/config",
                                           "XDG_CACHE_HOME=" + folder + "/cache"};
        std::vector<char*> envp = EnvironmentWith(env);
        const std::string startup = "touch " + ready;
        const char* args[] = {"openbox", "--sm-disable", "--startup", startup.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&process_.pid, "openbox", &actions, nullptr, const_cast<char**>(args), envp.data()) != 0)
            process_.pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        // It runs the startup command once it manages the screen.
        for (int waited = 0; process_.pid > 0 && waited < 20000 && !running_; waited += 10) {
            running_ = access(ready.c_str(), F_OK) == 0;
            if (!running_)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    bool Running() const { return running_; }

private:
    ChildProcess process_;
    bool running_ = false;
};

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
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp = EnvironmentWith(env);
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

// argv started on display with a settings folder and sockets of its own
// under folder (config<number>, run<number>) and the session bus at
// busAddress (empty: none), until the report file whose path it finds in
// the environment variable reportVariable holds a line that starts with
// until; settle as for RunUntilReported.
inline ReportedRun StartOnDisplay(const std::vector<std::string>& argv, const std::string& reportVariable,
                                  const std::string& display, const std::string& busAddress,
                                  const std::string& folder, int number, const std::string& until, bool settle)
{
    const std::string config = folder + "/config" + std::to_string(number);
    const std::string runtime = folder + "/run" + std::to_string(number);
    mkdir(runtime.c_str(), 0700);
    const std::string report = folder + "/report" + std::to_string(number);
    std::vector<std::string> env{"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "QN_CONFIG_HOME=" + config,
                                 "XDG_RUNTIME_DIR=" + runtime, reportVariable + "=" + report};
    if (!busAddress.empty())
        env.push_back("DBUS_SESSION_BUS_ADDRESS=" + busAddress);
    return RunUntilReported(argv, env, report, until, settle);
}
