// The pictures of a slide show: the records that pass the album's search
// filter, in list order, over and over. A picture that does not read is
// passed over and its file noted once, for the show to tell at its end.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class COvalbumDoc;
class CProgress;
class WA;

class AlbumSlideShow {
public:
    explicit AlbumSlideShow(const COvalbumDoc& doc) : doc_(doc) {}

    // The next picture that reads, read now (one reference for the caller);
    // null, which ends the show, when no record passes the filter or not
    // one of them reads in a whole round.
    WA* Next(CProgress* progress = nullptr);
    // Pictures handed out so far.
    size_t Shown() const { return shown_; }
    // The files that did not read, in the order they were met.
    const std::vector<std::string>& Unreadable() const { return unreadable_; }

private:
    const COvalbumDoc& doc_;
    size_t shown_ = 0;
    // Records tried so far, read or not: the next one is this modulo their
    // number.
    size_t tried_ = 0;
    std::vector<std::string> unreadable_;
};
