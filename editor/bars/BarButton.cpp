/*
 * Paints the bar button and sends its mouse events through CBarButtonState. Apply carries out each
 * reaction (focus, dropping the press, a sound, a repaint) and then decides whether
 * QAbstractButton sees the event. pressCancelled_ joins the handlers: it is set when the pointer
 * leaves during a press, and it keeps the base class from tracking or clicking until the next
 * press. Painting puts down the background, caption, shadow, picture and frame in that order, each
 * placed by CBarButtonLayout.
 */
#include "editor/bars/BarButton.h"

#include "editor/bars/ProgramEnvironment.h"
#include "editor/bars/SysColor.h"
#include "editor/bars/TexturedBackground.h"
#include "framework/EventGuard.h"

#include <QMouseEvent>
#include <QPainter>

CBarButton::CBarButton(QWidget* parent)
    : QAbstractButton(parent),
      textColour(LdGetSysColor(LD_COLOR_BTNTEXT)),
      shadowColour(LdGetSysColor(LD_COLOR_GRAYTEXT)),
      captionFont(LdPointFont(80, "MS Sans Serif"))
{
    // Moves must arrive with no button down, because the state sets hot and plays the hover sound
    // from them.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted, background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CBarButton::SetBitmap(uint32_t resourceId)
{
    bitmapResourceId_ = resourceId;
    const auto bitmap = LdLoadProgramBitmap(resourceId);
    // A missing bitmap becomes a null image, so the button has no picture and HasPicture() is
    // false.
    picture_ = CBarButtonPicture(bitmap ? *bitmap : QImage());
    update();
}

void CBarButton::SetBitmap(const QImage& picture)
{
    // The id is reset so that BitmapResourceId() does not name a bitmap that is no longer shown.
    bitmapResourceId_ = 0;
    picture_ = CBarButtonPicture(picture);
    update();
}

void CBarButton::DrawImage(QPainter& painter, const QRect& r) const
{
    if (picture_.IsNull())
        return;
    // The shadow goes first so the picture covers it.
    picture_.DrawShadow(painter, layout.ShadowPos(r, picture_.Size()), LdQColor(shadowColour));
    picture_.Draw(painter, layout.PicturePos(r, picture_.Size(), false));
}

void CBarButton::ClearHot()
{
    state_.ClearHot();
    update();
}

CBarButtonLook CBarButton::Look() const
{
    // Hot needs focus as well as hot. MouseMove takes focus when it sets hot.
    return LdChooseBarLook(isEnabled(), isDown(), hasFocus(), state_.Hot());
}

void CBarButton::paintEvent(QPaintEvent*)
{
    const QRect r = rect();
    QPainter painter(this);
    // The background goes first, because with the opaque-paint attribute nothing lies under it.
    PaintTexturedBackground(this, painter, r, backgroundOrigin);
    const CBarButtonLook look = Look();

    if (!text().isEmpty()) {
        painter.setFont(LdMakeFont(captionFont));
        painter.setPen(LdQColor(look == CBarButtonLook::Disabled ? shadowColour : textColour));
        painter.drawText(layout.CaptionRect(r, look),
                         Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextDontClip |
                             Qt::TextShowMnemonic,
                         text());
    }
    if (!picture_.IsNull()) {
        // A disabled button shows only the grey silhouette. Pressing moves the picture but not the
        // shadow. With pressOffset 2, a centred shadow sits 3 pixels right and down of the
        // unpressed picture and 1 pixel from the pressed one, so the picture seems to sink onto
        // it.
        picture_.DrawShadow(painter, layout.ShadowPos(r, picture_.Size()), LdQColor(shadowColour));
        if (look != CBarButtonLook::Disabled)
            picture_.Draw(painter, layout.PicturePos(r, picture_.Size(), look == CBarButtonLook::Pressed));
    }
    // The raised frame appears only when hot or pressed.
    if (look == CBarButtonLook::Hot || look == CBarButtonLook::Pressed)
        LdDraw3dRect(painter, r, LdQColor(LdGetSysColor(LD_COLOR_BTNHIGHLIGHT)),
                     LdQColor(LdGetSysColor(LD_COLOR_3DDKSHADOW)));
}

bool CBarButton::Apply(const CBarButtonReaction& reaction)
{
    if (reaction.takeFocus)
        setFocus(Qt::MouseFocusReason);
    // setDown(false) lifts the button without a click, and pressCancelled_ records that the press
    // was dropped.
    if (reaction.releaseCapture && isDown()) {
        setDown(false);
        pressCancelled_ = true;
    }
    if (reaction.wave)
        fw::GuardedCall([&] { LdPlayProgramWave(reaction.wave); });
    if (reaction.repaint)
        update();
    return reaction.defaultHandling;
}

void CBarButton::mouseMoveEvent(QMouseEvent* event)
{
    // After a cancelled press the base handling is skipped, so coming back over the button does
    // not push it down again.
    if (Apply(state_.MouseMove(rect().contains(event->position().toPoint()))) && !pressCancelled_)
        QAbstractButton::mouseMoveEvent(event);
}

void CBarButton::leaveEvent(QEvent* event)
{
    Apply(state_.MouseLeave());
    QAbstractButton::leaveEvent(event);
}

void CBarButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mousePressEvent(event);
        return;
    }
    // Each new left press starts clean.
    pressCancelled_ = false;
    if (Apply(state_.LeftButtonDown()))
        QAbstractButton::mousePressEvent(event);
}

void CBarButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mouseReleaseEvent(event);
        return;
    }
    // The flag is read and then cleared, so the next press is not affected. A cancelled press
    // never reaches the base release, so no clicked() is emitted.
    const bool cancelled = pressCancelled_;
    pressCancelled_ = false;
    if (Apply(state_.LeftButtonUp()) && !cancelled)
        QAbstractButton::mouseReleaseEvent(event);
}
