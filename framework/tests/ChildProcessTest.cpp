// A child program gets its arguments byte for byte, names that are not
// UTF-8 included; how it ended is heard from the event loop or a wait.
// Programs are found on PATH byte for byte too (refusals are tested with
// the detached start's).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "framework/ChildProcess.h"
#include "framework/ProgramExec.h"
#include "platform/tests/TestFolder.h"

namespace {

// Each test gets its own application, whose event loop delivers the child's end, and its own
// folder.
class ChildProcess : public ::testing::Test {
protected:
    int argc = 1;
    char name[6] = "tests";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
    TestFolder folder;
};

TEST_F(ChildProcess, TheEndIsHeardWithTheExitCodeOrTheSignal)
{
    const std::string out = folder / "args";
    const struct {
        const char* what;
        std::string script;
        bool wait;
        fw::ChildProcess::Exit exit;
    } cases[] = {
        {"exit 3, heard in the event loop", "printf '%s\\n' \"$@\" > \"$0\"; exit 3", false, {true, 3}},
        {"exit 0, waited for", "printf '%s\\n' \"$@\" > \"$0\"", true, {true, 0}},
        {"killed", "printf '%s\\n' \"$@\" > \"$0\"; kill -9 $$", false, {false, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(out);
        fw::ChildProcess child;
        std::optional<fw::ChildProcess::Exit> ended;
        // With sh -c the first argument after the script becomes $0, so out is where the script
        // writes every further argument on its own line.
        ASSERT_TRUE(child.Start("sh", {"-c", c.script, out, folder / "pic\xe9.png", "\xff\xfe", "a b"},
                                [&](fw::ChildProcess::Exit exit) { ended = exit; }));
        EXPECT_TRUE(child.IsRunning());
        if (c.wait) {
            child.WaitForFinished();
        } else {
            QElapsedTimer waited;
            waited.start();
            // Polls in steps of up to 50 ms and gives up after 10 seconds, so a missing end fails
            // the assert below instead of hanging.
            while (!ended && waited.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        ASSERT_TRUE(ended);
        EXPECT_EQ(ended->normal, c.exit.normal);
        EXPECT_EQ(ended->code, c.exit.code);
        EXPECT_FALSE(child.IsRunning());
        // Each argument comes back byte for byte, the bytes that are not UTF-8 and the space
        // included.
        EXPECT_EQ(TestFolder::Read(out), folder / "pic\xe9.png\n\xff\xfe\na b\n");
    }
}

TEST_F(ChildProcess, ProgramsAreFoundOnPathByteForByte)
{
    const std::string odd = folder / "bin\xe9";
    std::filesystem::create_directories(odd);
    TestFolder::Write(odd + "/tool", "#!/bin/sh\n");
    std::filesystem::permissions(odd + "/tool", std::filesystem::perms::owner_all);
    TestFolder::Write(folder / "plain", "not a program");
    std::filesystem::create_directories(folder / "dir/tool");

    const char* old = std::getenv("PATH");
    const std::string oldPath = old ? old : "";
    // The folder order makes the search pass a directory named tool, then a plain file that cannot
    // run, before reaching the real tool.
    setenv("PATH", (folder / "dir:" + folder.Path() + ":" + odd).c_str(), 1);
    EXPECT_EQ(fw::FindProgram("tool"), odd + "/tool");
    EXPECT_EQ(fw::FindProgram("plain"), "");
    EXPECT_EQ(fw::FindProgram("missing"), "");
    // A name with a slash is checked as it is, not looked up on PATH.
    EXPECT_EQ(fw::FindProgram(odd + "/tool"), odd + "/tool");
    EXPECT_EQ(fw::FindProgram(folder / "plain"), "");
    // Only EXPECT checks come before this line, so PATH is put back even when they fail.
    setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
