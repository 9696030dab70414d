// The column of page numbers at the page's right: a click turns to a page,
// and a record dropped on a number moves to that page.
#pragma once

#include <functional>

#include "album/app/book/AlbumPane.h"

class CPageIndexPane : public CAlbumPane {
public:
    // Turns the page to the one given and answers the rectangle to repaint.
    using TurnTo = std::function<QRect(int page)>;

    CPageIndexPane(BookHost& host, TurnTo turnTo) : CAlbumPane(host), turnTo_(std::move(turnTo)) {}

    // Keeps the current page among the rows shown; perPage records fill a
    // page.
    void ShowPage(int current, int count, int perPage);
    // Scrolls the rows by delta, within the pages there are.
    void Scroll(int delta);
    int FirstVisible() const { return first_; }
    int Rows() const { return rows_; }
    // The page of the row at a point, or -1.
    int PageAt(QPoint at) const;

    // A record dragged inside the view and let go over a row moves to that
    // row's page, which is then shown.
    void ButtonUp(QPoint at) override;

protected:
    void Layout(const QRect& page) override;
    void Paint(QPainter& painter, const QRect& clip) override;
    QRect OwnClick(QPoint at) override;
    QRect OwnHover(QPoint at) override;

private:
    TurnTo turnTo_;
    int first_ = 0;
    int rows_ = 1;
    int rowHeight_ = 1;
    int current_ = 0;
    int count_ = 1;
    int perPage_ = 1;
};
