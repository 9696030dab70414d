// A program of this user that took a file's lock (FileLock) and was then
// stopped, as one suspended in its terminal: it holds the lock until it is
// killed. The child makes system calls only, so that a test with threads
// of its own (Qt's) may fork it.
#pragma once

#include "platform/FileLock.h"

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

class StoppedLockHolder {
public:
    explicit StoppedLockHolder(const std::string& path)
    {
        const std::string lockPath = platform::FileLock::LockPathOf(path);
        pid_ = fork();
        if (pid_ == 0) {
            const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0 || flock(fd, LOCK_EX) != 0)
                _exit(1);
            raise(SIGSTOP);
            _exit(0);
        }
        int status = 0;
        holds_ = pid_ > 0 && waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
    }
    ~StoppedLockHolder() { Release(); }
    StoppedLockHolder(const StoppedLockHolder&) = delete;
    StoppedLockHolder& operator=(const StoppedLockHolder&) = delete;

    // Whether it took the lock and stopped.
    bool Holds() const { return holds_; }
    // Kills it: the lock is free again.
    void Release()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        holds_ = false;
    }

private:
    pid_t pid_ = -1;
    bool holds_ = false;
};
