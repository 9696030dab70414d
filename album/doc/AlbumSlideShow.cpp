/*
 * Shows the album's found records in turn, continuing from where the last call stopped. Each call
 * returns the first record that reads as a picture, or null after one full pass finds none. Every
 * unreadable path is noted once.
 */
#include "album/doc/AlbumSlideShow.h"

#include <algorithm>

#include "album/doc/AlbumReadWA.h"
#include "album/doc/OvalbumDoc.h"

WA* AlbumSlideShow::Next(CProgress* progress)
{
    // Asked again each time: the album may change while the show runs.
    const auto found = doc_.GetFoundRecords();
    // There is at most one pass per call, and an empty list returns null at once.
    for (size_t round = 0; round < found.size(); ++round) {
        const std::string& path = found[tried_++ % found.size()]->path;
        if (WA* picture = ReadAlbumPicture(path, progress)) {
            ++shown_;
            return picture;
        }
        if (std::find(unreadable_.begin(), unreadable_.end(), path) == unreadable_.end())
            unreadable_.push_back(path);
    }
    return nullptr;
}
