/*
 * Tests the plug-in catalogue's file format by building the expected bytes at fixed offsets with
 * little-endian helpers and comparing them with what WriteFile produces. Each test then reads
 * files back with ReadFile and checks folders, records, categories, ids and the dirty flag.
 * Damaged files, whether cut in the header, the folder section or any record, must leave no
 * records and leave the catalogue dirty. A missing file and writes that cannot succeed are covered
 * too, the latter leaving any old file untouched.
 */
#include "pluginhost/FixedString.h"
#include "pluginhost/PlugInCatalogue.h"
#include "platform/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

PlugInRecord MakeRecord(PlugInCatalogue& catalogue, const char* path, const char* name, const char* category,
                        uint64_t time)
{
    // The 64-bit time is split into low and high 32-bit halves, and each filter case carries its
    // own index as its third byte, so cases read back out of order show up.
    PlugInRecord r;
    CopyFixed(r.path, path);
    CopyFixed(r.name, name);
    CopyFixed(r.entry, "ENTRYPOINT1");
    CopyFixed(r.aboutEntry, "ENTRYPOINT1");
    r.timeLow = static_cast<uint32_t>(time);
    r.timeHigh = static_cast<uint32_t>(time >> 32);
    r.modes = 0x0050;
    for (int i = 0; i < kFilterCaseCount; ++i)
        r.filterCases[i] = PlugInFilterCase{1, 2, static_cast<uint8_t>(i), 0};
    // Categories().Add answers the index the record keeps.
    r.category = catalogue.Categories().Add(category);
    return r;
}

// The catalogue of the tests below: two folders, two plug-ins.
void Fill(PlugInCatalogue& catalogue)
{
    catalogue.Folders().Add("/opt/plugins");
    catalogue.Folders().Add("/home/user/filters/");
    catalogue.AddRecord(MakeRecord(catalogue, "/opt/plugins/rubber.8bf", "Rubber...", "Orvane Collection: Rubber",
                                   0x01D5A1B2C3D4E5F6ULL));
    // A null category ends up as the default entry, which the file holds as "Other".
    catalogue.AddRecord(MakeRecord(catalogue, "/opt/plugins/edges.8bf", "Edges", nullptr, 42));
}

