// The settings a program writes at one time reach its settings file as one
// change: one wait for another program that holds the file's lock, not one
// for each setting, all or none stored, and the user told once when they
// could not be.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "framework/App.h"
#include "framework/IniProfile.h"
#include "framework/ProfileBatch.h"
#include "framework/tests/ToldMessages.h"
#include "platform/HeldFile.h"
#include "platform/tests/StoppedLockHolder.h"
#include "platform/tests/TestFolder.h"

namespace {

// Built by appending: g++ 12 warns falsely on a literal added to a string.
std::string Named(const char* prefix, int n, const char* suffix = "")
{
    std::string name = prefix;
    name += std::to_string(n);
    name += suffix;
    return name;
}

constexpr const char* kFile = "[Kept]\nby=another program\n[S]\nk0=old\n";

// A program whose exit writes a dozen settings, as the editor's writes its
// colours, brush and interface; it runs no event loop of its own.
class ExitingApp : public fw::App {
public:
    explicit ExitingApp(const std::string& settings) : fw::App("fwtest") { SetProfileFile(settings); }
    int Run() override { return 0; }
    int ExitInstance() override
    {
        for (int i = 0; i < 12; ++i)
            WriteProfileInt("S", Named("k", i), i);
        return fw::App::ExitInstance();
    }
};

double SecondsOf(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

constexpr double kOneWait = platform::kLockWaitMilliseconds / 1000.0;

}  // namespace

TEST(ProfileBatch, AnExitWhileAStoppedProgramHoldsTheLockWaitsOnceAndSaysSoOnce)
{
    TestFolder folder;
    const std::string path = folder / "fwtest.INI";
    TestFolder::Write(path, kFile);
    char name[] = "fwtest";
    char* argv[] = {name, nullptr};
    {
        StoppedLockHolder holder(path);
        ASSERT_TRUE(holder.Holds());
        ToldMessages told;
        ExitingApp app(path);
        const double took = SecondsOf([&] { fw::RunApp(app, 1, argv); });
        EXPECT_LT(took, 2 * kOneWait) << "each setting waited for the lock";
        ASSERT_EQ(told.texts.size(), 1u);
        EXPECT_NE(told.texts[0].find("The settings could not be saved."), std::string::npos) << told.texts[0];
        EXPECT_NE(told.texts[0].find("in use by another program"), std::string::npos) << told.texts[0];
        EXPECT_EQ(TestFolder::Read(path), kFile);

        // A single write outside a batch says so too.
        told.texts.clear();
        EXPECT_FALSE(app.WriteProfileInt("S", "alone", 1));
        EXPECT_EQ(told.texts.size(), 1u);
        EXPECT_EQ(TestFolder::Read(path), kFile);
    }
    // The holder gone, the same exit stores every setting and keeps the rest.
    ToldMessages told;
    ExitingApp app(path);
    fw::RunApp(app, 1, argv);
    EXPECT_TRUE(told.texts.empty());
    fw::IniProfile settings(path);
    EXPECT_EQ(settings.GetString("Kept", "by", ""), "another program");
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(settings.GetInt("S", Named("k", i), -1), i);
}

// A batch holds its writes back until its outermost end, where they go in
// one replace; meanwhile the program reads what it wrote. A value the file
// could not hold is refused at once, and said, once; the rest are stored.
TEST(ProfileBatch, WritesReachTheFileTogetherAtTheOutermostEnd)
{
    TestFolder folder;
    const std::string path = folder / "batch.INI";
    TestFolder::Write(path, kFile);
    ToldMessages told;
    fw::IniProfile profile(path);
    {
        fw::ProfileBatch outer(profile);
        EXPECT_TRUE(profile.WriteString("S", "k0", " new "));
        {
            fw::ProfileBatch inner(profile);
            EXPECT_TRUE(profile.WriteInt("s", "K1", 7));
            EXPECT_FALSE(profile.WriteString("S", "bad", "two\nlines"));
            EXPECT_FALSE(profile.WriteString("S", "worse", "three\nlines"));
        }
        EXPECT_EQ(TestFolder::Read(path), kFile);
        EXPECT_EQ(profile.GetString("S", "K0", ""), " new ");
        EXPECT_EQ(profile.GetInt("S", "k1", 0), 7);
        EXPECT_EQ(profile.GetString("Kept", "by", ""), "another program");
        EXPECT_EQ(profile.GetString("S", "bad", "absent"), "absent");
        EXPECT_TRUE(told.texts.empty());
    }
    EXPECT_EQ(TestFolder::Read(path), "[Kept]\nby=another program\n[S]\nk0=\" new \"\nK1=7\n");
    EXPECT_EQ(told.texts.size(), 1u);
}

// Old against new over generated writes: a batch leaves the file, and what
// the program reads meanwhile, as the same writes made one by one do. The
// one difference: values the file cannot hold were told one by one, and a
// batch tells of them once.
TEST(ProfileBatch, LeavesTheFileAsTheSameWritesOneByOne)
{
    TestFolder folder;
    std::mt19937 rng(1213);
    const char* const starts[] = {"", "; comment\n[S]\nk0=1\n", "[S]\r\nK1 = old\r\n[T]\nk0=t\n[S]\nk1=second\n",
                                  "\xEF\xBB\xBF[s]\nk2=\"q\"\n\n[New]\n"};
    const char* const sections[] = {"S", "s", "T", "New", "A B"};
    const char* const keys[] = {"k0", "K1", "k1", "k2", "key three"};
    const char* const values[] = {"1", " spaced ", "\"quoted\"", "", "a=b", "two\nlines", "-7"};
    for (int run = 0; run < 60; ++run) {
        SCOPED_TRACE(run);
        const std::string start = starts[rng() % std::size(starts)];
        const std::string oneByOne = folder / Named("one", run, ".INI");
        const std::string together = folder / Named("all", run, ".INI");
        TestFolder::Write(oneByOne, start);
        TestFolder::Write(together, start);
        fw::IniProfile one(oneByOne), all(together);
        ToldMessages toldOne;
        std::vector<std::string> readOne;
        std::vector<std::tuple<std::string, std::string, std::string>> writes;
        for (size_t n = 1 + rng() % 10; writes.size() < n;)
            writes.emplace_back(sections[rng() % std::size(sections)], keys[rng() % std::size(keys)],
                                values[rng() % std::size(values)]);
        int refused = 0;
        for (const auto& [section, key, value] : writes) {
            refused += !one.WriteString(section, key, value);
            readOne.push_back(one.GetString(section, key, "absent") + "|" + one.GetString("S", "k1", "absent"));
        }
        EXPECT_EQ(toldOne.texts.size(), size_t(refused));
        toldOne.texts.clear();
        std::vector<std::string> readAll;
        {
            fw::ProfileBatch batch(all);
            for (const auto& [section, key, value] : writes) {
                all.WriteString(section, key, value);
                readAll.push_back(all.GetString(section, key, "absent") + "|" + all.GetString("S", "k1", "absent"));
            }
        }
        EXPECT_EQ(readAll, readOne);
        EXPECT_EQ(TestFolder::Read(together), TestFolder::Read(oneByOne));
        EXPECT_EQ(toldOne.texts.size(), refused ? 1u : 0u);
    }
}
