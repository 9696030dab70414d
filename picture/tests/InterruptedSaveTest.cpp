// Saves written into the picture file itself (a file with a second hard
// link, or one that belongs to another user) whose process is killed at
// each step: the next open, or the next save into the folder, finds the old
// picture whole, the links and the owner kept, and no backup left behind.
#include "PictureTestSupport.h"

#include "picture/FileDescriptor.h"
#include "platform/InPlaceWrite.h"
#include "platform/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using platform::InPlaceWrite;
using Step = InPlaceWrite::Step;

namespace {

using Fd = QnFileDescriptor;

// Bigger than one piece of the copy, so that a kill after the first piece
// leaves the file half new, half old.
PpQnPicture NoisePicture(uint32_t seed)
{
    PpQnPicture pic(400, 300, WA_RGB24, nullptr);
    std::vector<uint8_t> line(400 * 3);
    for (int32_t y = 0; y < 300; ++y) {
        for (size_t i = 0; i < line.size(); ++i)
            line[i] = pictest::Noise(seed + uint32_t(y) * 7919 + uint32_t(i));
        pic->WriteToRow(0, y, QnRange{0, 400}, line.data());
    }
    return pic;
}

void SaveAs(const PpQnPicture& pic, const std::string& path)
{
    pic->Save(PpQnLsmDsc(PpQnFileDescriptor(path.c_str(), Fd::FD_NEW)), nullptr);
}

// Opens the file as the editor does: a descriptor of an existing file.
std::vector<uint8_t> Opened(const std::string& path)
{
    QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);  // nothing bound: the file is read
    return pictest::StoredForm(PpQnPicture(PpQnLsmDsc(PpQnFileDescriptor(path.c_str(), Fd::FD_EXISTING)), nullptr));
}

std::optional<Step> killAt;
void KillHere(Step step)
{
    if (step == killAt)
        raise(SIGKILL);
}

// Runs work in a child process, as the user uid unless that is -1, killed
// when it reaches killStep; true when it ended as asked (killed there, or
// at its end when there is no step to kill at).
bool InChild(const std::function<void()>& work, uid_t uid, std::optional<Step> killStep)
{
    // A descriptor the child inherits would get a private copy of the file
    // when the child saves over it, and the child never removes it.
    QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
    const pid_t child = fork();
    if (child == 0) {
        if (uid != uid_t(-1) && seteuid(uid) != 0)
            _exit(2);
        killAt = killStep;
        InPlaceWrite::SetStepHook(KillHere);
        work();
        _exit(0);
    }
    int status = 0;
    if (child <= 0 || waitpid(child, &status, 0) != child)
        return false;
    if (killStep)
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> Backups(const TestFolder& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with(InPlaceWrite::kBackupPrefix))
            found.push_back(entry.path().filename().string());
    return found;
}

enum class Next { Open, SaveBeside, OpenKilledThenOpen };

struct Interruption {
    const char* name;
    Step killAt;
    Next next;
    bool otherUsersFile;  // saved by another user than the owner, not over a second link
};

void PrintTo(const Interruption& c, std::ostream* os) { *os << c.name; }

class InterruptedSave : public ::testing::TestWithParam<Interruption> {
protected:
    TestFolder folder;
};

} // namespace

TEST_P(InterruptedSave, LeavesTheOldPictureWholeForTheNextOpenOrSave)
{
    const Interruption& c = GetParam();
    const std::string path = folder / "photo.bmp";
    const std::string link = folder / "link.bmp";
    const PpQnPicture oldPicture = NoisePicture(1);
    const PpQnPicture newPicture = NoisePicture(2);
    const std::vector<uint8_t> oldForm = pictest::StoredForm(oldPicture);
    const std::vector<uint8_t> newForm = pictest::StoredForm(newPicture);
    SaveAs(oldPicture, path);
    const std::string oldBytes = TestFolder::Read(path);
    uid_t saver = uid_t(-1);
    if (c.otherUsersFile) {
        if (geteuid() != 0)
            GTEST_SKIP() << "a file of another user needs root to set up";
        // The saver may write the file but cannot give a new one its owner.
        ASSERT_EQ(chown(path.c_str(), 4321, 8765), 0);
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
        saver = 65534;
    } else {
        ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
    }
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    ASSERT_TRUE(InChild([&] { SaveAs(newPicture, path); }, saver, c.killAt));
    if (c.killAt == Step::ContentPartlyWritten) {
        const std::string torn = TestFolder::Read(path);
        EXPECT_EQ(torn.size(), oldBytes.size());
        EXPECT_NE(torn, oldBytes) << "the kill came before anything was written";
    }

    switch (c.next) {
    case Next::Open:
        break;
    case Next::SaveBeside:
        SaveAs(newPicture, folder / "other.bmp");
        EXPECT_EQ(TestFolder::Read(path), oldBytes);
        break;
    case Next::OpenKilledThenOpen:
        ASSERT_TRUE(InChild([&] { Opened(path); }, uid_t(-1), Step::RestorePartlyWritten));
        break;
    }
    EXPECT_EQ(Opened(path), oldForm);
    EXPECT_TRUE(Backups(folder).empty());
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    EXPECT_EQ(after.st_uid, before.st_uid);

    // A save that runs to its end leaves the new picture and nothing else
    // (it also takes away what the killed save left of its own files).
    const size_t names = (c.otherUsersFile ? 1 : 2) + (c.next == Next::SaveBeside ? 1 : 0);
    ASSERT_TRUE(InChild([&] { SaveAs(newPicture, path); }, saver, std::nullopt));
    EXPECT_EQ(Opened(path), newForm);
    if (!c.otherUsersFile) {
        EXPECT_EQ(TestFolder::Read(link), TestFolder::Read(path));
    }
    EXPECT_EQ(folder.Count(), names) << "a backup or temporary file was left";
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
}

INSTANTIATE_TEST_SUITE_P(
    Kills, InterruptedSave,
    ::testing::Values(Interruption{"CopyingTheOldContent", Step::BackupCopied, Next::Open, false},
                      Interruption{"BackupReady", Step::BackupNamed, Next::Open, false},
                      Interruption{"HalfWritten", Step::ContentPartlyWritten, Next::Open, false},
                      Interruption{"WrittenNotConfirmed", Step::ContentWritten, Next::Open, false},
                      Interruption{"HalfWrittenThenASaveBeside", Step::ContentPartlyWritten, Next::SaveBeside, false},
                      Interruption{"HalfWrittenThenKilledPuttingBack", Step::ContentPartlyWritten,
                                   Next::OpenKilledThenOpen, false},
                      Interruption{"HalfWrittenOverAnotherUsersFile", Step::ContentPartlyWritten, Next::Open, true}),
    [](const auto& info) { return std::string(info.param.name); });
