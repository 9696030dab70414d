// The album file a document was opened from, kept open once it is read so
// that its records fetch their thumbnails from it when they are first shown:
// opening an album reads the records' texts, not the 15000 bytes of every
// thumbnail. Our own saves put a new file in the old one's place and leave
// this one as it was; a file changed where it lies gives no thumbnails.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "album/doc/AlbumThumbnail.h"
#include "framework/DiskFile.h"

class AlbumThumbnailFile {
public:
    // Shares the open file handle; null when it cannot be had.
    static std::shared_ptr<const AlbumThumbnailFile> Of(int handle);
    ~AlbumThumbnailFile();
    AlbumThumbnailFile(const AlbumThumbnailFile&) = delete;
    AlbumThumbnailFile& operator=(const AlbumThumbnailFile&) = delete;

    // The block stored at offset; false when the file no longer is the one
    // that was read (its size or time changed) or ends before the block.
    bool Read(uint64_t offset, AlbumThumbnailBlock& block) const;

private:
    AlbumThumbnailFile(int fd, int64_t size, int64_t seconds, int64_t nanoseconds);
    bool Unchanged() const;

    int fd_;
    int64_t size_;
    int64_t seconds_;
    int64_t nanoseconds_;
};

// The file an album is opened from: read as any disk file, and handing its
// records a way to fetch their thumbnails later.
class AlbumDiskFile : public fw::DiskFile {
public:
    explicit AlbumDiskFile(const std::string& path);
    const std::shared_ptr<const AlbumThumbnailFile>& Thumbnails() const { return thumbnails_; }

private:
    std::shared_ptr<const AlbumThumbnailFile> thumbnails_;
};
