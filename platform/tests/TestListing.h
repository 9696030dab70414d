// The build lists each test program's tests (--gtest_list_tests) where no
// display and often no runtime folder exist: a listing makes no Qt
// application, which would only print its warnings into the build log.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

namespace qntest {

// Whether the program was asked for its list of tests and nothing else.
inline bool OnlyListing(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}

inline int ListTests(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace qntest
