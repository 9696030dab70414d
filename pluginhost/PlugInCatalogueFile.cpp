// Reading and writing the catalogue file (layout: CatalogueFileLayout.h).
#include "pluginhost/CatalogueFileLayout.h"
#include "pluginhost/FixedString.h"
#include "base/QnLittleEndian.h"
#include "pluginhost/PlugInCatalogue.h"
#include "platform/AtomicFile.h"

#include "base/QnExcept.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace CatalogueFile;

// Larger files are not catalogues this library wrote.
constexpr uint32_t kMaxPlugins = 100000;

// The catalogue file, read a section at a time: the records of a large
// catalogue pass through a small buffer on their way into the catalogue, so
// reading never holds the file beside what it is read into.
class CatalogueReader {
public:
    explicit CatalogueReader(const std::string& path)
    {
        struct stat st {};
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            static_cast<uint64_t>(st.st_size) > FileSize(0xFFFF, kMaxPlugins))
            return;
        in_.open(path, std::ios::binary);
        size_ = static_cast<uint64_t>(st.st_size);
    }
    bool IsOpen() const { return in_.is_open(); }
    uint64_t Size() const { return size_; }
    // The count bytes at offset, valid until the next read; null when the
    // file does not hold them.
    const uint8_t* Read(uint64_t offset, size_t count)
    {
        if (offset > size_ || count > size_ - offset)
            return nullptr;
        buffer_.resize(count);
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        if (!in_.read(reinterpret_cast<char*>(buffer_.data()), static_cast<std::streamsize>(count)))
            return nullptr;
        return buffer_.data();
    }

private:
    std::ifstream in_;
    uint64_t size_ = 0;
    std::vector<uint8_t> buffer_;
};

// Records read at a time: about 300 KB.
constexpr uint32_t kRecordsPerRead = 256;

// A string field read from the file: it must end within its field.
template <size_t N>
bool ReadFixed(const uint8_t* field, char (&dst)[N])
{
    std::memcpy(dst, field, N);
    return std::memchr(dst, '\0', N) != nullptr;
}

struct FileRecord {
    PlugInRecord record;
    char category[kPlugInCategoryNameSize];
};

bool ParseRecord(const uint8_t* p, FileRecord& out)
{
    PlugInRecord& r = out.record;
    if (!ReadFixed(p + offsetof(Record, path), r.path) || !*r.path)
        return false;
    r.timeLow = QnGetLE32(p + offsetof(Record, timeLow));
    r.timeHigh = QnGetLE32(p + offsetof(Record, timeHigh));
    if (!ReadFixed(p + offsetof(Record, category), out.category) ||
        !ReadFixed(p + offsetof(Record, name), r.name) ||
        !ReadFixed(p + offsetof(Record, entry), r.entry) || !*r.entry ||
        !ReadFixed(p + offsetof(Record, aboutEntry), r.aboutEntry))
        return false;
    r.modes = QnGetLE16(p + offsetof(Record, modes));
    std::memcpy(r.filterCases, p + offsetof(Record, filterCases), sizeof(r.filterCases));
    return true;
}

void PutFixed(uint8_t* field, size_t size, std::string_view text)
{
    const size_t n = text.size() < size ? text.size() : size - 1;
    std::memcpy(field, text.data(), n);
}

} // namespace

