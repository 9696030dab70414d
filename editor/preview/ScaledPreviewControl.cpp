/*
 * A fixed-size framed Qt control that shows a picture shrunk to fit with its aspect kept, either
 * plain or after a one-picture function. At its first paint it renders the picture once into a
 * copy of the fitted size, and that copy then replaces the picture. The function is evaluated
 * lazily on the copy, and the result is kept in result_. SetExpression and ShowEffect both go
 * through Refresh, which drops that result and forces a full redraw, so the next paint evaluates
 * again. Painting hands the chosen object to blt_ with a transform that fits it into the contents
 * rectangle.
 */
#include "editor/preview/ScaledPreviewControl.h"

#include "blt/qt/QPainterDC.h"
#include "editor/builtins/CheckedCast.h"
#include "editor/operations/TileWalk.h"
#include "editor/preview/QtRegion.h"
#include "editor/bars/SysColor.h"
#include "editor/progress/LdWaitCursor.h"
#include "framework/ControlId.h"
#include "framework/EventGuard.h"
#include "lang/MachineContext.h"
#include "lang/ValueExpr.h"
#include "picture/Picture.h"
#include "render/PixConverter.h"
#include "render/StretchRenderObj.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Reduce with method 2, 1 : 1 and enlarge with method 1.
constexpr int kSmoothStretch = 0x112;


}  // namespace

ScaledPreviewControl::ScaledPreviewControl(const PpQnRenderObj& picture, bool showEffect, QWidget* parent)
    : QFrame(parent), picture_(picture), showEffect_(showEffect)
{
    fw::SetControlId(this, IDC_PREVIEW);
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    // A fixed size: the dialogs fit the picture into it before it is shown.
    setFixedSize(kWidth, kHeight);
    // Without a picture, pictureRect_ keeps its default and paint draws only the background. The
    // rect is taken once here and stays that of the given picture, even after the reduced copy
    // replaces picture_.
    if (picture_)
        pictureRect_ = picture_->GetRect(QnXFormXY());
}

QnRect ScaledPreviewControl::FitRect(const QnRect& p, const QnRect& c)
{
    // Products are taken in 64 bits so that large sizes cannot overflow. Example: a 500 x 100
    // picture in client {0, 0, 200, 150} keeps the width, with height = 100 * 200 / 500 = 40 and
    // top = (150 - 40) / 2 = 55, giving {0, 55, 200, 95}.
    const int64_t pw = p.Width(), ph = p.Height(), cw = c.Width(), ch = c.Height();
    // An empty picture gives an empty rect at the client's corner, which callers test with
    // IsEmpty.
    if (pw <= 0 || ph <= 0)
        return QnRect{c.left, c.top, c.left, c.top};
    // When the picture is at least as wide for its height as the client, it spans the client's
    // width and is centred vertically. Otherwise it spans the height and is centred horizontally.
    // Integer division rounds the fitted size down.
    if (ph * cw <= ch * pw) {
        const int32_t height = int32_t(ph * cw / pw);
        const int32_t top = int32_t((int64_t(c.top) + c.bottom - height) / 2);
        return QnRect{c.left, top, c.right, top + height};
    }
    const int32_t width = int32_t(ch * pw / ph);
    const int32_t left = int32_t((int64_t(c.left) + c.right - width) / 2);
    return QnRect{left, c.top, left + width, c.bottom};
}

QnRect ScaledPreviewControl::Client() const
{
    const QRect r = contentsRect();
    return QnRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void ScaledPreviewControl::GetFitTransform(QnXFormXY& out) const
{
    const QnRect fit = FitRect(pictureRect_, Client());
    if (!picture_ || fit.IsEmpty()) {
        out = QnXFormXY();
        return;
    }
    // Maps the original picture's rect onto a rect of the fitted size at the origin, which is the
    // shape of the reduced copy.
    out = QnXFormXY(pictureRect_, QnRect{0, 0, int32_t(fit.Width()), int32_t(fit.Height())});
}

void ScaledPreviewControl::SetExpression(const PpQnExpr& function)
{
    function_ = function;
    Refresh();
}

void ScaledPreviewControl::ShowEffect(bool showEffect)
{
    showEffect_ = showEffect;
    Refresh();
}

void ScaledPreviewControl::Refresh()
{
    // Dropping result_ makes the next paint evaluate the function again; update only schedules
    // that paint.
    blt_.ForceFullRepaint();
    result_ = nullptr;
    update();
}

void ScaledPreviewControl::MakeReducedCopy()
{
    const LdWaitCursor waiting;
    QnXFormXY fit;
    GetFitTransform(fit);
    const QnRect size = FitRect(pictureRect_, Client());
    const PpQnPicture copy(int32_t(size.Width()), int32_t(size.Height()), WA_RGB24, nullptr);
    const QnStretchRenderObj::PlaneFmt format{3, 1, 3, 1};
    // The picture is converted in colour first and then stretched through fit with smooth
    // filtering. The stretch is rendered into copy tile by tile.
    const PpQnRenderObj colour = picture_->GetSpacedRender(PpQnPixConverter(PpQnPixConverter::TAG{}), 0);
    const PpQnStretchRenderObj stretch(fit, kSmoothStretch, colour, 1, &format,
                                       PpQnPixConverter(PpQnPixConverter::TAG{}), -1);
    uint64_t done = 0;
    CopyIntoTiles(PpQnRenderObj(stretch), copy, nullptr, done, 0, "ScaledPreviewControl");
    // From here on picture_ is the copy, and reduced_ stops paint from making it again.
    // GetFitTransform still uses the original pictureRect_.
    picture_ = PpQnRenderObj(copy);
    reduced_ = 1;
}

PpQnRenderObj ScaledPreviewControl::Result()
{
    if (!result_) {
        const LdWaitCursor waiting;
        QnMachineContext machine;
        // The function is applied to picture_, which paint has already replaced with the reduced
        // copy, in a fresh machine context. The result must be a render object, or the checked
        // cast fails.
        const PpQnExpr value = machine.eval(PpQnExpr(function_, PpQnExpr(PpQnFlVal(picture_))), nullptr);
        result_ = QnCheckedCast<QnRenderObj>(QnValueOf(value), "ScaledPreviewControl", 193);
    }
    return result_;
}

void ScaledPreviewControl::paintEvent(QPaintEvent* event)
{
    // The frame is drawn first; the guarded drawing then covers only the contents rectangle.
    QFrame::paintEvent(event);
    fw::GuardedCall([&] {
        QPainter painter(this);
        const QnRect client = Client();
        const QColor face = LdQColor(LdGetSysColor(LD_COLOR_BTNFACE));
        painter.fillRect(contentsRect(), face);
        if (!picture_ || pictureRect_.IsEmpty())
            return;
        if (!reduced_)
            MakeReducedCopy();
        // Without a function, or with the effect off, the reduced copy itself is shown.
        const PpQnRenderObj shown = showEffect_ && function_ ? Result() : picture_;
        const QnRect own = shown->GetRect(QnXFormXY());
        if (own.IsEmpty())
            return;
        // The shown object is fitted again, so a result whose size differs from the copy's is
        // scaled into the control with its aspect kept.
        const QnRect placed = FitRect(own, client);
        // The repaint is limited to the part of the event's region inside the contents, so the
        // frame is not painted over.
        const QnRgn update = LdToQnRgn(event->region()) * QnRgn(client);
        QPainterDC dc(painter, event->region());
        blt_.Draw(dc, update, shown, 0, 0, QnXFormXY(own, placed), QnXFormXY(), 0, nullptr);
    });
}
