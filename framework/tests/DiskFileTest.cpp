// Reading a file on disk through its buffer: the same bytes and positions as
// the file itself however reads and seeks mix, and few system calls for an
// archive that reads field by field. What a file written anew grants, and
// what a safe save writes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <random>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "framework/Archive.h"
#include "framework/DiskFile.h"
#include "framework/Exception.h"
#include "framework/MemFile.h"
#include "platform/tests/AccessLists.h"
#include "platform/tests/InPlaceSaves.h"
#include "platform/tests/TestAccounts.h"
#include "platform/tests/TestFolder.h"

namespace {

std::vector<uint8_t> Pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

std::string WriteFile(const QTemporaryDir& dir, const std::vector<uint8_t>& bytes)
{
    const std::string path = dir.filePath("data.bin").toStdString();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Read system calls of this process so far (read and pread alike).
long ReadCalls()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = -1;
    while (io >> key >> value)
        if (key == "syscr:")
            return value;
    return -1;
}

TEST(DiskFile, ReadsAndSeeksGiveTheFilesBytesWhereverTheyFall)
{
    QTemporaryDir dir;
    // Three buffers and a bit: reads end inside, at and past a buffer's end.
    const std::vector<uint8_t> bytes = Pattern(3 * fw::DiskFile::kReadBufferSize + 1234);
    fw::DiskFile disk(WriteFile(dir, bytes), fw::DiskFile::kRead);
    fw::MemFile memory(bytes);
    EXPECT_EQ(disk.GetLength(), bytes.size());

    std::mt19937 random(12345);
    const size_t sizes[] = {0, 1, 4, 15000, fw::DiskFile::kReadBufferSize - 1, fw::DiskFile::kReadBufferSize,
                            fw::DiskFile::kReadBufferSize + 3, 5 * fw::DiskFile::kReadBufferSize};
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        if (random() % 4 == 0) {
            // Back a little (a reader that looks ahead), or anywhere up to the end.
            const uint64_t at = disk.GetPosition();
            const uint64_t to =
                random() % 2 ? at - std::min<uint64_t>(at, random() % 40) : random() % (bytes.size() + 1);
            disk.Seek(to);
            memory.Seek(to);
        }
        const size_t count = sizes[random() % std::size(sizes)];
        std::vector<uint8_t> got(count), want(count);
        got.resize(disk.Read(got.data(), count));
        want.resize(memory.Read(want.data(), count));
        ASSERT_EQ(got, want);
        ASSERT_EQ(disk.GetPosition(), memory.GetPosition());
    }
}

TEST(DiskFile, AnArchiveReadingFieldByFieldReadsTheDiskInBuffers)
{
    if (ReadCalls() < 0)
        GTEST_SKIP() << "no /proc/self/io on this system";
    QTemporaryDir dir;
    constexpr uint32_t kFields = 20000;
    fw::MemFile stored;
    {
        fw::Archive ar(stored, fw::Archive::store);
        for (uint32_t i = 0; i < kFields; ++i)
            ar << i << std::to_string(i);
        ar.Close();
    }
    const std::string path = WriteFile(dir, stored.data());

    const long before = ReadCalls();
    fw::DiskFile file(path, fw::DiskFile::kRead);
    fw::Archive ar(file, fw::Archive::load);
    for (uint32_t i = 0; i < kFields; ++i) {
        uint32_t number = 0;
        std::string text;
        ar >> number >> text;
        ASSERT_EQ(number, i);
        ASSERT_EQ(text, std::to_string(i));
    }
    const long calls = ReadCalls() - before;
    // The file is about 3 buffers long.
    EXPECT_LE(calls, 2 + long(stored.data().size() / fw::DiskFile::kReadBufferSize) + 2) << calls;
    EXPECT_THROW(ar.ReadString(), fw::ArchiveException);
}

}  // namespace

