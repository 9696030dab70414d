// ImageMagick's resource policy for the benchmarks: the system's policy
// leaves it too little room for pictures of their sizes and sends the
// pixels to disk; a policy of our own, found first, keeps them in memory
// as ours are.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>

// Writes the policy into folder and points ImageMagick (its programs and
// its library, which read it when they start) at it.
inline void UseMagickPolicyIn(const std::filesystem::path& folder)
{
    std::ofstream((folder / "policy.xml").string())
        << "<policymap>\n"
           "  <policy domain=\"resource\" name=\"disk\" value=\"16GiB\"/>\n"
           "  <policy domain=\"resource\" name=\"memory\" value=\"8GiB\"/>\n"
           "  <policy domain=\"resource\" name=\"map\" value=\"8GiB\"/>\n"
           "  <policy domain=\"resource\" name=\"area\" value=\"1GP\"/>\n"
           "</policymap>\n";
    setenv("MAGICK_CONFIGURE_PATH", folder.c_str(), 1);
}
