// On a machine shared by several users and groups: the backup of a write in
// place, and a copy of it kept aside, grant nobody more than the picture
// does, and a backup that one who may not write the picture could have
// written is never put back. The users and groups are throwaway ones (root
// only).
#include "platform/AtomicFile.h"
#include "platform/BackupRecord.h"
#include "platform/InPlaceWrite.h"
#include "platform/SaveMarks.h"

#include "AccessLists.h"
#include "InPlaceSaves.h"
#include "TestAccounts.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace accounts;
using platform::AtomicFile;
using platform::InPlaceWrite;

namespace {

// The names in folder but the temporary files of saves and the marks that
// stay with them: a saver's are its own to remove.
std::vector<std::string> NamesBesideTemporaryFiles(const TestFolder& folder)
{
    std::vector<std::string> names = folder.Names();
    std::erase_if(names, [](const std::string& name) {
        return name.starts_with(AtomicFile::kTempPrefix) || name == platform::kMarkFolder;
    });
    return names;
}

// The backup a write cut short left in folder; "" when there is none.
std::string BackupIn(const TestFolder& folder)
{
    for (const std::string& name : folder.Names())
        if (name.starts_with(InPlaceWrite::kBackupPrefix))
            return folder / name;
    return "";
}

bool CanOpen(const TestAccount& who, const std::string& path, int flags)
{
    return AsUser(who, [&] { return open(path.c_str(), flags | O_CLOEXEC) >= 0 ? 0 : 1; }) == 0;
}

// What file grants beyond what picture does (its owner's bits aside).
mode_t GrantedBeyond(const std::string& file, mode_t picture)
{
    struct stat info;
    return stat(file.c_str(), &info) == 0 ? info.st_mode & 0077 & ~picture : 07777;
}

const std::string kOld(200000, 'o');

enum class List {
    None,
    FolderGrantsD,     // the folder's list for new files names d (after the picture was made)
    PictureGrantsDNotItsGroup,  // the picture's own: d may read it, its group nothing
};

// Gives the folder or the picture its access list; false where the file
// system keeps none.
bool GiveList(List list, const TestFolder& folder, const std::string& photo)
{
    switch (list) {
    case List::None:
        return true;
    case List::FolderGrantsD:
        return acl::Set(folder.Path(), acl::kDefault,
                        {{acl::kOwner, 7}, {acl::kNamedUser, 6, kD.uid}, {acl::kOwningGroup, 7}, {acl::kMask, 7},
                         {acl::kOthers, 7}});
    case List::PictureGrantsDNotItsGroup:
        return acl::Set(photo, acl::kAccess,
                        {{acl::kOwner, 6}, {acl::kNamedUser, 4, kD.uid}, {acl::kOwningGroup, 0}, {acl::kMask, 4},
                         {acl::kOthers, 0}});
    }
    return false;
}

// A picture in a shared folder (sticky unless told), with a second link
// beside it: its saves are written into the file itself.
std::string SharedPicture(const TestFolder& folder, mode_t mode, uid_t owner, gid_t group, mode_t folderMode = 01777)
{
    EXPECT_EQ(chmod(folder.Path().c_str(), folderMode), 0);
    const std::string photo = folder / "photo.bmp";
    TestFolder::Write(photo, kOld);
    EXPECT_EQ(chown(photo.c_str(), owner, group), 0);
    EXPECT_EQ(chmod(photo.c_str(), mode), 0);
    EXPECT_EQ(link(photo.c_str(), (folder / "link.bmp").c_str()), 0);
    return photo;
}

} // namespace

