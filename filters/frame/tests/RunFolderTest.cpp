// The filter tests' folders: a test's own folder goes with it, and one a
// killed test left behind goes when the next one is made.
#include "filters/frame/tests/RunFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The folder a test of process pid would have left, with a file in it.
std::filesystem::path LeftBy(pid_t pid, const std::string& tail)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qnfilters-" + std::to_string(pid) + "-" + tail);
    std::filesystem::create_directories(folder / "OVARTG");
    std::ofstream(folder / "OVARTG" / "OVARTG.INI") << "[Host]\n";
    return folder;
}

TEST(RunFolder, GoesWithItsTestAndTakesThoseOfKilledTestsAlong)
{
    // A process that has ended, as a test the runner killed has.
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const std::filesystem::path orphan = LeftBy(ended, "AbCdEf");
    // One of a test still running (this one) stays.
    const std::filesystem::path running = LeftBy(getpid(), "GhIjKl");
    std::string own;
    {
        RunFolder folder;
        own = folder.Path();
        ASSERT_FALSE(own.empty());
        EXPECT_TRUE(std::filesystem::is_directory(own));
        EXPECT_FALSE(std::filesystem::exists(orphan));
        EXPECT_TRUE(std::filesystem::exists(running / "OVARTG" / "OVARTG.INI"));
        std::ofstream(folder / "kept.txt") << "x";
    }
    EXPECT_FALSE(std::filesystem::exists(own));
    std::filesystem::remove_all(running);
}

} // namespace
