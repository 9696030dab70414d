/*
 * Builds the single exclamation message that lists the files a command could not read, and shows
 * it only when there are any.
 */
#include "album/app/AlbumUnreadableFiles.h"

#include "album/app/AlbumStatusText.h"
#include "album/doc/AlbumRcStr.h"
#include "framework/MessageBox.h"
#include "platform/NulInName.h"

namespace {

// A message box taller than the screen hides its OK button.
constexpr size_t kListedFiles = 10;

}  // namespace

void TellUnreadableFiles(int stringId, const std::vector<std::string>& files)
{
    if (files.empty())
        return;
    std::string list;
    // With 13 files, the first 10 are listed one per line, then an IDS_MORE_FILES line with 3, so
    // the box stays short enough for its OK button.
    for (size_t i = 0; i < files.size() && i < kListedFiles; ++i) {
        if (i > 0)
            list += '\n';
        list += platform::ShownName(files[i]);
    }
    if (files.size() > kListedFiles) {
        list += '\n';
        list += AlbumStatusText(IDS_MORE_FILES, int(files.size() - kListedFiles));
    }
    fw::MessageBox(AlbumStatusText(stringId, list), fw::MB_OK | fw::MB_ICONEXCLAMATION);
}
