/*
 * Positional reads and writes that resume after EINTR and short counts, a copy of a range built on
 * them through one kCopyPiece buffer, a rename that never replaces, and a folder fsync.
 */
#include "platform/FileCopy.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace platform {

int ReadAt(int fd, uint8_t* data, size_t size, uint64_t at, size_t* got)
{
    *got = 0;
    // A zero read is the file's end, so *got comes out below size only there.
    while (*got < size) {
        const ssize_t read = pread(fd, data + *got, size - *got, off_t(at + *got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return errno;
        if (read == 0)
            break;
        *got += size_t(read);
    }
    return 0;
}

int WriteAt(int fd, const uint8_t* data, size_t size, uint64_t at)
{
    for (size_t done = 0; done < size;) {
        const ssize_t put = pwrite(fd, data + done, size - done, off_t(at + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return errno;
        done += size_t(put);
    }
    return 0;
}

int CopyRange(int in, uint64_t inAt, int out, uint64_t outAt, uint64_t length, uint64_t* copied)
{
    std::vector<uint8_t> piece(kCopyPiece);
    uint64_t done = 0;
    int error = 0;
    while (done < length) {
        size_t got = 0;
        // The last piece is cut to what remains: a length of 300000 takes 262144 bytes, then
        // 37856.
        const size_t want = length - done < piece.size() ? size_t(length - done) : piece.size();
        if ((error = ReadAt(in, piece.data(), want, inAt + done, &got)) != 0)
            break;
        if (got == 0) {
            // With kToEnd the end is the normal stop; a fixed length that the source falls short
            // of gives EIO, and *copied still tells what was written.
            error = length == kToEnd ? 0 : EIO;
            break;
        }
        if ((error = WriteAt(out, piece.data(), got, outAt + done)) != 0)
            break;
        done += got;
    }
    if (copied)
        *copied = done;
    return error;
}

int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL is taken as a file system without RENAME_NOREPLACE; link then refuses an existing to
    // with EEXIST, as the rename would.
    if (errno != EINVAL)
        return errno;
    if (link(from.c_str(), to.c_str()) != 0)
        return errno;
    unlink(from.c_str());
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
