/*
 * Parses a resource table section and answers lookups in it. FromBytes checks the header's
 * signature, version and sizes, then each entry's data range and names. Only then does it copy the
 * bytes and build two indexes, one by type and id and one by type. The result is held in a shared,
 * unchanging Parsed, so copies of a table share it. Lookups walk hash buckets by hand and add each
 * comparison to an atomic tally. FromFile reads the ELF section and puts the path in front of any
 * error.
 */
#include "platform/ResourceTable.h"

#include "platform/ElfSectionReader.h"
#include "platform/ResourceFormat.h"
#include "platform/SystemError.h"

#include "base/QnExcept.h"
#include "base/QnLittleEndian.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace RF = ResourceFormat;

namespace {

// The message carries the source line of the check that failed, so each damaged-table report
// points at its own test.
[[noreturn]] void Damaged(const std::string& what, int line)
{
    RaiseError("Damaged resource table: " + what, "ResourceTable", line);
}

// A name or number field pair of an entry, checked against the table size.
ResourceName ReadName(std::span<const uint8_t> table, uint32_t number, uint32_t nameOffset)
{
    // An offset of 0 means the entry is numbered, not named; otherwise the name is a NUL-ended
    // string inside the table, past the header.
    if (nameOffset == 0)
        return ResourceName(number);
    // For a table of 100 bytes, a name may start anywhere from kHeaderSize to 99.
    if (nameOffset < RF::kHeaderSize || nameOffset >= table.size())
        Damaged("a name lies outside the table", __LINE__);
    const uint8_t* begin = table.data() + nameOffset;
    // The search stops at the table's end, so a name whose NUL is missing is refused and not read
    // past the bytes.
    const void* end = std::memchr(begin, 0, table.size() - nameOffset);
    if (!end)
        Damaged("a name has no end", __LINE__);
    return ResourceName(std::string(reinterpret_cast<const char*>(begin), static_cast<const uint8_t*>(end) - begin));
}

} // namespace

ResourceTable ResourceTable::FromBytes(std::span<const uint8_t> section)
{
    if (section.size() < RF::kHeaderSize)
        Damaged("shorter than its header", __LINE__);
    if (!std::equal(std::begin(RF::kMagic), std::end(RF::kMagic), section.data() + RF::kHeaderMagic))
        Damaged("no resource table signature", __LINE__);
    const uint16_t version = QnGetLE16(section.data() + RF::kHeaderVersion);
    if (version != RF::kVersion)
        Damaged("version " + std::to_string(version) + " is not known", __LINE__);
    // The sizes are widened to 64 bits so that the index-size sum below is computed without 32-bit
    // overflow.
    const uint64_t headerSize = QnGetLE16(section.data() + RF::kHeaderSizeField);
    const uint64_t count = QnGetLE32(section.data() + RF::kHeaderEntryCount);
    const uint64_t total = QnGetLE32(section.data() + RF::kHeaderTotalSize);
    // From here on, total and not section.size() bounds every check; padding past total is
    // ignored.
    if (total > section.size())
        Damaged("the table is cut short (" + std::to_string(section.size()) + " of " + std::to_string(total) +
                    " bytes)",
                __LINE__);
    // The header plus count entries must fit within total, so a huge count from a damaged header
    // is refused here, before the reserve below.
    if (headerSize < RF::kHeaderSize || headerSize + count * RF::kEntrySize > total)
        Damaged("the index does not fit in the table", __LINE__);

    auto parsed = std::make_shared<Parsed>();
    std::span<const uint8_t> bytes = section.first(size_t(total));
    parsed->entries.reserve(size_t(count));
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* entry = bytes.data() + headerSize + i * RF::kEntrySize;
        const uint32_t offset = QnGetLE32(entry + RF::kEntryDataOffset);
        const uint32_t size = QnGetLE32(entry + RF::kEntryDataSize);
        // The sum is taken in 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32
        // bits and pass.
        if (uint64_t(offset) + size > total)
            Damaged("the data of entry " + std::to_string(i) + " lies outside the table", __LINE__);
        parsed->entries.push_back({ReadName(bytes, QnGetLE32(entry + RF::kEntryTypeNumber),
                                            QnGetLE32(entry + RF::kEntryTypeName)),
                                   ReadName(bytes, QnGetLE32(entry + RF::kEntryIdNumber),
                                            QnGetLE32(entry + RF::kEntryIdName)),
                                   offset, size});
    }
    // The bytes are copied only after every entry has passed, so a damaged table raises before
    // anything is kept.
    parsed->bytes.assign(bytes.begin(), bytes.end());
    for (size_t i = 0; i < parsed->entries.size(); ++i) {
        const Entry& entry = parsed->entries[i];
        // emplace leaves an existing key alone, so when two entries share a type and id, Find
        // returns the earlier one.
        parsed->byTypeAndId.emplace(ResourceName::PairKey(entry.type, entry.id), i); // the first one wins
        // byType keeps each type's entries in table order, which Ids returns unchanged.
        parsed->byType[entry.type.Key()].push_back(i);
    }
    ResourceTable table;
    table.parsed_ = std::move(parsed);
    return table;
}

