/*
 * Reads and writes one record, and lets its thumbnail stay in the album file until first wanted.
 * Loading through an AlbumDiskFile that has a thumbnail handle notes the block's offset and skips
 * it; Thumbnail reads it later through that handle and keeps it, or marks it lost. Any other
 * archive reads the block in place. Saving writes the block got from Thumbnail, so one not yet
 * read is fetched then.
 */
#include "album/doc/OvalbumRec.h"

#include "album/doc/AlbumFileTimes.h"
#include "album/doc/AlbumThumbnailFile.h"
#include "framework/Archive.h"

FW_IMPLEMENT_SERIAL(COvalbumRec, fw::Object, 0)

COvalbumRec::COvalbumRec() = default;

void COvalbumRec::Serialize(fw::Archive& ar)
{
    if (ar.IsStoring()) {
        const AlbumThumbnailBlock* block = Thumbnail();
        ar << path << group << subgroup << alias << comments;
        // A thumbnail that cannot be had is stored as none, so the written file never announces a
        // block it does not hold.
        ar << int32_t(block ? hasThumbnail : 0) << creationTime << modificationTime;
        if (block)
            ar.Write(block->data(), block->size());
        return;
    }
    ar >> path >> group >> subgroup >> alias >> comments;
    ar >> hasThumbnail >> creationTime >> modificationTime;
    // State from an earlier load or set is dropped, so the record reflects only what this read
    // finds.
    thumbnail_.reset();
    thumbnailFile_.reset();
    thumbnailLost_ = false;
    if (!hasThumbnail)
        return;
    fw::File& file = *ar.GetFile();
    const auto* album = dynamic_cast<const AlbumDiskFile*>(&file);
    if (album && album->Thumbnails()) {
        // Left in the file until it is shown; the file must hold it all.
        ar.RequireStored(kThumbnailBytes);
        thumbnailOffset_ = file.GetPosition();
        thumbnailFile_ = album->Thumbnails();
        // Skipping the block leaves the archive where reading it in place would have.
        file.Seek(thumbnailOffset_ + kThumbnailBytes);
        return;
    }
    thumbnail_ = std::make_unique<AlbumThumbnailBlock>();
    ar.ReadExact(thumbnail_->data(), thumbnail_->size());
}

const AlbumThumbnailBlock* COvalbumRec::Thumbnail() const
{
    if (!hasThumbnail || thumbnailLost_)
        return nullptr;
    if (!thumbnail_) {
        // A block never filled in is all zeros, as a new record's is.
        auto block = std::make_unique<AlbumThumbnailBlock>();
        // With no file to fetch from, the zero block stands as the thumbnail; the handle is
        // dropped after one attempt, so a failed fetch is never retried.
        const bool fetched = !thumbnailFile_ || thumbnailFile_->Read(thumbnailOffset_, *block);
        thumbnailFile_.reset();
        if (!fetched) {
            thumbnailLost_ = true;
            return nullptr;
        }
        thumbnail_ = std::move(block);
    }
    return thumbnail_.get();
}

void COvalbumRec::SetThumbnailBlock(const AlbumThumbnailBlock& block)
{
    thumbnailFile_.reset();
    thumbnailLost_ = false;
    thumbnail_ = std::make_unique<AlbumThumbnailBlock>(block);
    hasThumbnail = 1;
}

COvalbumRec::FileState COvalbumRec::GetFileState() const
{
    const auto times = ReadAlbumFileTimes(path);
    if (!times)
        return fileMissing;
    // Only the modification time decides; the creation time is not compared.
    return times->modification != modificationTime ? fileChanged : fileUnchanged;
}

bool COvalbumRec::ReadFileTimes()
{
    const auto times = ReadAlbumFileTimes(path);
    if (!times)
        return false;
    creationTime = times->creation;
    modificationTime = times->modification;
    return true;
}

bool COvalbumRec::SetThumbnail(const WA& picture)
{
    AlbumThumbnailBlock block;
    if (!MakeAlbumThumbnail(picture, block))
        return false;
    SetThumbnailBlock(block);
    return true;
}
