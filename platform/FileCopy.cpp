#include "platform/FileCopy.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

int CopyContentOver(int in, int out, const std::function<void()>& afterPiece)
{
    if (lseek(in, 0, SEEK_SET) < 0 || lseek(out, 0, SEEK_SET) < 0)
        return errno;
    char buffer[65536];
    off_t total = 0;
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(out, buffer + done, size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return errno;
            done += put;
        }
        total += got;
        if (afterPiece)
            afterPiece();
    }
    if (ftruncate(out, total) != 0 || fsync(out) != 0)
        return errno;
    return 0;
}

void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace platform