// Little-endian: Put16(b, 0, 1) writes 0x01 then 0x00.
void Put16(Bytes& b, size_t at, uint16_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

void Put32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

void PutText(Bytes& b, size_t at, const char* text) { std::memcpy(b.data() + at, text, std::strlen(text)); }

// A record takes 1206 bytes: path (260), time low and high (4 each), category (128), name (256),
// modes (2), two entry names (260 each), id (4) and seven 4-byte filter cases starting at offset
// 1178, and 1178 + 7 * 4 = 1206.
void PutRecord(Bytes& b, size_t at, const char* path, uint64_t time, const char* category, const char* name,
               uint32_t id)
{
    PutText(b, at, path);
    Put32(b, at + 260, uint32_t(time));
    Put32(b, at + 264, uint32_t(time >> 32));
    PutText(b, at + 268, category);
    PutText(b, at + 396, name);
    Put16(b, at + 652, 0x0050);
    PutText(b, at + 654, "ENTRYPOINT1");
    PutText(b, at + 914, "ENTRYPOINT1");
    Put32(b, at + 1174, id);
    for (int i = 0; i < 7; ++i) {
        b[at + 1178 + 4 * i] = 1;
        b[at + 1179 + 4 * i] = 2;
        b[at + 1180 + 4 * i] = uint8_t(i);
    }
}

// The file of Fill(), laid out by hand from the published offsets.
Bytes ExpectedFile()
{
    // 22 + 520 + 4 + 2412 = 2958 bytes: the header through the folder count, two 260-byte folder
    // paths, the plug-in count and two records.
    Bytes b(22 + 2 * 260 + 4 + 2 * 1206, 0);
    // Header: version at 0, four magic bytes at 2, folder count at 6, folder offset at 8, plug-in
    // count at 12, plug-in offset at 16.
    Put16(b, 0, 1);
    PutText(b, 2, "BDIP");
    Put16(b, 6, 2);
    Put32(b, 8, 20);
    Put32(b, 12, 2);
    // The plug-in section follows the 2-byte folder count and the paths: 22 + 2 * 260 = 542.
    Put32(b, 16, 22 + 2 * 260);
    Put16(b, 20, 2);
    PutText(b, 22, "/opt/plugins");
    PutText(b, 22 + 260, "/home/user/filters/");
    // The plug-in count is repeated at the start of its section, and the records follow at 546.
    Put32(b, 542, 2);
    PutRecord(b, 546, "/opt/plugins/rubber.8bf", 0x01D5A1B2C3D4E5F6ULL, "Orvane Collection: Rubber", "Rubber...", 1);
    // Ids run 1, 2 in the order the records were added.
    PutRecord(b, 546 + 1206, "/opt/plugins/edges.8bf", 42, "Other", "Edges", 2);
    return b;
}

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(CatalogueFile, IsWrittenAndReadBackByteForByte)
{
    TestFolder folder;
    const std::string path = folder / "Telvy12.DAT";
    {
        PlugInCatalogue catalogue;
        Fill(catalogue);
        ASSERT_TRUE(catalogue.WriteFile(path));
    }
    EXPECT_EQ(ToBytes(TestFolder::Read(path)), ExpectedFile());

    PlugInCatalogue read;
    read.ReadFile(path);
    // A file read without damage leaves the catalogue clean.
    EXPECT_FALSE(read.dirty);
    ASSERT_EQ(read.Folders().Count(), 2u);
    EXPECT_EQ(read.Folders()[1], "/home/user/filters/");
    ASSERT_EQ(read.Count(), 2u);
    const PlugInRecord& rubber = read.At(0);
    EXPECT_EQ(rubber.id, 1u);
    EXPECT_STREQ(rubber.name, "Rubber...");
    EXPECT_STREQ(read.Categories().Name(rubber.category), "Orvane Collection: Rubber");
    EXPECT_EQ((uint64_t{rubber.timeHigh} << 32) | rubber.timeLow, 0x01D5A1B2C3D4E5F6ULL);
    EXPECT_EQ(rubber.filterCases[6].flags1, 6);
    // Menu ids are not part of the file and read back as 0.
    EXPECT_EQ(rubber.menuId, 0u);
    EXPECT_EQ(read.At(1).category, 0); // "Other" is the default entry

    const std::string again = folder / "again.DAT";
    ASSERT_TRUE(read.WriteFile(again));
    // Writing what was read gives the same bytes again.
    EXPECT_EQ(TestFolder::Read(again), TestFolder::Read(path));
}

TEST(CatalogueFile, WithoutFoldersThePlugInSectionStartsAt20)
{
    TestFolder folder;
    const std::string path = folder / "Telvy12.DAT";
    PlugInCatalogue catalogue;
    for (const char* name : {"a.8bf", "b.8bf", "c.8bf"})
        catalogue.AddRecord(MakeRecord(catalogue, (std::string("/p/") + name).c_str(), name, "Other", 1));
    ASSERT_TRUE(catalogue.WriteFile(path));
    const Bytes bytes = ToBytes(TestFolder::Read(path));
    // 20 header bytes, a 4-byte count and three records: 24 + 3618 = 3642.
    ASSERT_EQ(bytes.size(), 24u + 3 * 1206);
    EXPECT_EQ(bytes[6], 0);                               // no folders
    // Without folders the folder section has no count of its own, so the folder and plug-in
    // offsets are both 20.
    EXPECT_EQ(bytes[8], 20);                              // folder offset
    EXPECT_EQ(bytes[16], 20);                             // plug-in offset
    // Reads only the low three bytes of the repeated count at 20, which is enough for 3.
    EXPECT_EQ(bytes[20] | bytes[21] << 8 | bytes[22] << 16, 3); // the count again
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[24])), "/p/a.8bf");

    PlugInCatalogue read;
    read.ReadFile(path);
    EXPECT_FALSE(read.dirty);
    ASSERT_EQ(read.Count(), 3u);
    // Ids after a restart follow the file's order.
    EXPECT_STREQ(read.FindById(3)->name, "c.8bf");
    // Each record read adds one reference to its category.
    EXPECT_EQ(read.Categories().References(0), 4); // its own reference and three records
}

// foldersKept tells whether the damage lies after the folder section, so the folders read before
// it survive.
struct Damage {
    const char* what;
    std::function<void(Bytes&)> apply;
    bool foldersKept;
};