ResourceTable ResourceTable::FromFile(const std::string& path)
{
    // A module without the section yields an empty table, not an error.
    std::optional<std::vector<uint8_t>> section = ElfSectionReader::ReadSection(path, RF::kSectionName);
    if (!section)
        return {};
    try {
        return FromBytes(*section);
    } catch (QnExcept& error) {
        // The message gets the path in front, and the same exception is rethrown.
        error.settext((path + ": " + error.what()).c_str());
        throw;
    }
}

std::optional<std::span<const uint8_t>> ResourceTable::Find(const ResourceName& type, const ResourceName& id) const
{
    if (!parsed_)
        return std::nullopt;
    // The entries whose keys hash alike, compared one by one (as find would)
    // so that the lookup's work is counted.
    const std::string key = ResourceName::PairKey(type, id);
    const auto& index = parsed_->byTypeAndId;
    // The key's bucket is walked by hand instead of calling find, so each comparison is counted; a
    // lookup that fails still adds the entries it compared.
    const size_t bucket = index.bucket(key);
    uint64_t compared = 0;
    for (auto it = index.begin(bucket); it != index.end(bucket); ++it) {
        ++compared;
        if (it->first == key) {
            // Relaxed order is enough: the counter is only a tally read by EntriesExamined, and it
            // orders no other memory.
            parsed_->examined.fetch_add(compared, std::memory_order_relaxed);
            const Entry& entry = parsed_->entries[it->second];
            // The span points into parsed_->bytes, whose size FromBytes checked against offset +
            // size.
            return std::span<const uint8_t>(parsed_->bytes.data() + entry.offset, entry.size);
        }
    }
    parsed_->examined.fetch_add(compared, std::memory_order_relaxed);
    return std::nullopt;
}

std::optional<std::string> ResourceTable::FindString(uint32_t id) const
{
    std::optional<std::span<const uint8_t>> bytes = Find(ResourceType::String, id);
    if (!bytes)
        return std::nullopt;
    // The string is the entry's raw bytes, copied whole, NUL bytes included.
    return std::string(bytes->begin(), bytes->end());
}

bool ResourceTable::HasType(const ResourceName& type) const
{
    // A type enters byType only with an entry, so a type found there always has at least one.
    return parsed_ && parsed_->byType.contains(type.Key());
}

std::vector<ResourceName> ResourceTable::Ids(const ResourceName& type) const
{
    std::vector<ResourceName> ids;
    if (!parsed_)
        return ids;
    if (const auto found = parsed_->byType.find(type.Key()); found != parsed_->byType.end()) {
        // A listing counts every entry of the type as examined.
        parsed_->examined.fetch_add(found->second.size(), std::memory_order_relaxed);
        for (size_t i : found->second)
            ids.push_back(parsed_->entries[i].id);
    }
    return ids;
}

} // namespace platform
