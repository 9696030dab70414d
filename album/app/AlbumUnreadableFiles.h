// The one message that tells the user which files a command could not read
// as pictures.
#pragma once

#include <string>
#include <vector>

// Shows the album's string stringId with the files, one a line, in place of
// its "%s": the first ten of a longer list and how many more. Nothing when
// there are none.
void TellUnreadableFiles(int stringId, const std::vector<std::string>& files);
