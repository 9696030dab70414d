// The tool palette's layout: the default tools, the layout file written and
// read back byte for byte in the archive's object form, and damaged or
// missing files.
#include "editor/palette/LdPlugInPaletteItem.h"
#include "editor/palette/PaletteLayout.h"
#include "framework/Exception.h"
#include "platform/ProgramLocation.h"
#include "platform/SettingsLocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Fixture giving each test its own temporary folder and a layout file path inside it; the folder
// and everything in it are removed after the test.
class PaletteFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep parallel test processes and the tests of one run
        // from sharing files.
        folder = fs::temp_directory_path() / ("qnpalette-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        path = (folder / "pal.dat").string();
    }
    // Runs even when an assertion fails, so a test's folder never outlives it.
    void TearDown() override { fs::remove_all(folder); }

    static std::vector<uint8_t> Bytes(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened reads as no bytes, so a missing file compares equal to an
        // empty vector.
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    static void Put(const std::string& file, const std::vector<uint8_t>& bytes)
    {
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the next line reads the file.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    fs::path folder;
    std::string path;
};

// The process's peak of address space in kB: an allocation shows here even
// when none of its pages is ever touched.
uint64_t PeakVirtualKb()
{
    std::ifstream status("/proc/self/status");
    // "VmPeak:" is seven characters; stoull skips the spaces after it and stops at " kB".
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmPeak:"))
            return std::stoull(line.substr(7));
    // Without a VmPeak line, for example without /proc, the peak reads as 0.
    return 0;
}

// Compares layouts by shape: one tool count per tab, in tab order.
std::vector<size_t> PaneSizes(const CLdPaletteLayout& layout)
{
    std::vector<size_t> sizes;
    for (const auto& pane : layout.Panes())
        sizes.push_back(pane.size());
    return sizes;
}

} // namespace

TEST(PaletteDefault, FourTabsOfEffectTools)
{
    // The first argument becomes every default tool's background, as checked below with 0xFFFFFF.
    const CLdPaletteLayout layout = CLdPaletteLayout::Default(0xFFFFFF, 0x000000);
    EXPECT_EQ(layout.TabNames(), (std::vector<std::string>{"Artwork", "Deformations", "Textures", "Custom"}));
    // 13 + 8 + 4 = 25 default tools; the Custom tab starts empty.
    EXPECT_EQ(PaneSizes(layout), (std::vector<size_t>{13, 8, 4, 0}));
    const auto& artwork = layout.Panes()[0];
    EXPECT_EQ(artwork[8]->CommandId(), 32815u);
    EXPECT_EQ(artwork[8]->Name(), "Oil paint");
    EXPECT_EQ(artwork[7]->Name(), "Mosaic");
    EXPECT_EQ(layout.Panes()[2][0]->Name(), "Canvas");
    EXPECT_EQ(layout.Panes()[2][2]->Name(), "Mosaic");
    EXPECT_EQ(artwork[0]->Background(), 0xFFFFFFu);
    // Every default tool is an effect of this program.
    for (const auto& pane : layout.Panes())
        for (const auto& item : pane)
            EXPECT_TRUE(item->CanApply()) << item->Name();
}

