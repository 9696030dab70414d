// The changes of the album: adding, removing, moving, sorting and renewing
// records and editing the texts. Each takes the undo snapshot first.
#include "album/doc/OvalbumDoc.h"

#include <algorithm>

#include "album/doc/AlbumReadWA.h"
#include "drawctx/zvwa/WA.h"

namespace {

// Holds the one reference a read picture comes with.
struct PictureRef {
    // Copying is deleted so the reference is released once, when the holder leaves scope, on every
    // return path.
    explicit PictureRef(WA* p) : picture(p) {}
    ~PictureRef() { WARelease(picture); }
    PictureRef(const PictureRef&) = delete;
    PictureRef& operator=(const PictureRef&) = delete;
    WA* picture;
};

} // namespace

bool COvalbumDoc::Passes(const COvalbumRec& record, int32_t position) const
{
    // With viewOnlyFound zero every record passes without consulting the search.
    return !viewOnlyFound || search.Finds(record, position);
}

std::vector<COvalbumRec*> COvalbumDoc::GetFoundRecords() const
{
    std::vector<COvalbumRec*> found;
    // The position given to the search is the index in the whole list, not among the found ones.
    for (size_t i = 0; i < records_.size(); ++i)
        if (Passes(*records_[i], int32_t(i)))
            found.push_back(records_[i].get());
    return found;
}

COvalbumRec* COvalbumDoc::GetSelection() const
{
    // A selected record hidden by the filter is not the selection; if several carry the flag, the
    // first that passes wins.
    for (size_t i = 0; i < records_.size(); ++i)
        if (records_[i]->selected && Passes(*records_[i], int32_t(i)))
            return records_[i].get();
    return nullptr;
}

void COvalbumDoc::Select(const COvalbumRec* record)
{
    // Clears the flag on every other record; null clears it on all.
    for (const auto& r : records_)
        r->selected = r.get() == record ? 1 : 0;
}

void COvalbumDoc::EndChange()
{
    SetModifiedFlag(true);
    UpdateAllViews(nullptr);
}

COvalbumRec* COvalbumDoc::AddPictureFile(const std::string& path, bool beforeSelection, CProgress* progress)
{
    PictureRef read(ReadAlbumThumbnailSource(path, progress));
    return read.picture ? AddPicture(path, *read.picture, beforeSelection) : nullptr;
}

COvalbumRec* COvalbumDoc::InsertNewRecord(const std::string& path, const WA& picture, bool beforeSelection)
{
    auto record = std::make_unique<COvalbumRec>();
    if (!record->SetThumbnail(picture))
        return nullptr;
    record->path = path;
    record->ReadFileTimes();
    // The selection is looked up before insertion; with none that passes, the record is appended.
    return InsertRecord(std::move(record), beforeSelection ? GetSelection() : nullptr);
}

COvalbumRec* COvalbumDoc::AddPicture(const std::string& path, const WA& picture, bool beforeSelection)
{
    // A picture of no known type is refused before the snapshot, so it costs no undo step.
    if (WA::BitsPerPixelOf(picture.type) == 0)
        return nullptr;
    TakeSnapshot();
    COvalbumRec* added = InsertNewRecord(path, picture, beforeSelection);
    EndChange();
    return added;
}

int32_t COvalbumDoc::AddPictureFiles(const std::vector<std::string>& paths, const std::function<void(int32_t)>& adding,
                                     CProgress* progress, std::vector<std::string>* unreadable,
                                     const std::function<bool()>& ended)
{
    int32_t added = 0;
    for (const std::string& path : paths) {
        // ended is asked again after the read, so a file whose read it stopped is neither added
        // nor listed as unreadable.
        if (ended && ended())
            break;
        PictureRef read(ReadAlbumThumbnailSource(path, progress));
        if (ended && ended())
            break;
        // Both a failed read and a picture of no known type count as unreadable; a batch where
        // nothing reads takes no snapshot and keeps the undo already held.
        if (!read.picture || WA::BitsPerPixelOf(read.picture->type) == 0) {
            if (unreadable)
                unreadable->push_back(path);
            continue;
        }
        // One snapshot for the whole batch, taken before its first record.
        if (added == 0)
            TakeSnapshot();
        ++added;
        if (adding)
            adding(added);
        InsertNewRecord(path, *read.picture, false);
    }
    // Runs even when nothing was added: the album is marked modified and the views updated all the
    // same.
    EndChange();
    return added;
}

