// A program started detached gets its arguments byte for byte, names that
// are not UTF-8 included; one that cannot run, detached or as a child, is
// refused with the reason.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "framework/ChildProcess.h"
#include "framework/DetachedProcess.h"
#include "platform/tests/TestFolder.h"

namespace {

TEST(DetachedProcess, TheProgramGetsItsArgumentsByteForByte)
{
    TestFolder folder;
    const std::string out = folder / "args";
    // The shell writes its arguments, one a line, and then renames the file.
    const std::string script = "printf '%s\\n' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0\"";
    ASSERT_TRUE(fw::StartDetached("sh", {"-c", script, out, folder / "pic\xe9.png", "\xff\xfe", "a b"}));
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(TestFolder::Read(out), folder / "pic\xe9.png\n\xff\xfe\na b\n");
}

// Started detached or as a child, a program that cannot run is refused
// with the system's reason, and nothing is left running.
TEST(ProgramStart, AProgramThatCannotRunIsRefusedWithTheReason)
{
    TestFolder folder;
    TestFolder::Write(folder / "plain", "not a program");
    const struct {
        std::string program, reason;
    } cases[] = {
        {folder / "missing", "No such file or directory"},
        {folder / "plain", "Permission denied"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(fw::StartDetached(c.program, {}, &error)) << c.program;
        EXPECT_EQ(error, c.reason) << c.program;

        fw::ChildProcess child;
        error.clear();
        EXPECT_FALSE(child.Start(c.program, {}, [](fw::ChildProcess::Exit) { ADD_FAILURE() << "an end was heard"; },
                                 &error));
        EXPECT_EQ(error, c.reason) << c.program;
        EXPECT_FALSE(child.IsRunning());
    }
}

}  // namespace
