// Whether a file's content may have changed since a version of it was
// noted, old rule against new over generated changes: the old rule took
// any change of the stamp for one; the new one asks the content where only
// times changed. It never misses a change of the bytes, and every case the
// old rule counted and the new one does not holds the very bytes noted.
#include "platform/FileIdentity.h"
#include "platform/FileVersion.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

int64_t CoarseNowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Until the clock of the files' times has passed the file's change time:
// a change that comes after is seen in the stamp.
void PastChangeTime(const std::string& path)
{
    const std::optional<platform::FileStamp> stamp = platform::StampNow(path);
    while (stamp && CoarseNowNs() <= stamp->changedNs)
        usleep(500);
}

void WriteInPlace(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out) << bytes;
}

} // namespace

TEST(FileVersion, TheContentDecidesWhereOnlyTimesChanged)
{
    TestFolder folder;
    const std::string path = folder / "picture";
    std::mt19937 rng(20261213);
    std::string noise(1 << 16, '\0');
    for (char& c : noise)
        c = char(rng());
    enum Change {
        SameMode, OtherMode, Link, Attribute, Touch, SameBytes, OtherBytesSameSize, OtherBytesTimeBack, Longer,
        Shorter, ReplacedBySameBytes, ReplacedByOthers, kChanges
    };
    int explained = 0, asked = 0;
    for (int run = 0; run < 150; ++run) {
        SCOPED_TRACE(run);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        // Mostly small; now and then over a few pieces of the hash (those
        // cost most, the sanitizers' build many times more).
        const size_t size = rng() % 8 ? rng() % (1 << 16) : rng() % ((5 << 19) + 100);
        std::string original;
        while (original.size() < size)
            original.append(noise, rng() % noise.size(), size - original.size());
        TestFolder::Write(path, original);
        const timespec past[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
        utimensat(AT_FDCWD, path.c_str(), past, 0);
        const std::optional<platform::FileStamp> stamp = platform::StampNow(path);
        ASSERT_TRUE(stamp);
        const std::optional<platform::FileVersion> known = platform::VersionAt(path, *stamp);
        // A large file is hashed beside: it is done before anything changes.
        ASSERT_TRUE(known->content->Get());
        PastChangeTime(path);

        const int changes = std::uniform_int_distribution<int>(1, 3)(rng);
        for (int i = 0; i < changes; ++i) {
            std::string other = TestFolder::Read(path);
            if (!other.empty())
                other[rng() % other.size()] ^= 1;
            switch (Change(rng() % kChanges)) {
            case SameMode: chmod(path.c_str(), 0644); break;
            case OtherMode: chmod(path.c_str(), 0600); break;
            case Link: link(path.c_str(), (path + std::to_string(i)).c_str()); break;
            case Attribute: setxattr(path.c_str(), "user.synced", "1", 1, 0); break;
            case Touch: utimensat(AT_FDCWD, path.c_str(), nullptr, 0); break;
            case SameBytes: WriteInPlace(path, TestFolder::Read(path)); break;
            case OtherBytesSameSize: WriteInPlace(path, other); break;
            case OtherBytesTimeBack: {
                struct stat before {};
                stat(path.c_str(), &before);
                WriteInPlace(path, other);
                const timespec times[2] = {before.st_atim, before.st_mtim};
                utimensat(AT_FDCWD, path.c_str(), times, 0);
                break;
            }
            case Longer: std::ofstream(path, std::ios::binary | std::ios::app) << 'x'; break;
            case Shorter: truncate(path.c_str(), off_t(other.size() / 2)); break;
            case ReplacedBySameBytes:
            case ReplacedByOthers: {
                const bool same = rng() % 2;
                TestFolder::Write(path + ".new", same ? TestFolder::Read(path) : other);
                std::filesystem::rename(path + ".new", path);
                break;
            }
            case kChanges: break;
            }
        }
        const std::optional<platform::FileStamp> now = platform::StampNow(path);
        ASSERT_TRUE(now);
        const bool oldRule = *now != known->stamp;
        const bool newRule = platform::ContentMayDiffer(*known, *now, path);
        const bool sameBytes = TestFolder::Read(path) == original;
        if (!sameBytes) {
            EXPECT_TRUE(newRule) << "a change of the content was missed";
        }
        if (!oldRule) {
            EXPECT_FALSE(newRule) << "asked where the stamp is the same";
        }
        if (oldRule && !newRule) {
            EXPECT_TRUE(sameBytes);
            ++explained;
        }
        asked += newRule;
    }
    // Both kinds came up.
    EXPECT_GT(explained, 20);
    EXPECT_GT(asked, 20);
}
