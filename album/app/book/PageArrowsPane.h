// The "<" and ">" at the bottom right of the page that turn it.
#pragma once

#include <functional>

#include "album/app/book/AlbumPane.h"

class CPageArrowsPane : public CAlbumPane {
public:
    // Turns the page a step on (1) or back (-1) and answers the rectangle
    // to repaint.
    using Turn = std::function<QRect(int step)>;

    CPageArrowsPane(BookHost& host, Turn turn) : CAlbumPane(host), turn_(std::move(turn)) {}

    void SetFlags(bool previous, bool next) { previous_ = previous, next_ = next; }
    bool Previous() const { return previous_; }
    bool Next() const { return next_; }

protected:
    void Layout(const QRect& page) override;
    void Paint(QPainter& painter, const QRect& clip) override;
    // The right half turns on, the left half back.
    QRect OwnClick(QPoint at) override;

private:
    Turn turn_;
    bool previous_ = false;
    bool next_ = false;
};
