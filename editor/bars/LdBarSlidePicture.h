// What a dialog bar showed before it changed, taken as a picture of the
// controls that slide out: the picture moves over the bar while the bar's
// new contents wait out of sight for their way in. The mouse reaches the
// bar through it.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <vector>

class CLdBarSlidePicture : public QWidget {
public:
    // Covers bar with the pictures of those of controls that are shown.
    CLdBarSlidePicture(QWidget& bar, const std::vector<QWidget*>& controls);

    void Move(const QPoint& delta);
    QPoint Offset() const { return offset_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Piece {
        QPixmap picture;
        QPoint at;
    };
    std::vector<Piece> pieces_;
    QPoint offset_;
};
