// On a machine shared by several users and groups: a save leaves the file
// granting exactly what it granted, access list and all, whoever saves it
// and whatever the folder's list gives new files. The users and groups are
// throwaway ones (root only).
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

namespace {

// Whether each of the users may read and write path.
std::string WhoMay(const std::string& path)
{
    std::string may;
    for (const TestAccount* who : {&kA, &kB, &kC, &kD, &kE}) {
        const int mayDo = AsUser(*who, [&] {
            return (open(path.c_str(), O_RDONLY | O_CLOEXEC) >= 0 ? 1 : 0) |
                   (open(path.c_str(), O_WRONLY | O_CLOEXEC) >= 0 ? 2 : 0);
        });
        may += std::string(who->name) + ":" + (mayDo & 1 ? "r" : "-") + (mayDo & 2 ? "w" : "-") + " ";
    }
    return may;
}

struct Grants {
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::string list;
    std::string whoMay;
    bool operator==(const Grants&) const = default;
};

Grants GrantsOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0);
    return {info.st_uid, info.st_gid, info.st_mode & 07777, acl::Get(path), WhoMay(path)};
}

void PrintTo(const Grants& grants, std::ostream* out)
{
    *out << grants.owner << ":" << grants.group << " 0" << std::oct << grants.mode << std::dec << " list of "
         << grants.list.size() << " bytes, " << grants.whoMay;
}

// a's picture list: b may read and write it, its group (priv: a and c)
// only read it, others nothing. Its mode shows 0660: the group bits are the
// list's mask.
const acl::List kBWritesItsGroupReads{{acl::kOwner, 6},      {acl::kNamedUser, 6, kB.uid}, {acl::kOwningGroup, 4},
                                      {acl::kMask, 6},       {acl::kOthers, 0}};
// d reads it, its group nothing; and e's group (other) writes it.
const acl::List kDReadsOtherWrites{{acl::kOwner, 6},         {acl::kNamedUser, 4, kD.uid},
                                   {acl::kOwningGroup, 0},   {acl::kNamedGroup, 6, kOther},
                                   {acl::kMask, 6},          {acl::kOthers, 0}};
// The folder's for new files, as `setfacl -d -m u:b:rw` makes it on 0777.
const acl::List kFolderGivesB{{acl::kOwner, 7}, {acl::kNamedUser, 6, kB.uid}, {acl::kOwningGroup, 7},
                              {acl::kMask, 7},  {acl::kOthers, 7}};

struct Case {
    const char* name;
    mode_t mode;  // the picture's, before its list (a:priv)
    acl::List list;
    acl::List folderList;
    Who saver;
    bool saved = true;
};

// Saves each case's picture, in a sticky folder all may write, as its saver.
void ExpectGrantsKept(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        ASSERT_EQ(chmod(folder.Path().c_str(), 01777), 0);
        const std::string photo = folder / "photo.bmp";
        TestFolder::Write(photo, "old");
        ASSERT_EQ(chown(photo.c_str(), kA.uid, kPriv), 0);
        ASSERT_EQ(chmod(photo.c_str(), c.mode), 0);
        if ((!c.list.empty() && !acl::Set(photo, acl::kAccess, c.list)) ||
            (!c.folderList.empty() && !acl::Set(folder.Path(), acl::kDefault, c.folderList)))
            GTEST_SKIP() << "this file system keeps no access lists";
        const Grants before = GrantsOf(photo);

        EXPECT_EQ(SaveAs(c.saver, photo), c.saved ? 0 : 1);
        EXPECT_EQ(TestFolder::Read(photo), c.saved ? "x" : "old");
        EXPECT_EQ(GrantsOf(photo), before);
        EXPECT_EQ(folder.Count(), 1u);
    }
}

} // namespace

// Saved by its owner or the superuser: a new file takes its place.
TEST(SaveGrants, AFileReplacedGrantsWhatItGrantedListAndAll)
{
    if (!TestAccountsCanBeMade())
        GTEST_SKIP() << "throwaway users and groups need root and mount namespaces";
    ExpectGrantsKept({
        {"NoList", 0640, {}, {}, kA},
        {"AListNamingAUser", 0600, kBWritesItsGroupReads, {}, kA},
        {"AListNamingAUserAndAGroup", 0600, kDReadsOtherWrites, {}, kA},
        {"NoListInAFolderWhoseListNamesAUser", 0640, {}, kFolderGivesB, kA},
        {"AListInAFolderWhoseListNamesAnother", 0600, kDReadsOtherWrites, kFolderGivesB, kA},
        {"AListSavedByTheSuperuser", 0600, kBWritesItsGroupReads, kFolderGivesB, Who()},
    });
}

// Saved by another whom its list lets write it: the file itself is
// written; one it lets only read it is refused.
TEST(SaveGrants, AFileAnotherSavesGrantsWhatItGranted)
{
    if (!TestAccountsCanBeMade())
        GTEST_SKIP() << "throwaway users and groups need root and mount namespaces";
    ExpectGrantsKept({
        {"AListSavedByTheUserItNames", 0600, kBWritesItsGroupReads, {}, kB},
        {"AListSavedByAGroupItNames", 0600, kDReadsOtherWrites, kFolderGivesB, kE},
        {"AListThatLetsAUserOnlyRead", 0600, kDReadsOtherWrites, {}, kD, false},
    });
}
