// A file on disk. Files opened for writing with kSafeSave are saved as a
// picture is (platform::AtomicWriter): written under a temporary name beside
// the target (the file a symbolic link names) and put in its place only at
// Commit(), so a failed write never leaves a half-written file over a good
// one; the target keeps its other links, its owner and all it grants. A file
// opened for reading is read through a buffer: archives read it field by
// field, and a system call for each field made opening a large album slow.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/File.h"

namespace platform {
class AtomicWriter;
}

namespace fw {

class DiskFile : public File {
public:
    enum Mode {
        kRead,          // existing file, read only
        kCreateWrite,   // created or truncated, write only
        kSafeSave,      // written beside the target, put in its place by Commit()
    };

    DiskFile(const std::string& path, Mode mode);
    ~DiskFile() override;

    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    uint64_t GetLength() const override;
    uint64_t GetPosition() const override;
    void Seek(uint64_t position) override;
    void Flush() override;
    std::string GetFilePath() const override { return path_; }
    // The open file's descriptor, for callers that keep the file open
    // beyond this object (they duplicate it).
    int GetHandle() const { return fd_; }

    // Finishes the file: flushes and closes it, and for kSafeSave puts the
    // temporary file in the target's place. Without Commit a safe save is
    // discarded.
    void Commit();

    // Bytes taken from the disk at a time when reading.
    static constexpr size_t kReadBufferSize = 64 * 1024;

private:
    void Close();
    size_t ReadBuffered(void* buffer, size_t count);
    // Reads count bytes, or as many as the file still holds, at the offset
    // (at the file's own position when it is negative).
    size_t ReadAt(int64_t offset, void* buffer, size_t count);

    std::string path_;
    Mode mode_;
    int fd_ = -1;
    std::unique_ptr<platform::AtomicWriter> save_;  // kSafeSave: holds fd_
    // Reading: the length taken when the file was opened, and the bytes of
    // the file from bufferStart_ on; the position is bufferStart_ + bufferAt_.
    uint64_t length_ = 0;
    std::vector<uint8_t> buffer_;
    uint64_t bufferStart_ = 0;
    size_t bufferLength_ = 0;
    size_t bufferAt_ = 0;
};

}  // namespace fw
