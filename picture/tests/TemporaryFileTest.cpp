// The files of temporary descriptors that the program writes itself (a
// pasted or scanned picture, an archive's): no folder lists one, what other
// programs do in the temporary folder leaves it as written, a write into it
// through the name of its open file is refused in words, and it goes with
// its descriptor or its process.
#include "picture/TemporaryFile.h"

#include "FileTestData.h"

#include "platform/AtomicFile.h"
#include "platform/FileCopy.h"
#include "platform/tests/ForeseenBackup.h"
#include "platform/tests/TestProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using Fd = QnFileDescriptor;

namespace {

class TemporaryFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* was = std::getenv("TMPDIR");
        if (was)
            was_ = was;
        hadTemporary_ = was != nullptr;
        setenv("TMPDIR", folder.Path().c_str(), 1);
    }
    void TearDown() override
    {
        if (hadTemporary_)
            setenv("TMPDIR", was_.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    static void DropCaches() { QnObj::CollectGarbage(QnObj::DF_DISCARD, -1); }
    static std::string Written(const std::string& bytes)
    {
        return QnWriteTemporaryFile([&](int fd) {
            return platform::WriteAt(fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0);
        });
    }

    TestFolder folder;  // the temporary folder

private:
    std::string was_;
    bool hadTemporary_ = false;
};

enum class Others { RewriteEveryFile, RemoveEveryFile, WriteIntoItThroughItsName };

} // namespace

TEST_F(TemporaryFile, WhatOtherProgramsDoInTheTemporaryFolderLeavesIt)
{
    for (const Others others : {Others::RewriteEveryFile, Others::RemoveEveryFile, Others::WriteIntoItThroughItsName}) {
        SCOPED_TRACE(int(others));
        TestFolder::Write(folder / "other.bmp", "another program's");
        const std::string name = Written("the clipboard's picture");
        PpQnFileDescriptor temporary(name.c_str(), Fd::FD_TEMPORARY);
        EXPECT_EQ(LoadedBytes(temporary), "the clipboard's picture");
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"other.bmp"});

        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (others == Others::RewriteEveryFile)
                TestFolder::Write(entry.path(), "a batch's output");
            if (others == Others::RemoveEveryFile)
                std::filesystem::remove(entry.path());
        }
        if (others == Others::WriteIntoItThroughItsName)
            TestFolder::Write(name, "another picture");
        DropCaches();
        const std::string loadedAgain =
            RaisedText([&] { EXPECT_EQ(LoadedBytes(temporary), "the clipboard's picture"); });
        EXPECT_EQ(loadedAgain, others == Others::WriteIntoItThroughItsName
                                   ? "Can't read file " + name + " again: it was changed or removed since it was read"
                                   : "(nothing raised)");
        temporary.Reset();
        DropCaches();
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
    }
}

// One descriptor takes the file over, and it goes with that descriptor; a
// process killed takes its files along. This user's own leftovers of
// killed saves and copies go when a file is written there.
TEST_F(TemporaryFile, ItGoesWithItsDescriptorOrItsProcessAndDeadLeftoversGo)
{
    const std::string name = Written("pasted");
    struct stat info;
    ASSERT_EQ(stat(name.c_str(), &info), 0);
    const ino_t written = info.st_ino;
    {
        PpQnFileDescriptor temporary(name.c_str(), Fd::FD_TEMPORARY);
        EXPECT_EQ(QnTakeTemporaryFile(name.c_str()).fd, -1) << "given over twice";
        PpQnFileDescriptor second(name.c_str(), Fd::FD_TEMPORARY);
        second.Reset();
        DropCaches();
        EXPECT_EQ(LoadedBytes(temporary), "pasted");
    }
    DropCaches();
    EXPECT_TRUE(stat(name.c_str(), &info) != 0 || info.st_ino != written) << "it outlived its descriptor";

    EXPECT_TRUE(KilledAfter([] { Written("a killed process's"); }));
    EXPECT_TRUE(folder.Names().empty());

    const std::string dead = std::string(platform::AtomicFile::kTempPrefix) + std::to_string(getpid()) + "-1.a1b2c3";
    TestFolder::Write(folder / dead, "what a killed save left");
    LeaveMarkOf(folder / dead);
    PpQnFileDescriptor temporary(Written("scanned").c_str(), Fd::FD_TEMPORARY);
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_EQ(LoadedBytes(temporary), "scanned");
}