bool COvalbumDoc::DeleteSelection()
{
    COvalbumRec* selection = GetSelection();
    if (!selection)
        return false;
    TakeSnapshot();
    const int32_t at = IndexOf(selection);
    // The next record is found before removal; after it, that record sits at the removed one's
    // index: in a, b, c with b selected, c is chosen and ends at index 1.
    const COvalbumRec* next = at + 1 < int32_t(records_.size()) ? records_[at + 1].get() : nullptr;
    // Selected before RemoveRecord, which deletes the selection's record.
    Select(next);
    RemoveRecord(selection);
    EndChange();
    return true;
}

void COvalbumDoc::SortRecords(AlbumSortKey key)
{
    TakeSnapshot();
    SortAlbumRecords(records_, key);
    EndChange();
}

void COvalbumDoc::MoveRecord(const COvalbumRec* record, const COvalbumRec* before)
{
    // Checked before the snapshot, so a move that changes nothing keeps the undo already held.
    if (record == before || IndexOf(record) < 0)
        return;
    TakeSnapshot();
    MoveRecordBefore(record, before);
    EndChange();
}

void COvalbumDoc::RemoveRecords(const std::vector<const COvalbumRec*>& records)
{
    // An empty list, or one naming no record still in the album, returns before the snapshot.
    if (std::none_of(records.begin(), records.end(), [&](const COvalbumRec* r) { return IndexOf(r) >= 0; }))
        return;
    TakeSnapshot();
    for (const COvalbumRec* r : records)
        RemoveRecord(r);
    EndChange();
}

void COvalbumDoc::SetRecordTexts(COvalbumRec& record, const std::string& alias, const std::string& group,
                                 const std::string& subgroup, const std::string& recordComments)
{
    TakeSnapshot();
    record.alias = alias;
    record.group = group;
    record.subgroup = subgroup;
    record.comments = recordComments;
    EndChange();
}

void COvalbumDoc::SetAlbumTexts(const std::string& albumComments, const std::string& group,
                                const std::string& subgroup)
{
    TakeSnapshot();
    comments = albumComments;
    groupCaption = group;
    subgroupCaption = subgroup;
    EndChange();
}

// Unlike the other changes, no snapshot is taken and the album is not marked modified; only the
// views are updated.
void COvalbumDoc::SetSearch(const AlbumSearch& settings)
{
    search = settings;
    viewOnlyFound = 1;
    UpdateAllViews(nullptr);
}

bool COvalbumDoc::RenewRecord(COvalbumRec& record, const std::string& path, CProgress* progress)
{
    PictureRef read(ReadAlbumThumbnailSource(path, progress));
    // The new state is built in a scratch record, so any failure (unreadable picture, unknown type
    // or missing file) leaves record untouched and takes no snapshot.
    COvalbumRec renewed;
    renewed.path = path;
    if (!read.picture || !renewed.SetThumbnail(*read.picture) || !renewed.ReadFileTimes())
        return false;
    TakeSnapshot();
    record.path = path;
    // renewed's thumbnail is in memory since SetThumbnail succeeded; SetThumbnailBlock copies it.
    record.SetThumbnailBlock(*renewed.Thumbnail());
    record.creationTime = renewed.creationTime;
    record.modificationTime = renewed.modificationTime;
    // The file now matches the record, so an earlier choice to ignore it is dropped.
    record.ignored = 0;
    EndChange();
    return true;
}
