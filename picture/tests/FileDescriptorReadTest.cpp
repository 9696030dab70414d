// A descriptor reads its file again only while the file holds what it read:
// an owner that may ask again lets go of what was loaded once a private
// copy is made, and a file that another program rewrote, replaced or
// removed is never taken for what was read.
#include "picture/FileDescriptor.h"

#include "FileTestData.h"

#include "platform/AtomicFile.h"
#include "platform/tests/ForeseenBackup.h"
#include "platform/tests/TestProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using Fd = QnFileDescriptor;

namespace {

enum class Change { Rewritten, Replaced, Removed };

const char* NameOf(Change change)
{
    switch (change) {
    case Change::Rewritten: return "rewritten in place";
    case Change::Replaced: return "replaced";
    case Change::Removed: return "removed";
    }
    return "";
}

class FileRead : public ::testing::Test {
protected:
    static void DropCaches() { QnObj::CollectGarbage(QnObj::DF_DISCARD, -1); }

    // A file written long ago: a change now shows in its time even within
    // the clock's step.
    std::string OldFile(const std::string& name, const std::string& bytes) const
    {
        const std::string path = folder / name;
        TestFolder::Write(path, bytes);
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(24 * 365));
        return path;
    }
    // What another program does to the file; the same size when rewritten.
    void Make(Change change, const std::string& path) const
    {
        switch (change) {
        case Change::Rewritten:
            TestFolder::Write(path, "another picture");
            break;
        case Change::Replaced:
            TestFolder::Write(path + ".new", "another picture");
            std::rename((path + ".new").c_str(), path.c_str());
            break;
        case Change::Removed:
            std::remove(path.c_str());
            break;
        }
    }

    TestFolder folder;
};

std::string Refusal(const std::string& path)
{
    return "Can't read file " + path + " again: it was changed or removed since it was read";
}

// The name a copy or save of a process that is gone left: this process's
// id with another start.
std::string DeadLeftover(const std::string& rest)
{
    return std::string(platform::AtomicFile::kTempPrefix) + std::to_string(getpid()) + "-1." + rest;
}

// What other programs do to the folder once the copy was made: a batch
// tool rewrites every *.png (as mogrify *.png does), a sync client or a
// user tidying removes what they find; a program of the same user writes
// into the copy itself, through /proc.
enum class Beside { EveryPngRewritten, AllButThePictureRemoved, AllRemoved, TheCopyWritten };

const char* NameOf(Beside what)
{
    switch (what) {
    case Beside::EveryPngRewritten: return "every *.png rewritten";
    case Beside::AllButThePictureRemoved: return "all but the picture removed";
    case Beside::AllRemoved: return "all removed";
    case Beside::TheCopyWritten: return "the copy written";
    }
    return "";
}

} // namespace

// The private copy is no file of the folder's: no file dialog, album or
// batch tool lists it, and what other programs do to the files they find
// leaves it as it was made. Written into all the same, it is refused in
// words, never taken for what was read.
TEST_F(FileRead, WhatOtherProgramsDoBesideThePictureLeavesThePrivateCopy)
{
    for (const Beside what : {Beside::EveryPngRewritten, Beside::AllButThePictureRemoved, Beside::AllRemoved,
                              Beside::TheCopyWritten}) {
        SCOPED_TRACE(NameOf(what));
        const std::string path = OldFile("photo.png", "what was read!!");
        TestFolder::Write(folder / "other.png", "another photo");
        TestFolder::Write(folder / "notes.txt", "notes");
        PpQnFileDescriptor reader(path.c_str(), Fd::FD_EXISTING);
        PpQnLsmDataObj loaded(typeid(BytesData), PpQnLsmDsc(reader), nullptr);
        ASSERT_TRUE(reader->Unbind(loaded.Get(), 1));
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"notes.txt", "other.png", "photo.png"}));

        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (what == Beside::EveryPngRewritten && entry.path().extension() == ".png")
                TestFolder::Write(entry.path(), "a batch's output");
            if ((what == Beside::AllButThePictureRemoved && entry.path() != path) || what == Beside::AllRemoved)
                std::filesystem::remove(entry.path());
        }
        if (what == Beside::TheCopyWritten)
            TestFolder::Write(reader->GetRealFileName(), "another picture");
        loaded.Reset();
        DropCaches();
        const std::string loadedAgain = RaisedText([&] { EXPECT_EQ(LoadedBytes(reader), "what was read!!"); });
        EXPECT_EQ(loadedAgain, what == Beside::TheCopyWritten ? Refusal(path) : "(nothing raised)");

        reader.Reset();
        DropCaches();
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
    }
}

// A copy of a process that is killed goes with it. Of the copies that
// killed processes of older versions left beside the picture, this user's
// go when a copy is made there; another user's stay.
TEST_F(FileRead, KilledProcessesLeaveNoCopyAndTheirOwnOldCopiesGo)
{
    const std::string path = OldFile("photo.png", "what was read!!");
    EXPECT_TRUE(KilledAfter([&] {
        PpQnFileDescriptor reader(path.c_str(), Fd::FD_EXISTING);
        Fd::Sync(path.c_str());
    }));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"photo.png"});

    const std::string own = DeadLeftover("a1b2c3.png"), others = DeadLeftover("d4e5f6.png");
    TestFolder::Write(folder / own, "a copy of older days");
    TestFolder::Write(folder / others, "a copy of older days");
    LeaveMarkOf(folder / own);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown((folder / others).c_str(), 4321, 4321), 0);
    }
    PpQnFileDescriptor reader(path.c_str(), Fd::FD_EXISTING);
    Fd::Sync(path.c_str());
    // The mark stays with another user's name.
    const std::vector<std::string> stay = root ? std::vector<std::string>{platform::kMarkFolder, "photo.png", others}
                                               : std::vector<std::string>{"photo.png"};
    EXPECT_EQ(folder.Names(), stay);
    EXPECT_EQ(LoadedBytes(reader), "what was read!!");
}

