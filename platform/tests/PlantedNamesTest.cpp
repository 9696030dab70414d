// Names of backups planted by the hundred in a big shared folder, by
// another user and by the user: a save looks through the folder's files a
// few times at most, however many names there are; another user's names
// say nothing, and the user's own come as one notice at a save.
#include "platform/AtomicFile.h"
#include "platform/BackupName.h"
#include "platform/InPlaceWrite.h"
#include "platform/UserNotice.h"

#include "ForeseenBackup.h"
#include "InPlaceSaves.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using platform::AtomicFile;
using platform::InPlaceWrite;

namespace {

int looks = 0;  // the times the folder's names were looked through

} // namespace

TEST(PlantedNames, ASaveLooksThroughTheFolderAFewTimesAndTellsOnlyTheUsersOwnOnce)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "names of another user need root to plant";
    TestFolder folder;
    ASSERT_EQ(chmod(folder.Path().c_str(), 01777), 0);
    for (int i = 0; i < 2000; ++i)
        TestFolder::Write(folder / std::string("p").append(std::to_string(i)).append(".bmp"), "a picture");
    const std::string photo = folder / "photo.bmp";
    const std::string link = folder / "link.bmp";
    TestFolder::Write(photo, "the picture");
    ASSERT_EQ(::link(photo.c_str(), link.c_str()), 0);  // saved in place

    // Empty files and links of every name a backup may have, by another user.
    const std::string prefix = std::string(InPlaceWrite::kBackupPrefix) + std::to_string(GonePid()) + "-1@";
    const std::string itsIdentity = platform::FileIdentity(AT_FDCWD, photo.c_str(), AT_SYMLINK_NOFOLLOW);
    // Built by appending: g++ 12 warns falsely on strings added.
    const auto named = [&](const std::string& identity, const std::string& unique, const std::string& tail) {
        return std::string(prefix).append(identity).append("+").append(unique).append(tail);
    };
    for (int i = 0; i < 300; ++i) {
        const std::string unique = std::string("u").append(std::to_string(100000 + i).substr(1));
        const std::string names[] = {
            named("0123456789abcdef", unique, ".photo.bmp"),  // another file's identity
            named(itsIdentity, unique, ".photo.bmp"),         // the picture's
            named("0123456789abcdef", unique, std::string(".p").append(std::to_string(i)).append(".bmp")),
            named("0123456789abcdef", unique, "#0123456789abcdef.a long name"),
        };
        const std::string& name = names[i % 4];
        if (i % 8 == 7)
            ASSERT_EQ(symlink(photo.c_str(), (folder / name).c_str()), 0);
        else
            TestFolder::Write(folder / name, "");
        ASSERT_EQ(lchown((folder / name).c_str(), 4321, 4321), 0);
    }
    // The user's own, none of them a backup.
    const std::vector<std::string> own{folder / named(itsIdentity, "own001", ".photo.bmp"),
                                       folder / named(itsIdentity, "own002", ".photo.bmp"),
                                       folder / named("0123456789abcdef", "own003", ".photo.bmp")};
    ASSERT_EQ(symlink(photo.c_str(), own[0].c_str()), 0);
    ASSERT_EQ(mkdir(own[1].c_str(), 0700), 0);
    ASSERT_EQ(::link((folder / "p1.bmp").c_str(), own[2].c_str()), 0);

    std::vector<std::string> notices;
    platform::SetNoticeHandler([&](const std::string& text) { notices.push_back(text); });
    InPlaceWrite::SetStepHook([](InPlaceWrite::Step step) {
        if (step == InPlaceWrite::Step::FolderLookedThrough)
            ++looks;
    });
    testing::internal::CaptureStderr();
    // A save written into the picture itself settles the folder, the
    // picture and the picture's own backups.
    AtomicFile::Replace(link, std::string_view("saved"));
    const int looksAtTheSave = looks;
    const std::vector<std::string> toldAtTheSave = notices;
    AtomicFile::Replace(folder / "other.bmp", std::string_view("saved"));
    const std::string said = testing::internal::GetCapturedStderr();
    InPlaceWrite::SetStepHook(nullptr);
    platform::SetNoticeHandler({});

    EXPECT_EQ(TestFolder::Read(photo), "saved");
    EXPECT_LE(looksAtTheSave, 3);
    ASSERT_EQ(toldAtTheSave.size(), 1u);
    for (const std::string& name : own) {
        EXPECT_EQ(Occurrences(toldAtTheSave[0], name), 1u) << toldAtTheSave[0];
        EXPECT_EQ(Occurrences(said, name), 1u) << said;
    }
    EXPECT_EQ(notices.size(), 1u) << "what was told is told again";
    EXPECT_EQ(Occurrences(said, InPlaceWrite::kBackupPrefix), own.size()) << said;
}