TEST_F(PaletteFile, WrittenAndReadBack)
{
    CLdPaletteLayout layout;
    layout.AddTab("T");
    CLdPaletteItem& first = layout.AddEffectItem(0, 32809, 0x102030, 0x405060);
    first.SetImage({40, 0, 0, 0, 9, 8, 7});
    // AddEffectItem returns a base reference, but the item is an effect item (the dynamic_cast
    // after loading confirms it), so the static_cast reaches SetParameters.
    static_cast<CLdPlugInPaletteItem&>(first).SetParameters({1, 2, 3});
    layout.AddEffectItem(0, 32837, 1, 2);
    // A plain base-class item, pushed straight into the pane, gives the file a second class
    // besides the effect item.
    layout.Panes()[0].push_back(std::make_unique<CLdPaletteItem>(5, "Plain", 3, 4));
    // The image source path is written into the layout file; clearing it before loading shows the
    // load restores it.
    LdSetImageSourcePath("/pictures/Custom.bmp");
    LdStorePaletteLayout(path, layout);

    // The archive's forms: captions, a dword pane count, the item count,
    // then the first item with its class, the second by class index.
    const std::vector<uint8_t> bytes = Bytes(path);
    // The bytes are 1,0 and then 1,'T' for the single caption, then 1,0,0,0 for one pane and 3,0
    // for three items. Next comes 0xFF,0xFF, which marks a class not yet written, then a word 1,0
    // and the name length 20,0.
    const std::vector<uint8_t> head{1, 0, 1, 'T', 1, 0, 0, 0, 3, 0, 0xFF, 0xFF, 1, 0, 20, 0};
    ASSERT_GT(bytes.size(), head.size() + 20);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + ptrdiff_t(head.size())), head);
    // Bytes 16 to 35 are the 20-letter class name that follows the head.
    EXPECT_EQ(std::string(bytes.begin() + 16, bytes.begin() + 36), "CLdPlugInPaletteItem");
    const std::vector<uint8_t> command{0x29, 0x80, 0, 0};  // 32809, the record's first field
    // Offset 36 lies just past the class name.
    EXPECT_TRUE(std::equal(command.begin(), command.end(), bytes.begin() + 36));

    LdSetImageSourcePath("");
    LdPaletteLoad load = LdLoadPaletteLayout(path, 0, 0);
    ASSERT_FALSE(load.error) << *load.error;
    EXPECT_EQ(LdImageSourcePath(), "/pictures/Custom.bmp");
    const auto& pane = load.layout.Panes().at(0);
    ASSERT_EQ(pane.size(), 3u);
    const auto* effect = dynamic_cast<const CLdPlugInPaletteItem*>(pane[0].get());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->CommandId(), 32809u);
    EXPECT_EQ(effect->Name(), "Emboss");
    EXPECT_EQ(effect->Background(), 0x102030u);
    EXPECT_EQ(effect->Foreground(), 0x405060u);
    EXPECT_EQ(effect->Image(), (std::vector<uint8_t>{40, 0, 0, 0, 9, 8, 7}));
    EXPECT_EQ(effect->Parameters(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(pane[1]->Name(), "Canvas");
    // The plain item comes back as the base class, not as an effect item.
    EXPECT_EQ(dynamic_cast<const CLdPlugInPaletteItem*>(pane[2].get()), nullptr);
    EXPECT_EQ(pane[2]->Name(), "Plain");
    EXPECT_TRUE(pane[2]->CanApply());

    // Written again, the file is the same.
    LdStorePaletteLayout(path, load.layout);
    // A loaded layout stored again is byte for byte the file it came from.
    EXPECT_EQ(Bytes(path), bytes);
}

TEST_F(PaletteFile, MissingFileGivesTheDefaultQuietly)
{
    const LdPaletteLoad load = LdLoadPaletteLayout(path, 0, 0);
    EXPECT_FALSE(load.error);
    EXPECT_EQ(PaneSizes(load.layout), (std::vector<size_t>{13, 8, 4, 0}));
    // Loading a missing file does not create it.
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(PaletteFile, WithoutAShippedLayoutTheDefaultToolsHaveNoPreviews)
{
    CLdPaletteLayout made = CLdPaletteLayout::Default(0, 0);
    // Gives the shipped file's first tool a 100-byte image, so a load that used the shipped file
    // would show it.
    made.Panes()[0][0]->SetImage(std::vector<uint8_t>(100, 7));
    LdSetImageSourcePath("/build/Palette.bmp");
    const std::string shipped = (folder / "pal.default.dat").string();
    LdStorePaletteLayout(shipped, made);
    const std::vector<uint8_t> whole = Bytes(shipped);

    // Missing, or cut short after its first tool was read.
    for (bool present : {false, true}) {
        SCOPED_TRACE(present);
        // Half the file keeps the first tool but not the rest.
        if (present)
            Put(shipped, std::vector<uint8_t>(whole.begin(), whole.begin() + ptrdiff_t(whole.size() / 2)));
        else
            fs::remove(shipped);
        LdSetImageSourcePath("/pictures/Custom.bmp");
        // The fourth argument is the shipped default layout, read only because the user's file is
        // missing.
        const LdPaletteLoad load = LdLoadPaletteLayout(path, 0x10, 0x20, shipped);
        EXPECT_FALSE(load.error);
        EXPECT_EQ(PaneSizes(load.layout), (std::vector<size_t>{13, 8, 4, 0}));
        for (const auto& pane : load.layout.Panes())
            for (const auto& item : pane) {
                EXPECT_TRUE(item->Image().empty()) << item->Name();
                // The background passed to the load (0x10), not the shipped file's 0, is used for
                // every tool.
                EXPECT_EQ(item->Background(), 0x10u);
            }
        // The picture path written into the shipped file ("/build/Palette.bmp") is not adopted,
        // even when part of the file is read.
        EXPECT_EQ(LdImageSourcePath(), "/pictures/Custom.bmp");
    }
}

TEST_F(PaletteFile, DamagedFilesAreReportedAndKept)
{
    CLdPaletteLayout layout = CLdPaletteLayout::Default(0, 0);
    layout.Panes()[0][0]->SetImage(std::vector<uint8_t>(100, 7));
    LdStorePaletteLayout(path, layout);
    const std::vector<uint8_t> good = Bytes(path);

    std::vector<std::vector<uint8_t>> damaged;
    // Cuts after 1 byte, after 30 bytes, at half, and one byte short of the end.
    for (size_t cut : {size_t(1), size_t(30), good.size() / 2, good.size() - 1})
        damaged.emplace_back(good.begin(), good.begin() + ptrdiff_t(cut));
    // An unknown class name, a pane count and an image size far beyond the file.
    std::vector<uint8_t> renamed = good;
    for (size_t i = 0; i + 4 <= renamed.size(); ++i)
        if (std::string(renamed.begin() + ptrdiff_t(i), renamed.begin() + ptrdiff_t(i) + 4) == "CLdP") {
            renamed[i + 3] = 'X';
            break;
        }
    damaged.push_back(renamed);
    // No captions, then a pane count of 0x7FFFFFFF in a six-byte file.
    damaged.push_back({0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
    // One pane holding one item of a 14-letter class, "CLdPaletteItem". The last four bytes are a
    // little-endian 0x7FFFFFFF.
    damaged.push_back({0, 0, 1, 0, 0, 0, 1, 0, 0xFF, 0xFF, 1, 0, 14, 0, 'C', 'L', 'd', 'P', 'a', 'l', 'e', 't', 't',
                       'e', 'I', 't', 'e', 'm', 1, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});

    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        Put(path, damaged[i]);
        // Removes the previous case's copy, so the check below sees only this case's bytes.
        fs::remove(path + ".damaged");
        const LdPaletteLoad load = LdLoadPaletteLayout(path, 0, 0);
        ASSERT_TRUE(load.error);
        // The error text names the damaged file.
        EXPECT_NE(load.error->find(path), std::string::npos) << *load.error;
        EXPECT_EQ(PaneSizes(load.layout), (std::vector<size_t>{13, 8, 4, 0}));
        // The damaged bytes are kept unchanged beside the file under ".damaged".
        EXPECT_EQ(Bytes(path + ".damaged"), damaged[i]);
    }
}

TEST_F(PaletteFile, AParameterBlockLargerThanTheFileIsRefusedBeforeItIsAllocated)
{
    // One tab holding one tool whose stored parameter block (the file's last
    // eight bytes: its size, then four bytes) gets a damaged size. The same
    // for an effect's tool and for a tool of a command this program lacks.
    LdSetImageSourcePath("/p/Palette.bmp");
    for (uint32_t command : {32809u, 1u}) {
        CLdPaletteLayout layout;
        layout.AddTab("T");
        static_cast<CLdPlugInPaletteItem&>(layout.AddEffectItem(0, command, 0, 0)).SetParameters({1, 2, 3, 4});
        LdStorePaletteLayout(path, layout);
        const std::vector<uint8_t> good = Bytes(path);
        ASSERT_LT(good.size(), 100u);
        // The last eight bytes are the block size 4, little-endian, followed by the parameters 1,
        // 2, 3, 4.
        ASSERT_EQ(std::vector<uint8_t>(good.end() - 8, good.end()), (std::vector<uint8_t>{4, 0, 0, 0, 1, 2, 3, 4}));

        // 5 is one byte more than the four that follow. 0x7FFFFFFF is the largest positive int32;
        // 0x80000000 and 0xFFFFFFFF would be negative if read as signed.
        for (uint32_t size : {5u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
            SCOPED_TRACE(std::to_string(command) + " " + std::to_string(size));
            std::vector<uint8_t> damaged = good;
            // Writes the size little-endian over the stored 4; for example 0x80000000 becomes 0,
            // 0, 0, 0x80.
            for (int i = 0; i < 4; ++i)
                damaged[damaged.size() - 8 + size_t(i)] = uint8_t(size >> (8 * i));
            Put(path, damaged);
            fs::remove(path + ".damaged");
            const uint64_t peakBefore = PeakVirtualKb();
            const LdPaletteLoad load = LdLoadPaletteLayout(path, 0, 0);
            // 64 × 1024 kB is 64 MiB of address space, far below the gigabytes a trusted size
            // would reserve.
            EXPECT_LT(PeakVirtualKb() - peakBefore, 64u * 1024u) << "kB of address space taken";
            ASSERT_TRUE(load.error);
            EXPECT_EQ(PaneSizes(load.layout), (std::vector<size_t>{13, 8, 4, 0}));
            EXPECT_EQ(Bytes(path + ".damaged"), damaged);
            // The damaged file is moved aside rather than copied, so its name is free for the next
            // store.
            EXPECT_FALSE(fs::exists(path));
        }
    }
}

TEST_F(PaletteFile, AFailedWriteLeavesTheOldFile)
{
    CLdPaletteLayout layout = CLdPaletteLayout::Default(0, 0);
    // The folder "no" does not exist, so the store throws before anything is written.
    EXPECT_THROW(LdStorePaletteLayout((folder / "no" / "pal.dat").string(), layout), fw::FileException);
    Put(path, {1, 2, 3});
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // A process that can still write to a read-only folder, as root can, skips the check.
    if (::access(folder.c_str(), W_OK) != 0) {
        EXPECT_ANY_THROW(LdStorePaletteLayout(path, layout));
        EXPECT_EQ(Bytes(path), (std::vector<uint8_t>{1, 2, 3}));
    }
    // Write permission is restored so TearDown can delete the folder.
    fs::permissions(folder, fs::perms::owner_all);
}

TEST(PaletteFilePlace, TheLayoutIsTheUsersNotTheProgramFolders)
{
    // The program's folder may not be writable (an installed program), and
    // one user's tools are not another's.
    EXPECT_EQ(LdPaletteLayoutPath(),
              platform::SettingsLocation::ConfigFolder(platform::ProgramLocation::ProgramName()) + "pal.dat");
    // The layout never lives in the program's own folder.
    EXPECT_NE(fs::path(LdPaletteLayoutPath()).parent_path(), fs::path(platform::ProgramLocation::ProgramFolder()));
}