TEST(BackupGrants, ABackupAndACopyKeptAsideGrantNobodyMoreThanThePicture)
{
    if (!TestAccountsCanBeMade())
        GTEST_SKIP() << "throwaway users and groups need root and mount namespaces";
    struct Case {
        const char* name;
        mode_t mode;  // the picture's, its owner and group
        uid_t owner;
        gid_t group;
        const TestAccount* saver;                    // whose save is cut short
        std::vector<const TestAccount*> outsiders;   // may not read the picture
        const TestAccount* settler;                  // whose next save settles the backup
        bool writtenSince;                           // the backup is kept aside, not put back
        mode_t folderMode;  // not sticky where another than the saver settles (and removes) it
        List list = List::None;
        gid_t folderGroup = 0;  // the folder's, when not root's
    };
    const Case cases[] = {
        {"ReadableByItsGroup", 0640, kA.uid, kPriv, &kA, {&kB, &kD, &kE}, &kA, false, 01777},
        {"WritableByItsGroup", 0660, 0, kPriv, &kA, {&kB, &kE}, &kC, false, 0777},
        {"WritableByItsGroupKeptAsideByAnother", 0660, 0, kPriv, &kA, {&kB, &kE}, &kC, true, 0777},
        // Its saver is not in its group: the backup is the saver's alone.
        {"ItsOwnerOutsideItsGroup", 0640, kB.uid, kPriv, &kB, {&kD}, &kB, false, 01777},
        {"InAFolderWhoseListGrantsAnotherUser", 0660, 0, kPriv, &kA, {&kB, &kD, &kE}, &kC, true, 0777,
         List::FolderGrantsD},
        {"WithAListOfItsOwnThatKeepsItsGroupOut", 0640, kA.uid, kPriv, &kA, {&kB, &kC}, &kA, false, 01777,
         List::PictureGrantsDNotItsGroup},
        // Only its group may enter the folder, and save there.
        {"InAFolderOfItsGroupSettledByAnotherOfIt", 0660, 0, kPriv, &kA, {&kB, &kE}, &kC, false, 02770, List::None,
         kPriv},
    };
    bool listsSkipped = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        if (c.folderGroup) {
            ASSERT_EQ(chown(folder.Path().c_str(), 0, c.folderGroup), 0);
        }
        const std::string photo = SharedPicture(folder, c.mode, c.owner, c.group, c.folderMode);
        if (!GiveList(c.list, folder, photo)) {
            listsSkipped = true;
            continue;
        }
        TearWrite(photo, std::string(200000, 'N'), *c.saver);
        const std::string backup = BackupIn(folder);
        ASSERT_FALSE(backup.empty());
        EXPECT_EQ(GrantedBeyond(backup, c.mode), 0u);
        for (const TestAccount* outsider : c.outsiders) {
            SCOPED_TRACE(outsider->name);
            EXPECT_FALSE(CanOpen(*outsider, backup, O_RDONLY)) << "the old picture is read by one it keeps out";
            EXPECT_FALSE(CanOpen(*outsider, backup, O_WRONLY));
        }

        const std::string written = "written since by another program";
        if (c.writtenSince)
            TestFolder::Write(photo, written);
        EXPECT_EQ(SaveAs(*c.settler, folder / "other.bmp"), 0);
        std::vector<std::string> expected{"link.bmp", "other.bmp", "photo.bmp"};
        if (c.writtenSince) {
            const std::string kept = "photo (kept from an unfinished save).bmp";
            expected.insert(expected.begin() + 2, kept);
            EXPECT_EQ(TestFolder::Read(photo), written);
            EXPECT_TRUE(TestFolder::Read(folder / kept) == kOld);
            EXPECT_EQ(GrantedBeyond(folder / kept, c.mode), 0u);
            for (const TestAccount* outsider : c.outsiders)
                EXPECT_FALSE(CanOpen(*outsider, folder / kept, O_RDONLY)) << outsider->name;
        } else {
            EXPECT_TRUE(TestFolder::Read(photo) == kOld) << "the backup was not put back";
        }
        EXPECT_EQ(NamesBesideTemporaryFiles(folder), expected);
    }
    if (listsSkipped)
        GTEST_SKIP() << "this file system keeps no access lists";
}

// A backup that a user who may not write the picture could have written
// (as earlier versions made them, of the saver's group; writable by all
// while the picture's mode let all write it, no longer): its content, and
// its mark that it went back, are never taken; it stays, and its owner
// hears of it once (another who may write the picture, not at all).
TEST(BackupGrants, ABackupAnOutsiderCouldHaveWrittenIsNeverPutBack)
{
    if (!TestAccountsCanBeMade())
        GTEST_SKIP() << "throwaway users and groups need root and mount namespaces";
    enum class Meddling { ContentPlanted, MarkedPutBack };
    struct Case {
        const char* name;
        mode_t mode;         // the picture's when the save was cut short (root:priv)
        gid_t backupGroup;   // given to the backup afterwards (0: left)
        mode_t backupMode;
        Meddling meddling;   // by b, outside priv
        mode_t modeAtTheNextSave;
    };
    const Case cases[] = {
        {"OfTheSaversGroupContentPlanted", 0660, kUsers, 0660, Meddling::ContentPlanted, 0660},
        {"OfTheSaversGroupMarkedPutBack", 0660, kUsers, 0660, Meddling::MarkedPutBack, 0660},
        {"WritableByAllNoLonger", 0666, 0, 0666, Meddling::ContentPlanted, 0660},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const std::string photo = SharedPicture(folder, c.mode, 0, kPriv);
        TearWrite(photo, std::string(200000, 'N'), kA);
        const std::string torn = TestFolder::Read(photo);
        const std::string backup = BackupIn(folder);
        ASSERT_FALSE(backup.empty());
        if (c.backupGroup) {
            ASSERT_EQ(chown(backup.c_str(), uid_t(-1), c.backupGroup), 0);
        }
        ASSERT_EQ(chmod(backup.c_str(), c.backupMode), 0);
        // What b writes: a backup's record of the torn picture (which b may
        // not read), with b's content.
        WritePlantedBackup(folder / "planted", photo, "planted by b");
        const std::string planted = TestFolder::Read(folder / "planted");
        ASSERT_EQ(unlink((folder / "planted").c_str()), 0);
        ASSERT_EQ(AsUser(kB,
                         [&] {
                             if (c.meddling == Meddling::ContentPlanted) {
                                 TestFolder::Write(backup, planted);
                                 return TestFolder::Read(backup) == planted ? 0 : 1;
                             }
                             const int fd = open(backup.c_str(), O_RDWR);
                             platform::BackupRecord record;
                             if (fd < 0 || !platform::ReadBackupRecord(fd, &record))
                                 return 1;
                             record.putBack = true;
                             return platform::WriteBackupRecord(fd, record);
                         }),
                  0);
        ASSERT_EQ(chmod(photo.c_str(), c.modeAtTheNextSave), 0);

        testing::internal::CaptureStderr();
        EXPECT_EQ(SaveAs(kA, folder / "a.bmp"), 0);
        EXPECT_EQ(SaveAs(kC, folder / "c.bmp"), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(TestFolder::Read(photo) == torn) << "the backup went back";
        struct stat info;
        EXPECT_EQ(lstat(backup.c_str(), &info), 0) << "the backup was removed";
        EXPECT_EQ(Occurrences(said, backup), 1u) << said;
    }
}