// A file written anew, safely or straight, gets what open(..., 0666) gives
// there: what the umask leaves, or the folder's list for new files; one
// that exists keeps its mode through a safe save.
TEST(DiskFile, NewFilesFollowTheUmaskAndASafeSaveKeepsAnExistingFilesMode)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        acl::List list;
    } folders[] = {
        {"plain", {}},
        {"naming-a-user",
         {{acl::kOwner, 7}, {acl::kNamedUser, 6, 4321}, {acl::kOwningGroup, 4}, {acl::kMask, 6}, {acl::kOthers, 0}}},
    };
    for (const auto& kind : folders) {
        const std::string where = dir.filePath(kind.name).toStdString();
        ASSERT_EQ(::mkdir(where.c_str(), 0777), 0);
        if (!kind.list.empty() && !acl::Set(where, acl::kDefault, kind.list))
            continue;  // a file system that keeps no access lists
        for (const mode_t mask : {mode_t(022), mode_t(077)}) {
            const mode_t old = ::umask(mask);
            for (const fw::DiskFile::Mode mode : {fw::DiskFile::kSafeSave, fw::DiskFile::kCreateWrite}) {
                SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " in a folder " << kind.name
                                                << " under umask 0" << std::oct << mask);
                const std::string path = where + "/new" + std::to_string(mask) + "-" + std::to_string(int(mode));
                fw::DiskFile file(path, mode);
                file.Write("x", 1);
                file.Commit();
                EXPECT_EQ(acl::MadeOf(path), acl::AsOpenMakesIn(where));
                struct stat info {};
                ASSERT_EQ(::stat(path.c_str(), &info), 0);
                if (kind.list.empty()) {
                    EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
                }
                ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
                const acl::Made kept = acl::MadeOf(path);
                fw::DiskFile again(path, fw::DiskFile::kSafeSave);
                again.Commit();
                EXPECT_EQ(acl::MadeOf(path), kept);
            }
            ::umask(old);
        }
    }
}

// A safe save writes what the name reaches, as a picture's save does: the
// file at the end of a chain of symbolic links (made where a link dangles),
// and a file of two hard links for both, the links left as they were.
TEST(DiskFile, ASafeSaveWritesThroughLinks)
{
    TestFolder folder;
    const auto save = [](const std::string& path, const std::string& text) {
        fw::DiskFile file(path, fw::DiskFile::kSafeSave);
        file.Write(text.data(), text.size());
        file.Commit();
    };
    const auto isLink = [](const std::string& path) {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    };
    ASSERT_EQ(::symlink("made.dat", (folder / "dangling").c_str()), 0);
    save(folder / "dangling", "one");
    EXPECT_TRUE(isLink(folder / "dangling"));
    EXPECT_EQ(TestFolder::Read(folder / "made.dat"), "one");

    ASSERT_EQ(::mkdir((folder / "sub").c_str(), 0700), 0);
    ASSERT_EQ(::symlink((folder / "made.dat").c_str(), (folder / "sub/second").c_str()), 0);
    ASSERT_EQ(::symlink("sub/second", (folder / "first").c_str()), 0);
    save(folder / "first", "two");
    EXPECT_TRUE(isLink(folder / "first"));
    EXPECT_TRUE(isLink(folder / "sub/second"));
    EXPECT_EQ(TestFolder::Read(folder / "made.dat"), "two");

    ASSERT_EQ(::link((folder / "made.dat").c_str(), (folder / "hard.dat").c_str()), 0);
    struct stat before {}, after {};
    ASSERT_EQ(::stat((folder / "made.dat").c_str(), &before), 0);
    save(folder / "hard.dat", "three, longer");
    ASSERT_EQ(::stat((folder / "made.dat").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(TestFolder::Read(folder / "made.dat"), "three, longer");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"dangling", "first", "hard.dat", "made.dat", "sub"}))
        << "a backup or temporary file was left";
}