void PlugInCatalogue::ReadFile(const std::string& path)
{
    folders_.Clear();
    CatalogueReader file(path);
    const uint8_t* header = file.IsOpen() ? file.Read(0, kHeaderSize) : nullptr;
    if (!header || QnGetLE16(header) != kVersion || std::memcmp(header + offsetof(Header, magic), kMagic, 4) != 0) {
        dirty = true;
        return;
    }
    const uint64_t size = file.Size();
    const uint16_t folderCount = QnGetLE16(header + offsetof(Header, folderCount));
    const uint32_t folderOffset = QnGetLE32(header + offsetof(Header, folderOffset));
    const uint32_t pluginCount = QnGetLE32(header + offsetof(Header, pluginCount));
    const uint32_t pluginOffset = QnGetLE32(header + offsetof(Header, pluginOffset));

    // Folders: the user's own list, kept whenever its section is sound.
    if (folderCount != 0) {
        const uint8_t* section =
            folderOffset == FolderOffset() ? file.Read(folderOffset, 2 + size_t{kFolderSize} * folderCount) : nullptr;
        const bool sound = section && QnGetLE16(section) == folderCount;
        for (uint32_t i = 0; sound && i < folderCount; ++i) {
            char folder[kFolderSize];
            if (!ReadFixed(section + 2 + kFolderSize * i, folder) || !folders_.Add(folder)) {
                folders_.Clear();
                break;
            }
        }
        if (!sound || folders_.Empty()) {
            folders_.Clear();
            dirty = true;
            return;
        }
    }

    // Records: taken only from a section that is sound throughout, else the
    // scan rebuilds them all from the folders. The section is read twice,
    // to check it and to take it, so that neither holds all of it.
    const uint8_t* count = pluginOffset == PluginOffset(folderCount) ? file.Read(pluginOffset, 4) : nullptr;
    if (pluginCount > kMaxPlugins || !count || size != FileSize(folderCount, pluginCount) ||
        QnGetLE32(count) != pluginCount) {
        dirty = true;
        return;
    }
    const auto eachRecord = [&](const std::function<bool(FileRecord&)>& take) {
        FileRecord record;
        for (uint32_t first = 0; first < pluginCount; first += kRecordsPerRead) {
            const uint32_t n = std::min(kRecordsPerRead, pluginCount - first);
            const uint8_t* bytes = file.Read(pluginOffset + 4 + uint64_t{kRecordSize} * first, size_t{kRecordSize} * n);
            for (uint32_t i = 0; i < n; ++i)
                if (!bytes || !ParseRecord(bytes + size_t{kRecordSize} * i, record) || !take(record))
                    return false;
        }
        return true;
    };
    if (!eachRecord([](FileRecord&) { return true; })) {
        dirty = true;
        return;
    }
    // Room for all of it at once: grown a record at a time, the tables
    // would be copied into fresh memory again and again.
    entries_.reserve(entries_.size() + pluginCount);
    categories_.Reserve(pluginCount);
    const bool whole = eachRecord([this](FileRecord& fileRecord) {
        fileRecord.record.category = categories_.Add(fileRecord.category);
        AddRecord(fileRecord.record);
        return true;
    });
    // Changed on the disk between the two readings: the scan looks again.
    if (!whole)
        dirty = true;
}

bool PlugInCatalogue::WriteFile(const std::string& path) const
{
    const auto folderCount = static_cast<uint32_t>(folders_.Count());
    const auto pluginCount = static_cast<uint32_t>(entries_.size());
    if (folderCount > 0xFFFF || pluginCount > kMaxPlugins)
        return false;
    std::vector<uint8_t> bytes(FileSize(folderCount, pluginCount), 0);
    uint8_t* p = bytes.data();

    QnPutLE16(p, kVersion);
    std::memcpy(p + offsetof(Header, magic), kMagic, 4);
    QnPutLE16(p + offsetof(Header, folderCount), static_cast<uint16_t>(folderCount));
    QnPutLE32(p + offsetof(Header, folderOffset), FolderOffset());
    QnPutLE32(p + offsetof(Header, pluginCount), pluginCount);
    QnPutLE32(p + offsetof(Header, pluginOffset), PluginOffset(folderCount));

    if (folderCount) {
        QnPutLE16(p + FolderOffset(), static_cast<uint16_t>(folderCount));
        for (uint32_t i = 0; i < folderCount; ++i)
            PutFixed(p + FolderOffset() + 2 + kFolderSize * i, kFolderSize, folders_[i]);
    }

    uint8_t* section = p + PluginOffset(folderCount);
    QnPutLE32(section, pluginCount);
    for (uint32_t i = 0; i < pluginCount; ++i) {
        const PlugInRecord& r = entries_[i]->record;
        uint8_t* out = section + 4 + size_t{kRecordSize} * i;
        PutFixed(out + offsetof(Record, path), sizeof(Record::path), FixedView(r.path));
        QnPutLE32(out + offsetof(Record, timeLow), r.timeLow);
        QnPutLE32(out + offsetof(Record, timeHigh), r.timeHigh);
        const char* category = categories_.Name(r.category);
        PutFixed(out + offsetof(Record, category), sizeof(Record::category), category ? category : "");
        PutFixed(out + offsetof(Record, name), sizeof(Record::name), FixedView(r.name));
        QnPutLE16(out + offsetof(Record, modes), r.modes);
        PutFixed(out + offsetof(Record, entry), sizeof(Record::entry), FixedView(r.entry));
        PutFixed(out + offsetof(Record, aboutEntry), sizeof(Record::aboutEntry), FixedView(r.aboutEntry));
        QnPutLE32(out + offsetof(Record, id), r.id);
        std::memcpy(out + offsetof(Record, filterCases), r.filterCases, sizeof(r.filterCases));
    }
    try {
        platform::AtomicFile::Replace(path, bytes);
        return true;
    } catch (const QnExcept&) {
        return false; // the old file stays as it was
    }
}
