/*
 * Lets an album's records read their thumbnail blocks after the album is loaded. It reads from a
 * private duplicate of the file's descriptor, stamped with the size and modification time the file
 * had when it was duplicated. Of makes the duplicate, Read checks the stamp before each read, and
 * AlbumDiskFile makes one from its own handle as it opens.
 */
#include "album/doc/AlbumThumbnailFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::shared_ptr<const AlbumThumbnailFile> AlbumThumbnailFile::Of(int handle)
{
    // The duplicate is independent of the disk file's handle, so it stays open until the last
    // record holding it lets go.
    const int fd = ::fcntl(handle, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<const AlbumThumbnailFile>(
        new AlbumThumbnailFile(fd, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec));
}

AlbumThumbnailFile::AlbumThumbnailFile(int fd, int64_t size, int64_t seconds, int64_t nanoseconds)
    : fd_(fd), size_(size), seconds_(seconds), nanoseconds_(nanoseconds)
{
}

AlbumThumbnailFile::~AlbumThumbnailFile()
{
    ::close(fd_);
}

bool AlbumThumbnailFile::Unchanged() const
{
    struct stat st {};
    return ::fstat(fd_, &st) == 0 && st.st_size == size_ && st.st_mtim.tv_sec == seconds_ &&
           st.st_mtim.tv_nsec == nanoseconds_;
}

bool AlbumThumbnailFile::Read(uint64_t offset, AlbumThumbnailBlock& block) const
{
    if (!Unchanged())
        return false;
    size_t done = 0;
    while (done < block.size()) {
        // pread leaves the shared file offset alone; a short read continues where it stopped, and
        // a read of 0 bytes means the file ends inside the block.
        const ssize_t n = ::pread(fd_, block.data() + done, block.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

AlbumDiskFile::AlbumDiskFile(const std::string& path)
    : fw::DiskFile(path, kRead), thumbnails_(AlbumThumbnailFile::Of(GetHandle()))
{
}
