// A save's mark: gone with the names made under it, left behind (unheld)
// while one of them stays, for the next settle, even by a process still
// running; never taken for left while held; and where the marks cannot be
// read, every name is a settle's to look at.
#include "platform/SaveMarks.h"

#include "platform/AtomicFile.h"
#include "platform/SaverName.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::LeftMarks;
using platform::SaveMark;

namespace {

// The name a temporary file of this process has, and its tag.
std::string OwnTemporaryName(const std::string& rest)
{
    return std::string(platform::AtomicFile::kTempPrefix) + platform::SaverTag() + "." + rest;
}

platform::SaverName OwnTag() { return platform::ParseSaverName(OwnTemporaryName("x"), platform::AtomicFile::kTempPrefix); }

} // namespace

TEST(SaveMarks, AMarkGoesWithItsNamesAndIsLeftWhileOneStays)
{
    TestFolder folder;
    const std::string temp = folder / OwnTemporaryName("a1b2c3");
    for (const bool nameStays : {false, true}) {
        SCOPED_TRACE(nameStays ? "its name stays" : "its name goes");
        {
            SaveMark mark(folder.Path());
            TestFolder::Write(temp, "made under the mark");
            mark.Made(temp);
            EXPECT_EQ(folder.Count(), 2u);
            EXPECT_FALSE(LeftMarks(folder.Path()).Any()) << "a mark held is taken for left";
            if (!nameStays) {
                ASSERT_EQ(unlink(temp.c_str()), 0);
            }
        }
        EXPECT_EQ(folder.Count(), nameStays ? 2u : 0u);
    }

    // Left by this very process, which runs on: the next settle's all the
    // same, and taken away once its name has gone.
    {
        LeftMarks left(folder.Path());
        EXPECT_TRUE(left.Any());
        EXPECT_TRUE(left.Cover(OwnTag()));
        EXPECT_FALSE(left.Cover({OwnTag().pid, OwnTag().started + 1, {}}));
        EXPECT_FALSE(LeftMarks(folder.Path()).Any()) << "taken up by two settles at once";
        left.TakeAwaySettled(folder.Names());
    }
    EXPECT_EQ(folder.Count(), 2u) << "taken away while its name stays";
    ASSERT_EQ(unlink(temp.c_str()), 0);
    LeftMarks(folder.Path()).TakeAwaySettled(folder.Names());
    EXPECT_EQ(folder.Count(), 0u);
}

TEST(SaveMarks, WhereMarksCannotBeReadEveryNameIsLookedAt)
{
    TestFolder folder;
    TestFolder::Write(folder / platform::kMarkFolder, "not a folder of marks");
    LeftMarks left(folder.Path());
    EXPECT_TRUE(left.Any());
    EXPECT_TRUE(left.Cover(OwnTag()));
    SaveMark mark(folder.Path());
    mark.Release();
    EXPECT_EQ(TestFolder::Read(folder / platform::kMarkFolder), "not a folder of marks");
}