// Let go after a private copy was made, what was loaded is read again from
// the copy; changed before, it stays bound, and once the collector drops it
// anyway, loading it again is refused in words. A new request reads what
// the file holds now.
TEST_F(FileRead, WhatWasLoadedIsReadAgainOnlyAsItWasRead)
{
    for (const Change change : {Change::Rewritten, Change::Replaced, Change::Removed}) {
        for (const bool copiedFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << NameOf(change) << (copiedFirst ? ", after" : ", before")
                                            << " it was let go");
            const std::string path = OldFile("photo.bmp", "what was read!!");
            PpQnFileDescriptor reader(path.c_str(), Fd::FD_EXISTING);
            PpQnLsmDataObj loaded(typeid(BytesData), PpQnLsmDsc(reader), nullptr);
            if (copiedFirst) {
                EXPECT_TRUE(reader->Unbind(loaded.Get(), 1));
                EXPECT_EQ(reader->IsTemporary(), 1);
            }
            Make(change, path);
            if (!copiedFirst) {
                EXPECT_FALSE(reader->Unbind(loaded.Get(), 1));
                EXPECT_EQ(reader->IsTemporary(), 0);
                EXPECT_EQ(LoadedBytes(reader), "what was read!!");
            }
            loaded.Reset();
            DropCaches();
            const std::string loadedAgain = RaisedText([&] { EXPECT_EQ(LoadedBytes(reader), "what was read!!"); });
            EXPECT_EQ(loadedAgain, copiedFirst ? "(nothing raised)" : Refusal(path));

            PpQnFileDescriptor newcomer(path.c_str(), Fd::FD_EXISTING);
            EXPECT_NE(newcomer.Get(), reader.Get());
            if (change != Change::Removed) {
                EXPECT_EQ(LoadedBytes(newcomer), "another picture");
            }
            // The copy goes with its descriptor.
            newcomer.Reset();
            reader.Reset();
            DropCaches();
            std::remove(path.c_str());
            EXPECT_EQ(folder.Count(), 0u);
        }
    }
}

// A save over a file that another program rewrote since a descriptor read
// it keeps no copy of the other program's picture for that descriptor.
TEST_F(FileRead, ASaveOverAFileChangedSinceItWasReadCopiesNothingForItsReader)
{
    const std::string path = OldFile("shared.bmp", "what was read!!");
    PpQnFileDescriptor reader(path.c_str(), Fd::FD_EXISTING);
    EXPECT_EQ(LoadedBytes(reader), "what was read!!");
    Make(Change::Rewritten, path);

    PpQnFileDescriptor writer(path.c_str(), Fd::FD_NEW);
    ASSERT_EQ(SaveTo(MakeBytes("saved"), writer), 0);
    EXPECT_EQ(TestFolder::Read(path), "saved");
    EXPECT_EQ(folder.Count(), 1u);
    DropCaches();
    EXPECT_EQ(RaisedText([&] { LoadedBytes(reader); }), Refusal(path));
    EXPECT_EQ(PpQnFileDescriptor(path.c_str(), Fd::FD_EXISTING).Get(), writer.Get());
}

// A file in a folder that takes no new file (a read-only medium, another
// user's folder) is copied onto the user's temporary folder, and what was
// loaded is let go all the same. What this user's killed processes left
// there goes; another user's stays.
TEST_F(FileRead, AFileWhoseFolderTakesNoFileIsCopiedIntoTheTemporaryFolder)
{
    const std::string path = OldFile("photo.bmp", "what was read!!");
    const std::string temporary = folder / "tmp";
    ASSERT_EQ(mkdir(temporary.c_str(), 0700), 0);
    ASSERT_EQ(chmod(temporary.c_str(), 01777), 0);
    const std::string own = temporary + "/" + DeadLeftover("a1b2c3.bmp");
    const std::string others = temporary + "/" + DeadLeftover("d4e5f6.bmp");
    TestFolder::Write(own, "a copy of older days");
    TestFolder::Write(others, "a copy of older days");
    LeaveMarkOf(own);
    // The copy is made as nobody: root's file is another user's then.
    const bool asNobody = geteuid() == 0;
    if (asNobody) {
        ASSERT_EQ(chown(own.c_str(), 65534, 65534), 0);
    }
    PpQnFileDescriptor reader(path.c_str(), Fd::FD_EXISTING);
    PpQnLsmDataObj loaded(typeid(BytesData), PpQnLsmDsc(reader), nullptr);

    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
    // The superuser writes anywhere: become nobody for the copy.
    const bool dropped = geteuid() == 0 && seteuid(65534) == 0;
    const std::string was = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    setenv("TMPDIR", temporary.c_str(), 1);
    const bool superuser = geteuid() == 0;
    const bool letGo = !superuser && reader->Unbind(loaded.Get(), 1);
    setenv("TMPDIR", was.c_str(), 1);
    if (dropped) {
        ASSERT_EQ(seteuid(0), 0);
    }
    chmod(folder.Path().c_str(), 0700);
    if (superuser)
        GTEST_SKIP() << "cannot give up the superuser's rights";

    EXPECT_TRUE(letGo);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temporary))
        left.push_back(entry.path());
    std::sort(left.begin(), left.end());
    // The mark stays with another user's name.
    const std::vector<std::string> stay{temporary + "/" + platform::kMarkFolder, others};
    EXPECT_EQ(left, asNobody ? stay : std::vector<std::string>{});
    Make(Change::Rewritten, path);
    loaded.Reset();
    DropCaches();
    EXPECT_EQ(LoadedBytes(reader), "what was read!!");
}
