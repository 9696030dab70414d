/*
 * Tests the reading of a module's resource section: ResourceTable::FromFile finds strings, bitmaps
 * and named resources in a module file without loading it, and each loaded module and the program
 * see their own tables. Tables written by ResourceSectionWriter are read back through FromBytes to
 * check that copies share one buffer and that cut or damaged bytes throw QnExcept. The offsets
 * used show a 16-byte header of signature, version, entry count and total size, followed by
 * 24-byte entries.
 */
#include "platform/OwnResources.h"
#include "platform/ResourceSectionWriter.h"
#include "platform/ResourceTable.h"

#include "TestFolder.h"

#include "base/QnExcept.h"
#include "base/QnLittleEndian.h"
#include "base/QnRcStr.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <optional>

using platform::ResourceName;
using platform::ResourceSectionWriter;
using platform::ResourceTable;
namespace ResourceType = platform::ResourceType;

namespace {

std::string Text(std::span<const uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

std::vector<uint8_t> SmallTable()
{
    ResourceSectionWriter writer;
    writer.Add(ResourceType::String, 1, {'h', 'i'});
    writer.Add("PiPL", 16000, {1, 2, 3});
    writer.Add("WAVE", "Click", {});
    return writer.Bytes();
}

} // namespace

TEST(ResourceTable, TheReaderFindsEachResourceOfTheModuleFileWithoutLoadingIt)
{
    // RTLD_NOLOAD returns null for a module that is not loaded, so these checks before and after
    // FromFile show that reading the table did not load the module.
    ASSERT_EQ(dlopen(TEST_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr);
    ResourceTable table = ResourceTable::FromFile(TEST_MODULE_PATH);
    EXPECT_EQ(dlopen(TEST_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr);

    EXPECT_EQ(table.FindString(100),
              "OLE initialization failed.  Make sure that the OLE libraries are the correct version.");
    EXPECT_EQ(table.FindString(63086), "Can't initialize plug-in support DLL");
    EXPECT_EQ(table.FindString(7), "tab\there \"quoted\" A");
    EXPECT_EQ(table.FindString(8), std::nullopt);

    // The bitmap is the packed DIB of the file: header size 40, 2 x 2 pixels.
    auto bitmap = table.Find(ResourceType::Bitmap, 130);
    ASSERT_TRUE(bitmap);
    // 14 is the size of a .bmp file's file header, so the resource must equal the file without it.
    ASSERT_EQ(bitmap->size(), TestFolder::Read(TEST_DATA_DIR "/tiny.bmp").size() - 14);
    EXPECT_EQ(QnGetLE32(bitmap->data()), 40u);
    EXPECT_EQ(QnGetLE32(bitmap->data() + 4), 2u);

    // Named types and ids match without case; numbers and names never match.
    EXPECT_EQ(Text(*table.Find("wave", "click")), std::string("RIFF\4\0\0\0WAVE", 12));
    // A name of "5" does not find the resource with number 5, and the reverse holds on the next
    // line.
    EXPECT_FALSE(table.Find(ResourceType::RcData, "5"));
    EXPECT_EQ(Text(*table.Find(ResourceType::RcData, 5)), "\xde\xad\xbe\xef\xff\x34\x12");

    auto pipl = table.Find("pipl", 16000);
    ASSERT_TRUE(pipl);
    ASSERT_EQ(pipl->size(), 60u); // 10 + (16 + 4) + (16 + 10 + 2), aligned to 4
    EXPECT_EQ(Text(pipl->subspan(10, 8)), "MIB8dnik");
    EXPECT_EQ(Text(pipl->subspan(10 + 20 + 16, 10)), "\x09Rubber...");
    EXPECT_TRUE(table.HasType("PIPL"));
    EXPECT_FALSE(table.HasType("_8BFM"));
    ASSERT_EQ(table.Ids("PiPL").size(), 1u);
    // Ids lists the resources of a type as ResourceName values, one here, compared with == against
    // a numeric name.
    EXPECT_TRUE(table.Ids("PiPL")[0] == ResourceName(16000));
}

TEST(ResourceTable, EachModuleFindsItsOwnSection)
{
    // Here the module is loaded for real, so that its own exported functions can be called.
    void* module = dlopen(TEST_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto count = reinterpret_cast<int (*)()>(dlsym(module, "TestModuleOwnResourceCount"));
    auto ownString = reinterpret_cast<void (*)(int, char*, size_t)>(dlsym(module, "TestModuleOwnString"));
    ASSERT_TRUE(count && ownString);

    EXPECT_EQ(count(), int(ResourceTable::FromFile(TEST_MODULE_PATH).Count()));
    char text[128];
    // String 1 reads "module" inside the module but "program" through the program's own table
    // below, so each one reads its own section.
    ownString(1, text, sizeof text);
    EXPECT_STREQ(text, "module");
    ownString(63086, text, sizeof text);
    EXPECT_STREQ(text, "Can't initialize plug-in support DLL");

    // The program's own table is another one.
    QnRcStr rc(0);
    rc.SetResourceModule(platform::OwnStringSource());
    EXPECT_EQ(rc(1), "program");
    EXPECT_EQ(platform::OwnResources().Count(), 1u);
    dlclose(module);
}

TEST(ResourceTable, CopiesShareOneTableThatLivesAsLongAsAnyOfThem)
{
    std::optional<ResourceTable> table = ResourceTable::FromBytes(SmallTable());
    const ResourceTable copy = *table;
    // The pointer is taken before the original is destroyed, and the copy must then return the
    // very same address, which shows that the bytes are shared and not copied.
    const uint8_t* bytes = table->Find("PiPL", 16000)->data();
    table.reset();
    const auto found = copy.Find("PiPL", 16000);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->data(), bytes);
    EXPECT_EQ(Text(*found), "\1\2\3");
    EXPECT_EQ(copy.Count(), 3u);
    // A default-constructed table is empty and answers every lookup with nothing.
    EXPECT_EQ(ResourceTable().Count(), 0u);
    EXPECT_FALSE(ResourceTable().Find("PiPL", 16000));
}

TEST(ResourceTable, AFileWithoutTheSectionHasNoResources)
{
    // A file without the section gives an empty table rather than throwing.
    EXPECT_EQ(ResourceTable::FromFile(QNBASE_LIBRARY_PATH).Count(), 0u);
}

TEST(ResourceTable, EveryCutOfATableIsRefusedWithoutACrash)
{
    const std::vector<uint8_t> bytes = SmallTable();
    EXPECT_EQ(ResourceTable::FromBytes(bytes).Count(), 3u);
    // Every strict prefix, from zero bytes up to one byte short, must throw.
    for (size_t size = 0; size < bytes.size(); ++size) {
        // A copy of exactly size bytes, so that AddressSanitizer sees any read past it.
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + ptrdiff_t(size));
        EXPECT_THROW(ResourceTable::FromBytes(cut), QnExcept) << size;
    }
}

TEST(ResourceTable, DamagedFieldsAreRefusedWithAClearText)
{
    // Each case overwrites one field at a byte offset with a value and expects the error text to
    // contain the message.
    const struct {
        const char* what;
        size_t offset;
        uint32_t value;
        const char* message;
    } cases[] = {
        {"magic", 0, 0x53524E51 ^ 1, "signature"},
        {"version", 4, 2, "version 2"},
        {"entry count", 8, 0x0AAAAAAB, "index"},
        {"total size", 12, 0xFFFFFFF0, "cut short"},
        {"data offset", 16 + 16, 0xFFFFFFFF, "data of entry 0"},
        {"data size", 16 + 24 + 20, 0x7FFFFFFF, "data of entry 1"},
        {"type name offset", 16 + 24 + 4, 0x7FFFFFF0, "name lies outside"},
        {"name offset into the header", 16 + 4, 3, "name lies outside"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = SmallTable();
        // The version field at offset 4 is 16 bits wide, so it is written with QnPutLE16, while
        // every other field takes 32 bits.
        if (c.offset == 4)
            QnPutLE16(&bytes[c.offset], uint16_t(c.value));
        else
            QnPutLE32(&bytes[c.offset], c.value);
        try {
            ResourceTable::FromBytes(bytes);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const QnExcept& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
        }
    }

    // A name whose NUL was overwritten runs to the end of the table.
    std::vector<uint8_t> bytes = SmallTable();
    // The buffer is trimmed to the total size stored at offset 12, so the overwritten name runs
    // right up to the last byte.
    bytes.resize(QnGetLE32(&bytes[12]));
    // Reads the name offset kept 12 bytes into the third entry, at 16 + 2 * 24 + 12, then fills
    // from there to the end with 'x' so that no terminating NUL remains.
    const uint32_t nameAt = QnGetLE32(&bytes[16 + 2 * 24 + 12]);
    std::fill(bytes.begin() + nameAt, bytes.end(), 'x');
    EXPECT_THROW(ResourceTable::FromBytes(bytes), QnExcept);
}

TEST(ResourceSectionWriter, RefusesTheSameResourceTwice)
{
    ResourceSectionWriter writer;
    writer.Add("PiPL", 16000, {});
    writer.Add("PiPL", 16001, {});
    writer.Add(ResourceType::RcData, "16000", {});
    // "pipl" matches "PiPL" without case, so number 16000 repeats; 16001 and the name "16000" of
    // another type were distinct and accepted.
    EXPECT_THROW(writer.Add("pipl", 16000, {}), QnExcept);
}
