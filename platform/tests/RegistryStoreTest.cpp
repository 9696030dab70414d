/*
 * Tests the registry store, a file of keys and typed values: lookups ignore case and stray
 * backslashes, any string bytes come back unchanged, two processes writing at once lose nothing,
 * and a set of values is written all or not at all. Each test builds a store in a fresh TestFolder
 * and opens it again through a second RegistryStore, so the checks run against what reached the
 * file. A file with another header is refused for writes, and RegistryDocument::Parse drops any
 * line it cannot read and keeps the rest.
 */
#include "platform/RegistryDocument.h"
#include "platform/RegistryStore.h"

#include "TestFolder.h"

#include "base/QnExcept.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/wait.h>
#include <unistd.h>

using platform::RegistryDocument;
using platform::RegistryStore;

namespace {
// A backslash-separated key path that several tests write under and read back with different
// casing.
const char* const kSaverKey = "Software\\Quendle Screen Savers\\WHIRL\\FILE";

// Built by appending: g++ 12 warns falsely on chains of string additions.
std::string Numbered(std::string text, int n, int m = -1)
{
    // Numbered("v", 1, 3) gives "v1_3"; with m left at -1 the suffix is left off, so Numbered("K",
    // 5) gives "K5".
    text += std::to_string(n);
    if (m >= 0) {
        text += '_';
        text += std::to_string(m);
    }
    return text;
}
// A store of keys K0 .. K<count - 1>, each with one number "v" = its index.
std::string StoreOfKeys(int count)
{
    // StoreOfKeys(2) gives "QNREG 1\n[K0]\n\"v\"=dword:0\n[K1]\n\"v\"=dword:1\n", written straight
    // to disk without going through RegistryStore.
    std::string text = "QNREG 1\n";
    for (int i = 0; i < count; ++i) {
        text += "[K";
        text += std::to_string(i);
        text += "]\n\"v\"=dword:";
        text += std::to_string(i);
        text += '\n';
    }
    return text;
}


} // namespace

