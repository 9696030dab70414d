// One album file open in two album windows (two programs), under two
// names: a save over what the other saved since asks first, No keeping the
// other's album byte for byte, while a link, a chmod or a touch ask
// nothing. And a new album file grants what the user's umask leaves.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "AlbumTestSupport.h"
#include "platform/tests/StampChange.h"

namespace albumtest {
namespace {

class AlbumSharedFile : public AlbumFixture {
protected:
    void SetUp() override
    {
        AlbumFixture::SetUp();
        fw::SetMessageBoxHook([this](const fw::MessageBoxRequest& r) {
            messages.push_back(r);
            if (answers.empty())
                return fw::IDOK;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    std::deque<int> answers;
};

TEST_F(AlbumSharedFile, ASaveOverAnotherWindowsSaveAsksFirst)
{
    std::filesystem::create_directory(PathOf("d"));
    std::filesystem::create_directory_symlink(PathOf("d"), PathOf("link"));
    const std::string path = PathOf("d/trip.ova"), other = PathOf("link/trip.ova");
    {
        COvalbumDoc made;
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            made.InsertRecord(MakeRecord(Folder() + name, name));
        ASSERT_TRUE(made.OnSaveDocument(path));
    }
    COvalbumDoc first, second;
    ASSERT_TRUE(first.OnOpenDocument(path));
    first.SetPathName(path, false);
    ASSERT_TRUE(second.OnOpenDocument(other));
    second.SetPathName(other, false);

    // The first window deletes a record and saves: nobody else had saved.
    first.RemoveRecord(first.GetRecords()[1].get());
    first.SetModifiedFlag(true);
    ASSERT_TRUE(first.DoFileSave());
    EXPECT_TRUE(messages.empty());
    const std::vector<uint8_t> firstsAlbum = FileBytes(path);

    // The second, which still shows the record, saves a change of its own.
    second.GetRecords()[0]->alias = "renamed";
    second.SetModifiedFlag(true);
    answers = {fw::IDNO};
    EXPECT_FALSE(second.DoFileSave());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.rfind(other + "\nhas been changed by another program", 0), 0u) << messages[0].text;
    EXPECT_EQ(messages[0].type & 0xF, fw::MB_YESNO);
    EXPECT_EQ(FileBytes(path), firstsAlbum);
    EXPECT_TRUE(second.IsModified());

    answers = {fw::IDYES};
    EXPECT_TRUE(second.DoFileSave());
    EXPECT_EQ(messages.size(), 2u);
    COvalbumDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path));
    ASSERT_EQ(reread.GetRecords().size(), 3u);
    EXPECT_EQ(reread.GetRecords()[0]->alias, "renamed");

    // Now the first window's save is the one that asks.
    first.SetModifiedFlag(true);
    answers = {fw::IDNO};
    EXPECT_FALSE(first.DoFileSave());
    EXPECT_EQ(messages.size(), 3u);
}

// A backup tool's link, a chmod to the same mode or a touch change none of
// the album's records: the save after each asks nothing.
TEST_F(AlbumSharedFile, ALinkAChmodOrATouchOfTheFileAskNothing)
{
    const std::string path = PathOf("kept.ova");
    {
        COvalbumDoc made;
        made.InsertRecord(MakeRecord(Folder() + "a.jpg", "a"));
        ASSERT_TRUE(made.OnSaveDocument(path));
    }
    COvalbumDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    doc.SetPathName(path, false);
    const std::function<void()> changes[] = {
        [&] { ASSERT_EQ(link(path.c_str(), PathOf("backup.ova").c_str()), 0); },
        [&] { chmod(path.c_str(), 0644); },
        [&] { utimensat(AT_FDCWD, path.c_str(), nullptr, 0); },
    };
    for (const auto& change : changes) {
        ChangeUntilStamped(path, [&] {
            unlink(PathOf("backup.ova").c_str());
            change();
        });
        doc.SetModifiedFlag(true);
        EXPECT_TRUE(doc.DoFileSave());
        EXPECT_TRUE(messages.empty()) << messages.size();
    }
}

TEST_F(AlbumSharedFile, ANewAlbumFileFollowsTheUmask)
{
    for (const mode_t mask : {mode_t(022), mode_t(077)}) {
        const std::string path = PathOf("new" + std::to_string(mask) + ".ova");
        COvalbumDoc doc;
        doc.InsertRecord(MakeRecord(Folder() + "a.jpg", "a"));
        const mode_t old = umask(mask);
        const bool saved = doc.OnSaveDocument(path);
        umask(old);
        ASSERT_TRUE(saved);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask) << std::oct << mask;
    }
}

} // namespace
} // namespace albumtest
