/*
 * Opens a path read-only as a regular file and keeps its descriptor and size, and reads a
 * descriptor's bytes from offset zero into a vector. OpenFile closes the descriptor on each
 * failure after opening, and again in its destructor.
 */
#include "imexp/InputFile.h"

#include "imexp/Fail.h"

#include "platform/NulInName.h"
#include "platform/SystemError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace imexp {

OpenFile::OpenFile(const std::string& path)
{
    if (platform::HoldsNul(path))
        Fail(platform::kNulInName);
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Fail(platform::ErrnoText(errno));
    struct stat info;
    if (fstat(fd, &info) != 0) {
        // errno is saved first because close may overwrite it.
        const int error = errno;
        close(fd);
        Fail(platform::ErrnoText(error));
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        Fail("not a file");
    }
    size = uint64_t(info.st_size);
}

OpenFile::~OpenFile() { close(fd); }

std::vector<uint8_t> ReadWholeFile(int fd, uint64_t size)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    size_t got = 0;
    while (got < bytes.size()) {
        // pread at offset got leaves the descriptor's own file position untouched.
        const ssize_t n = pread(fd, bytes.data() + got, bytes.size() - got, off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Fail(platform::ErrnoText(errno));
        // Zero means end of file: a file that shrank yields fewer bytes, and the vector is trimmed
        // to what came.
        if (n == 0)
            break;
        got += size_t(n);
    }
    bytes.resize(got);
    return bytes;
}

} // namespace imexp
