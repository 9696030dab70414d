/*
 * Checks that the section reader finds a section of the test module only by its exact name, and
 * that ResourceTable::FromFile refuses a missing, cut short, damaged or oversized module by
 * throwing QnExcept instead of crashing or allocating. Each damage case copies the module's bytes
 * through ModuleImage, overwrites one header field at its offset, writes the result into a
 * TestFolder and reads it back through RaisesOnRead. A refusal must carry both a phrase naming the
 * fault and the file's name.
 */
#include "platform/ElfSectionReader.h"
#include "platform/ResourceTable.h"

#include "ModuleImage.h"
#include "TestFolder.h"

#include "base/QnExcept.h"

#include <gtest/gtest.h>

#include <cstring>
#include <elf.h>
#include <filesystem>
#include <functional>
#include <set>

using platform::ElfSectionReader;
using platform::ResourceTable;

namespace {

// Reads the resources of the file at path; true when it raised.
bool RaisesOnRead(const std::string& path, std::string* message = nullptr)
{
    // Only a QnExcept counts as a refusal; any other exception leaves this helper and fails the
    // test.
    try {
        ResourceTable::FromFile(path);
        return false;
    } catch (const QnExcept& error) {
        // The message is optional: the truncation test passes none.
        if (message)
            *message = error.what();
        return true;
    }
}

// The same of bytes written to a file.
bool RaisesOnRead(const TestFolder& folder, const std::string& bytes, std::string* message = nullptr)
{
    // Every case writes the same name, replacing the last case's file, which is why the checks
    // below look for "damaged.8bf" in the text.
    const std::string path = folder / "damaged.8bf";
    TestFolder::Write(path, bytes);
    return RaisesOnRead(path, message);
}

} // namespace

TEST(ElfSectionReader, ReadsANamedSectionAndAnswersNoneForAMissingOne)
{
    auto section = ElfSectionReader::ReadSection(TEST_MODULE_PATH, "pi_rsrc");
    ASSERT_TRUE(section);
    EXPECT_EQ(std::string(section->begin(), section->begin() + 4), "QNRS");
    // "pi_rsr" is a prefix of the real name, so this shows that names are compared whole.
    EXPECT_FALSE(ElfSectionReader::ReadSection(TEST_MODULE_PATH, "pi_rsr"));
    EXPECT_FALSE(ElfSectionReader::ReadSection(TEST_MODULE_PATH, "no_such_section"));
}

// Cut short at every size where the reader's next step finds its bytes
// missing (within the file header; at and beside each section header's
// bounds and each section's) and at sizes spread over the rest: the file is
// written once and cut shorter from size to size.
TEST(ElfSectionReader, ATruncatedModuleIsRefusedWithoutACrash)
{
    TestFolder folder;
    const ModuleImage image(TEST_MODULE_PATH);
    const Elf64_Ehdr header = image.Header();
    // A set keeps the sizes sorted and merges the duplicates that neighbouring bounds produce.
    std::set<size_t> sizes;
    // Every size from 0 through the whole ELF header, so each header field is cut at every byte.
    for (size_t size = 0; size <= sizeof header; ++size)
        sizes.insert(size);
    // When at is 0, at - 1 wraps to the largest size_t; that size is not below the file's length,
    // so the loop below never tries it.
    const auto around = [&sizes](size_t at) { sizes.insert({at - 1, at, at + 1}); };
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const size_t at = header.e_shoff + i * sizeof(Elf64_Shdr);
        Elf64_Shdr section;
        std::memcpy(&section, image.bytes.data() + at, sizeof section);
        around(at);
        around(at + sizeof section);
        around(section.sh_offset);
        around(section.sh_offset + section.sh_size);
    }
    // For a file of 100000 bytes this adds 200, 400 and so on up to 99800.
    constexpr size_t kSpread = 500;
    for (size_t i = 1; i < kSpread; ++i)
        sizes.insert(image.bytes.size() * i / kSpread);
    sizes.insert(image.bytes.size() - 1);

    const std::string path = folder / "truncated.8bf";
    TestFolder::Write(path, image.bytes);
    // lower_bound finds the first size not below the full length, so only shorter sizes are tried,
    // from largest to smallest; resize_file can therefore shrink the one written file at each
    // step.
    for (auto size = sizes.lower_bound(image.bytes.size()); size != sizes.begin();) {
        --size;
        std::filesystem::resize_file(path, *size);
        EXPECT_TRUE(RaisesOnRead(path)) << *size;
    }
}