TEST(RegistryStore, ALargeStoreAnswersEveryLookup)
{
    // 100 000 keys, as a store grown over years may hold; how long a lookup
    // takes is measured by the benchmarks, not here.
    TestFolder folder;
    const std::string path = folder / "registry";
    TestFolder::Write(path, StoreOfKeys(100'000));
    // The key is given as "k99999" and the value as "V" while the file holds "K99999" and "v", so
    // the last key is found without regard to case.
    EXPECT_EQ(RegistryStore(path).GetNumber(Numbered("k", 99'999), "V"), uint32_t(99'999));
    for (int i : {0, 500, 99'999})
        EXPECT_EQ(RegistryStore(path).GetNumber(Numbered("K", i), "v"), uint32_t(i));
}

TEST(RegistryStore, KeepsStringsNumbersAndBytesUnderNamesMatchedWithoutCase)
{
    TestFolder folder;
    RegistryStore store(folder / "registry");
    EXPECT_EQ(store.GetString(kSaverKey, "Path"), std::nullopt);
    EXPECT_FALSE(store.KeyExists("Software"));

    store.SetString(kSaverKey, "Path", "/home/ann/lodo40ss.bmp");
    // A trailing backslash here and a leading and doubled one on the next line name the same key
    // as kSaverKey, so both writes land on one value named without case, and the later "second"
    // wins.
    store.SetString("software\\quendle screen savers\\whirl\\file\\", "NAME", "first");
    store.SetString("\\Software\\\\Quendle Screen Savers\\WHIRL\\FILE", "name", "second");
    store.SetNumber(kSaverKey, "Size", 10);
    store.SetBinary(kSaverKey, "Blob", {0, 1, 0xFE, 0xFF});

    RegistryStore again(folder / "registry");
    EXPECT_EQ(again.GetString("SOFTWARE\\QUENDLE SCREEN SAVERS\\WHIRL\\FILE", "path"), "/home/ann/lodo40ss.bmp");
    EXPECT_EQ(again.GetString(kSaverKey, "Name"), "second");
    EXPECT_EQ(again.GetNumber(kSaverKey, "size"), 10u);
    EXPECT_EQ(again.GetBinary(kSaverKey, "blob"), (std::vector<uint8_t>{0, 1, 0xFE, 0xFF}));
    // A value stored as a number is not returned when asked for as a string.
    EXPECT_EQ(again.GetString(kSaverKey, "Size"), std::nullopt); // a number, not a string
    EXPECT_EQ(again.GetString("Software\\Quendle Screen Savers\\ZOOM\\FILE", "Path"), std::nullopt);
    EXPECT_TRUE(again.KeyExists("software\\Quendle Screen Savers"));
    // A name cut partway through a key component is not a key, although whole-component prefixes
    // are.
    EXPECT_FALSE(again.KeyExists("Software\\Quendle"));

    again.CreateKey("Software\\Quendle Screen Savers\\ZOOM\\FILE");
    EXPECT_TRUE(again.KeyExists("Software\\Quendle Screen Savers\\ZOOM\\FILE"));
    // Only two files exist after the writes, so each write leaves no temporary file behind.
    EXPECT_EQ(folder.Count(), 2u); // the store and its lock file, no temporary file
}

TEST(RegistryStore, StringsWithAnyBytesComeBackUnchanged)
{
    TestFolder folder;
    RegistryStore store(folder / "registry");
    // The texts hold quotes, backslashes, line breaks, an embedded NUL, control bytes, non-ASCII
    // bytes and brackets; the size 10 keeps the NUL and the bytes after it.
    const std::string texts[] = {"", "with \"quotes\" and \\ backslashes\\", "two\nlines\r\n\ttab",
                                 std::string("nul\0and\x7f\x01", 10), "caf\xC3\xA9 ]["};
    for (size_t i = 0; i < std::size(texts); ++i)
        store.SetString(kSaverKey, Numbered(texts[i], int(i)), texts[i]);
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(store.GetString(kSaverKey, Numbered(texts[i], int(i))), texts[i]) << i;
}

TEST(RegistryStore, TwoProcessesWritingTheSameFileBothKeepTheirValues)
{
    TestFolder folder;
    const std::string path = folder / "registry";
    constexpr int kValues = 40;
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        // Each child opens its own store and writes under the same key spelled with different
        // case, using names v0_i or v1_i, so the parent must find all 80 values under one key.
        children[child] = fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            RegistryStore store(path);
            for (int i = 0; i < kValues; ++i)
                store.SetNumber(child == 0 ? "Software\\A" : "software\\a", Numbered("v", child, i), uint32_t(i));
            // _exit ends the child without running the test framework's exit handling a second
            // time.
            _exit(0);
        }
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    RegistryStore store(path);
    for (int child = 0; child < 2; ++child)
        for (int i = 0; i < kValues; ++i)
            EXPECT_EQ(store.GetNumber("SOFTWARE\\A", Numbered("V", child, i)), uint32_t(i));
}

// Values set together reach the file together: all of them, or none when
// one cannot be (a key name the file cannot hold).
TEST(RegistryStore, ValuesSetTogetherAreStoredAllOrNone)
{
    TestFolder folder;
    RegistryStore store(folder / "registry");
    store.SetString(kSaverKey, "Path", "/old.bmp");
    const std::string before = TestFolder::Read(store.Path());
    const platform::RegistrySetting refused[] = {{kSaverKey, "Path", std::string("/new.bmp")},
                                                 {"Bad\nKey", "v", uint32_t(1)}};
    // The second setting's key holds a line break and is refused, and the file must be byte for
    // byte as before, so the first setting was not written either.
    EXPECT_THROW(store.SetAll(refused), QnExcept);
    EXPECT_EQ(TestFolder::Read(store.Path()), before);
    const platform::RegistrySetting values[] = {{kSaverKey, "Path", std::string("/new.bmp")},
                                                {kSaverKey, "Size", std::string("40")},
                                                {"system.ini\\boot", "SCRNSAVE.EXE", std::string("/usr/bin/whirl")}};
    // A value of digits given as a string stays a string, as GetString on the next lines shows.
    store.SetAll(values);
    EXPECT_EQ(store.GetString(kSaverKey, "path"), "/new.bmp");
    EXPECT_EQ(store.GetString(kSaverKey, "Size"), "40");
    EXPECT_EQ(store.GetString("System.ini\\Boot", "scrnsave.exe"), "/usr/bin/whirl");
    EXPECT_EQ(folder.Count(), 2u);  // the store and its lock file: nothing left over
}

TEST(RegistryStore, AFileOfAnotherFormIsNeitherReadNorOverwritten)
{
    TestFolder folder;
    const std::string path = folder / "registry";
    // The header is not "QNREG 1", so the store reads no keys from it and refuses to write rather
    // than replace the file.
    TestFolder::Write(path, "REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n");
    RegistryStore store(path);
    EXPECT_FALSE(store.KeyExists("HKEY_CURRENT_USER"));
    EXPECT_THROW(store.SetString("Software", "x", "y"), QnExcept);
    EXPECT_EQ(TestFolder::Read(path), "REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n");
    EXPECT_THROW(store.CreateKey("bad\nkey"), QnExcept);
}

TEST(RegistryDocument, DropsLinesThatDoNotParseAndKeepsTheRest)
{
    // Expected: the CRLF header becomes LF; the value before any key, the second "ok", the bad
    // escape, the unterminated string, a dword of 2^32, a negative dword, an odd count of hex
    // digits and the garbage line are all dropped; 4294967295, the largest 32-bit value, is kept.
    RegistryDocument document = RegistryDocument::Parse("QNREG 1\r\n"
                                                        "\"orphan\"=sz:\"no key\"\n"
                                                        "[A\\B]\n"
                                                        "\"ok\"=sz:\"yes\"\n"
                                                        "\"ok\"=sz:\"second\"\n"
                                                        "\"bad escape\"=sz:\"\\q\"\n"
                                                        "\"unterminated\"=sz:\"abc\n"
                                                        "\"big\"=dword:4294967296\n"
                                                        "\"negative\"=dword:-1\n"
                                                        "\"odd\"=hex:abc\n"
                                                        "garbage\n"
                                                        "\"n\"=dword:4294967295\n");
    EXPECT_EQ(document.Text(), "QNREG 1\n\n[A\\B]\n\"ok\"=sz:\"yes\"\n\"n\"=dword:4294967295\n");
}
