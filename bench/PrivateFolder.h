// A folder of the benchmark's own under the temporary folder: made by
// mkdtemp, so its name is fresh and only its owner can enter it. A fixed
// or guessable name could be made first by someone else, as a folder or a
// link, and would be taken as is.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Made at once; the program ends with a message where none can be made.
inline std::filesystem::path MakePrivateFolder(const std::string& stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::perror(("a temporary folder for " + stem).c_str());
        std::exit(1);
    }
    return pattern;
}