TEST(ElfSectionReader, DamagedHeadersAreRefusedWithAClearText)
{
    TestFolder folder;
    const ModuleImage original(TEST_MODULE_PATH);
    // Offset of the pi_rsrc section header in the file; offset 0 holds the ELF header, so 0 is
    // taken as not found.
    const size_t rsrc = original.SectionHeaderAt("pi_rsrc");
    ASSERT_NE(rsrc, 0u);

    const struct {
        const char* what;
        std::function<void(ModuleImage&)> damage;
        const char* message;
    } cases[] = {
        {"not ELF", [](ModuleImage& m) { m.bytes = "[Host]\nHostnum=5\n" + std::string(100, ' '); }, "not an ELF file"},
        {"32-bit class", [](ModuleImage& m) { m.bytes[EI_CLASS] = ELFCLASS32; }, "64-bit"},
        {"big-endian", [](ModuleImage& m) { m.bytes[EI_DATA] = ELFDATA2MSB; }, "64-bit"},
        {"section table offset", [](ModuleImage& m) { m.Put(offsetof(Elf64_Ehdr, e_shoff), uint64_t(1) << 62); },
         "outside the file"},
        {"section table offset wraps", [](ModuleImage& m) { m.Put(offsetof(Elf64_Ehdr, e_shoff), ~uint64_t(0) - 8); },
         "outside the file"},
        {"section count", [](ModuleImage& m) { m.Put(offsetof(Elf64_Ehdr, e_shnum), uint16_t(0xFFFE)); },
         "outside the file"},
        {"section header size", [](ModuleImage& m) { m.Put(offsetof(Elf64_Ehdr, e_shentsize), uint16_t(32)); },
         "unknown size"},
        {"names index", [](ModuleImage& m) { m.Put(offsetof(Elf64_Ehdr, e_shstrndx), uint16_t(0xFFF0)); },
         "no section names"},
        {"section offset", [rsrc](ModuleImage& m) { m.Put(rsrc + offsetof(Elf64_Shdr, sh_offset), uint64_t(1) << 40); },
         "outside the file"},
        {"section size", [rsrc](ModuleImage& m) { m.Put(rsrc + offsetof(Elf64_Shdr, sh_size), ~uint64_t(0)); },
         "outside the file"},
        {"section without bytes", [rsrc](ModuleImage& m) { m.Put(rsrc + offsetof(Elf64_Shdr, sh_type), uint32_t(SHT_NOBITS)); },
         "holds no bytes"},
        {"table inside the section",
         [rsrc](ModuleImage& m) {
             Elf64_Shdr section;
             std::memcpy(&section, m.bytes.data() + rsrc, sizeof section);
             m.bytes[section.sh_offset] = 'X';
         },
         "Damaged resource table"},
    };
    for (const auto& c : cases) {
        // Each case starts from an unchanged copy, so the damage of one case never carries into
        // the next.
        ModuleImage image = original;
        c.damage(image);
        std::string message;
        ASSERT_TRUE(RaisesOnRead(folder, image.bytes, &message)) << c.what;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find("damaged.8bf"), std::string::npos) << c.what << ": " << message;
    }
}

TEST(ElfSectionReader, AMissingFileIsRefused)
{
    // A missing file throws, whereas a missing section inside an existing file only yields none.
    EXPECT_THROW(ElfSectionReader::ReadSection("/no/such/module.8bf", "pi_rsrc"), QnExcept);
}

// A sparse file claims any size while it takes a few kilobytes on disk: the
// claims are refused before anything is allocated for them.
TEST(ElfSectionReader, SizesBeyondWhatAModuleHoldsAreRefusedUnread)
{
    TestFolder folder;
    const ModuleImage original(TEST_MODULE_PATH);
    const size_t rsrc = original.SectionHeaderAt("pi_rsrc");
    ASSERT_NE(rsrc, 0u);
    const Elf64_Ehdr header = original.Header();
    // resize_file grows each file sparsely to fileSize, so the claimed section lies inside the
    // file (1 GiB in 2 GiB) and only the size limit can refuse it.
    constexpr uint64_t GiB = uint64_t(1) << 30;

    const struct {
        const char* what;
        uint64_t fileSize;
        std::function<void(ModuleImage&)> damage;
        const char* message;
    } cases[] = {
        {"section of 1 GiB", 2 * GiB, [rsrc](ModuleImage& m) { m.Put(rsrc + offsetof(Elf64_Shdr, sh_size), GiB); },
         "larger than a module holds"},
        {"section of 100 GiB", 101 * GiB,
         [rsrc](ModuleImage& m) { m.Put(rsrc + offsetof(Elf64_Shdr, sh_size), 100 * GiB); },
         "larger than a module holds"},
        {"2^17 sections", 101 * GiB,
         [&header](ModuleImage& m) {
             // With e_shnum set to 0, ELF takes the section count from sh_size of section header
             // 0; 2^17 is 131072, more than the 16-bit field could hold.
             m.Put(offsetof(Elf64_Ehdr, e_shnum), uint16_t(0));
             m.Put(header.e_shoff + offsetof(Elf64_Shdr, sh_size), uint64_t(1) << 17);
         },
         "more sections than a module holds"},
    };
    for (const auto& c : cases) {
        ModuleImage image = original;
        c.damage(image);
        const std::string path = folder / "sparse.8bf";
        TestFolder::Write(path, image.bytes);
        std::filesystem::resize_file(path, c.fileSize);
        try {
            ResourceTable::FromFile(path);
            // Reaching this line means the oversized claim was read without a throw.
            ADD_FAILURE() << c.what << ": read";
        } catch (const QnExcept& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
        }
    }
}