TEST(CatalogueFile, ADamagedFileIsNeverTrusted)
{
    // Every case starts from ExpectedFile(); 546 + 1206 + 396 is the second record's name, and the
    // filled 260 and 256 bytes leave a field with no terminating zero.
    const Damage cases[] = {
        {"another version", [](Bytes& b) { Put16(b, 0, 2); }, false},
        {"another magic", [](Bytes& b) { b[5] = 'Q'; }, false},
        {"a short header", [](Bytes& b) { b.resize(12); }, false},
        {"a folder offset elsewhere", [](Bytes& b) { Put32(b, 8, 24); }, false},
        {"folder counts that disagree", [](Bytes& b) { Put16(b, 20, 3); }, false},
        {"a folder path without its end", [](Bytes& b) { std::memset(&b[22], 'x', 260); }, false},
        {"a record cut short", [](Bytes& b) { b.resize(b.size() - 100); }, true},
        {"more plug-ins counted than stored", [](Bytes& b) { Put32(b, 12, 3); Put32(b, 542, 3); }, true},
        {"plug-in counts that disagree", [](Bytes& b) { Put32(b, 542, 1); }, true},
        {"bytes after the last record", [](Bytes& b) { b.push_back(0); }, true},
        {"a plug-in offset elsewhere", [](Bytes& b) { Put32(b, 16, 546); }, true},
        {"a name without its end", [](Bytes& b) { std::memset(&b[546 + 1206 + 396], 'n', 256); }, true},
        {"a record without a path", [](Bytes& b) { std::memset(&b[546], 0, 260); }, true},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.what);
        TestFolder folder;
        const std::string path = folder / "Telvy12.DAT";
        Bytes bytes = ExpectedFile();
        damage.apply(bytes);
        TestFolder::Write(path, ToText(bytes));

        PlugInCatalogue catalogue;
        catalogue.ReadFile(path);
        // However it is damaged, the file leaves the catalogue dirty, with no records and only the
        // default category in use.
        EXPECT_TRUE(catalogue.dirty);
        EXPECT_EQ(catalogue.Count(), 0u);
        EXPECT_EQ(catalogue.Folders().Count(), damage.foldersKept ? 2u : 0u);
        EXPECT_EQ(catalogue.Categories().UsedCount(), 1);
    }
}

TEST(CatalogueFile, ALateDamagedRecordKeepsEveryRecordOut)
{
    // Enough records that the file is read in several pieces: the damage
    // lies in the last one, after many sound records.
    TestFolder folder;
    const std::string path = folder / "Telvy12.DAT";
    PlugInCatalogue written;
    constexpr uint32_t kRecords = 600;
    for (uint32_t i = 0; i < kRecords; ++i) {
        PlugInRecord r;
        CopyFixed(r.path, "/plugins/m" + std::to_string(i) + ".8bf");
        CopyFixed(r.name, "Filter " + std::to_string(i));
        CopyFixed(r.entry, "ENTRYPOINT");
        r.category = written.Categories().Add(("Category " + std::to_string(i % 7)).c_str());
        written.AddRecord(r);
    }
    ASSERT_TRUE(written.WriteFile(path));
    Bytes bytes = ToBytes(TestFolder::Read(path));
    // With no folders the records start at 24, so the last of 600 begins at 24 + 1206 * 599 =
    // 722418.
    const size_t last = 20 + 4 + size_t{1206} * (kRecords - 1);
    std::memset(&bytes[last + 396], 'n', 256);  // the name loses its end
    TestFolder::Write(path, ToText(bytes));

    PlugInCatalogue catalogue;
    catalogue.ReadFile(path);
    EXPECT_TRUE(catalogue.dirty);
    EXPECT_EQ(catalogue.Count(), 0u);
    // The categories added while reading are dropped with the records, leaving only the default.
    EXPECT_EQ(catalogue.Categories().UsedCount(), 1);

    // Mended, every record comes back in order.
    std::memset(&bytes[last + 396], 0, 256);
    TestFolder::Write(path, ToText(bytes));
    PlugInCatalogue mended;
    mended.ReadFile(path);
    EXPECT_FALSE(mended.dirty);
    ASSERT_EQ(mended.Count(), size_t{kRecords});
    EXPECT_STREQ(mended.At(kRecords - 1).path, "/plugins/m599.8bf");
    // Ids are given from 1 in the file's order, so the 600th record has id 600.
    EXPECT_EQ(mended.At(kRecords - 1).id, kRecords);
    // Seven categories from i % 7 plus the default entry make 8.
    EXPECT_EQ(mended.Categories().UsedCount(), 8);
}

TEST(CatalogueFile, AMissingFileLeavesTheCatalogueEmptyAndDirty)
{
    TestFolder folder;
    PlugInCatalogue catalogue;
    catalogue.ReadFile(folder / "none.DAT");
    EXPECT_TRUE(catalogue.dirty);
    EXPECT_EQ(catalogue.Count(), 0u);
}

TEST(CatalogueFile, AFailedWriteKeepsTheOldFile)
{
    TestFolder folder;
    const std::string path = folder / "Telvy12.DAT";
    TestFolder::Write(path, "the old catalogue");
    PlugInCatalogue catalogue;
    Fill(catalogue);
    // The file's folder is gone: nothing is written, nothing is left behind.
    EXPECT_FALSE(catalogue.WriteFile(folder / "gone/Telvy12.DAT"));
    // A target that cannot be replaced keeps what it held.
    std::filesystem::create_directory(folder / "busy.DAT");
    EXPECT_FALSE(catalogue.WriteFile(folder / "busy.DAT"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "busy.DAT"));
    EXPECT_EQ(TestFolder::Read(path), "the old catalogue");
    // Only the old file and the busy.DAT directory are left in the folder.
    EXPECT_EQ(folder.Count(), 2u);
}

} // namespace