// On a machine shared by several users and groups (throwaway ones, root
// only), a safe save leaves a file as a picture's save does: saved by its
// owner, the new file grants what it granted, access list and all; saved by
// another who may write it, the file itself is written (its owner stays,
// and the system takes its set-user bit away); one its saver may not write
// is refused.
TEST(DiskFile, ASafeSaveLeavesAFileAsAPicturesSaveDoes)
{
    using namespace accounts;
    if (!TestAccountsCanBeMade())
        GTEST_SKIP() << "throwaway users and groups need root and mount namespaces";
    // b may read and write it, its group only read it, others nothing.
    const acl::List bWritesItsGroupReads{
        {acl::kOwner, 6}, {acl::kNamedUser, 6, kB.uid}, {acl::kOwningGroup, 4}, {acl::kMask, 6}, {acl::kOthers, 0}};
    struct Case {
        const char* name;
        mode_t mode;  // the file's, its owner and group
        uid_t owner;
        gid_t group;
        const TestAccount* saver;  // null: the superuser
        bool saved;
        mode_t savedMode;  // the file's afterwards, its owner and group
        uid_t savedOwner;
        gid_t savedGroup;
        std::vector<const TestAccount*> outsiders;  // may not read it
        std::vector<const TestAccount*> writers = {};  // may write it
        acl::List list = {};
        acl::List folderList = {};
    };
    const Case cases[] = {
        // The saver's primary group is not the file's: b and d are kept out.
        {"ReadableByItsGroup", 0640, kA.uid, kPriv, &kA, true, 0640, kA.uid, kPriv, {&kB, &kD, &kE}},
        // Its saver cannot give a new file the file's group: the file itself
        // is written, and reads as before.
        {"ItsSaverOutsideItsGroup", 0640, kB.uid, kPriv, &kB, true, 0640, kB.uid, kPriv, {&kD, &kE}},
        {"TheSaversOwnSetUserAndGroupProgram", 06750, kA.uid, kPriv, &kA, true, 06750, kA.uid, kPriv, {&kB}},
        {"AnothersSetUserProgramItsGroupWrites", 04770, kC.uid, kPriv, &kA, true, 0770, kC.uid, kPriv, {&kB}},
        {"AnothersSetUserProgram", 04755, kC.uid, kPriv, &kA, false, 04755, kC.uid, kPriv, {}},
        {"AnothersSetGroupProgramOfAGroupNotTheSavers", 02755, kC.uid, kOther, &kA, false, 02755, kC.uid, kOther, {}},
        {"AnothersSetUserProgramSavedByTheSuperuser", 04755, kC.uid, kPriv, nullptr, true, 04755, kC.uid, kPriv, {}},
        {"AListNamingAnotherUser", 0600, kA.uid, kPriv, &kA, true, 0660, kA.uid, kPriv, {&kD, &kE}, {&kA, &kB},
         bWritesItsGroupReads},
        {"AListSavedByTheUserItNames", 0600, kA.uid, kPriv, &kB, true, 0660, kA.uid, kPriv, {&kD, &kE}, {&kA, &kB},
         bWritesItsGroupReads},
        {"NoListInAFolderWhoseListNamesAnotherUser", 0640, kA.uid, kPriv, &kA, true, 0640, kA.uid, kPriv,
         {&kB, &kD, &kE}, {&kA}, {},
         {{acl::kOwner, 7}, {acl::kNamedUser, 6, kB.uid}, {acl::kOwningGroup, 7}, {acl::kMask, 7}, {acl::kOthers, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
        const std::string path = folder / "layout.dat";
        TestFolder::Write(path, "old");
        ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        if ((!c.list.empty() && !acl::Set(path, acl::kAccess, c.list)) ||
            (!c.folderList.empty() && !acl::Set(folder.Path(), acl::kDefault, c.folderList)))
            continue;  // a file system that keeps no access lists
        const std::string list = acl::Get(path);

        EXPECT_EQ(AsUser(c.saver ? Who(*c.saver) : Who(),
                         [&] {
                             try {
                                 fw::DiskFile file(path, fw::DiskFile::kSafeSave);
                                 file.Write("new", 3);
                                 file.Commit();
                                 return 0;
                             } catch (const fw::FileException&) {
                                 return 1;
                             }
                         }),
                  c.saved ? 0 : 1);
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(TestFolder::Read(path), c.saved ? "new" : "old");
        EXPECT_EQ(info.st_uid, c.savedOwner);
        EXPECT_EQ(info.st_mode & 07777, c.savedMode) << std::oct << (info.st_mode & 07777);
        EXPECT_EQ(info.st_gid, c.savedGroup);
        EXPECT_EQ(acl::Get(path), list);
        for (const TestAccount* outsider : c.outsiders)
            EXPECT_NE(AsUser(*outsider, [&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC) >= 0 ? 0 : 1; }), 0)
                << outsider->name << " reads it";
        for (const TestAccount* writer : c.writers)
            EXPECT_EQ(AsUser(*writer, [&] { return ::open(path.c_str(), O_RDWR | O_CLOEXEC) >= 0 ? 0 : 1; }), 0)
                << writer->name << " may not write it";
        EXPECT_EQ(folder.Count(), 1u);
    }
}
