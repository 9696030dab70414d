/*
 * Wraps a POSIX descriptor as a File, in one of three modes fixed when it is constructed. Read
 * mode goes through a 64 KiB buffer and keeps its position in bufferStart_ and bufferAt_, reading
 * with pread so the descriptor's offset is never moved. The write modes use the descriptor's own
 * position. For kSafeSave the descriptor comes from a platform::AtomicWriter: Commit lets the
 * writer finish the save, while Close, also run by the destructor, drops it. Errors are thrown as
 * FileException carrying the errno.
 */
#include "framework/DiskFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "framework/Exception.h"
#include "platform/AtomicWriter.h"

namespace fw {

DiskFile::DiskFile(const std::string& path, Mode mode) : path_(path), mode_(mode)
{
    // An empty path is refused before any system call is made.
    if (path.empty())
        throw FileException(FileException::badPath, path);
    switch (mode) {
    case kRead:
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        break;
    case kCreateWrite:
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        break;
    case kSafeSave: {
        int error = 0;
        // The writer reports failure through error rather than by throwing; it is dropped before
        // the exception is raised.
        save_ = std::make_unique<platform::AtomicWriter>(path, &error);
        if (error) {
            save_.reset();
            FileException::ThrowErrno(error, path);
        }
        // The descriptor stays owned by the writer; Close never closes it directly.
        fd_ = save_->Fd();
        break;
    }
    }
    if (fd_ < 0)
        FileException::ThrowErrno(errno, path);
    if (mode == kRead) {
        struct stat st {};
        // open succeeds on a directory in read-only mode, so a directory is caught here and
        // reported as access denied.
        if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd_);
            fd_ = -1;
            throw FileException(FileException::accessDenied, path, EISDIR);
        }
        // The length is taken once; in read mode GetLength returns this value even if the file
        // grows later.
        length_ = static_cast<uint64_t>(st.st_size);
    }
}

DiskFile::~DiskFile()
{
    Close();
}

size_t DiskFile::Read(void* buffer, size_t count)
{
    // Only read mode uses the buffer; the other modes read at the descriptor's own position.
    return mode_ == kRead ? ReadBuffered(buffer, count) : ReadAt(-1, buffer, count);
}

size_t DiskFile::ReadBuffered(void* buffer, size_t count)
{
    auto* to = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        if (bufferAt_ == bufferLength_) {
            const uint64_t at = bufferStart_ + bufferAt_;
            // What fills a buffer or more goes straight to the caller.
            if (count - done >= kReadBufferSize) {
                // With an empty buffer and 100 KiB wanted, a single ReadAt fills the caller's
                // memory directly, and the buffer stays empty at the new position.
                const size_t got = ReadAt(int64_t(at), to + done, count - done);
                bufferStart_ = at + got;
                bufferAt_ = bufferLength_ = 0;
                return done + got;
            }
            buffer_.resize(kReadBufferSize);
            bufferStart_ = at;
            bufferAt_ = 0;
            bufferLength_ = ReadAt(int64_t(at), buffer_.data(), buffer_.size());
            // At end of file the loop stops, and fewer bytes than asked are returned.
            if (bufferLength_ == 0)
                break;
        }
        const size_t n = std::min(count - done, bufferLength_ - bufferAt_);
        std::memcpy(to + done, buffer_.data() + bufferAt_, n);
        bufferAt_ += n;
        done += n;
    }
    return done;
}

size_t DiskFile::ReadAt(int64_t offset, void* buffer, size_t count)
{
    size_t done = 0;
    while (done < count) {
        char* to = static_cast<char*>(buffer) + done;
        // pread leaves the descriptor's offset untouched, so in read mode the position lives only
        // in the buffer fields.
        const ssize_t n = offset < 0 ? ::read(fd_, to, count - done)
                                     : ::pread(fd_, to, count - done, static_cast<off_t>(offset + int64_t(done)));
        // Interrupted calls are retried, and short reads continue until count bytes or end of
        // file.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            FileException::ThrowErrno(errno, path_);
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

void DiskFile::Write(const void* buffer, size_t count)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            FileException::ThrowErrno(errno, path_);
        // write may accept fewer bytes than given; the loop resumes where it stopped.
        done += static_cast<size_t>(n);
    }
}

uint64_t DiskFile::GetLength() const
{
    if (mode_ == kRead)
        return length_;
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        FileException::ThrowErrno(errno, path_);
    return static_cast<uint64_t>(st.st_size);
}

uint64_t DiskFile::GetPosition() const
{
    if (mode_ == kRead)
        return bufferStart_ + bufferAt_;
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0)
        FileException::ThrowErrno(errno, path_);
    return static_cast<uint64_t>(at);
}

void DiskFile::Seek(uint64_t position)
{
    if (mode_ == kRead) {
        if (position > static_cast<uint64_t>(std::numeric_limits<off_t>::max()))
            FileException::ThrowErrno(EINVAL, path_);
        // Within the bytes buffered the buffer serves; elsewhere the next
        // read fills it from there.
        if (position >= bufferStart_ && position - bufferStart_ <= bufferLength_) {
            // Seeking to exactly the end of the buffer is allowed by the <=, and the next read
            // then refills from there.
            bufferAt_ = static_cast<size_t>(position - bufferStart_);
        } else {
            bufferStart_ = position;
            bufferAt_ = bufferLength_ = 0;
        }
        return;
    }
    if (::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0)
        FileException::ThrowErrno(errno, path_);
}

void DiskFile::Flush()
{
    // fsync failing with EINVAL is not treated as an error.
    if (mode_ != kRead && ::fsync(fd_) != 0 && errno != EINVAL)
        FileException::ThrowErrno(errno, path_);
}

void DiskFile::Commit()
{
    if (fd_ < 0)
        return;
    if (mode_ == kSafeSave) {
        // Flushed, given what the file it replaces grants, and put in its
        // place as a picture's save is.
        fd_ = -1;
        const int error = save_->Finish();
        save_.reset();
        if (error)
            FileException::ThrowErrno(error, path_);
        return;
    }
    Flush();
    // std::exchange clears fd_ before close, so the destructor never closes the descriptor again,
    // even when close fails.
    if (::close(std::exchange(fd_, -1)) != 0)
        FileException::ThrowErrno(errno, path_);
}

void DiskFile::Close()
{
    if (save_)
        save_.reset();  // the temporary file goes with it
    else if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

}  // namespace fw
