/*
 * Draws a picture view's progress strip: the text in the left 1/divisor_ of the widget and a
 * QProgressBar in the rest. SetText and SetPos rebuild the shown text from the percent-done
 * pattern and repaint only the text area. Reset returns to the ready string and hides the bar.
 * Before Create there is no bar, but the text and position still change.
 */
#include "editor/progress/LodoProgress.h"

#include "editor/bars/SysColor.h"
#include "editor/helpdlg/SystemFont.h"
#include "editor/bars/UiStrings.h"
#include "framework/ControlId.h"
#include "framework/EventGuard.h"

#include <QPainter>
#include <QProgressBar>
#include <QResizeEvent>
#include <cstdio>

CLodoProgress::CLodoProgress(QWidget* parent) : QWidget(parent)
{
    setFont(LdMakeFont(LdPointFont(80, "MS Sans Serif")));
}

bool CLodoProgress::Create(QWidget* parent)
{
    if (parent && parentWidget() != parent)
        setParent(parent);
    bar_ = new QProgressBar(this);
    fw::SetControlId(bar_, IDC_BAR);
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    // Uses the current width, and resizeEvent keeps the same split afterwards; for example, a
    // width of 300 gives the bar x from 100 to 299.
    bar_->setGeometry(QRect(QPoint(width() / divisor_, 0), QPoint(width() - 1, height() - 1)));
    bar_->show();
    Reset();
    return true;
}

void CLodoProgress::Reset()
{
    shown_ = QString::fromStdString(LdUiString(IDS_READY));
    if (bar_) {
        bar_->hide();
        bar_->setValue(0);
    }
    position_ = 0;
    repaint(TextRect());
}

void CLodoProgress::SetText(const QString& text)
{
    text_ = text;
    Refresh();
}

void CLodoProgress::SetPos(int p)
{
    // Equal or smaller positions are dropped, so the bar never moves back until Reset sets the
    // position to 0.
    if (p <= position_)
        return;
    position_ = p;
    if (bar_) {
        // Reset hid the bar; work under way shows it again.
        bar_->setValue(p);
        bar_->show();
    }
    Refresh();
}

void CLodoProgress::Refresh()
{
    const std::string pattern = LdUiString(IDS_PERCENT_DONE);
    const QByteArray name = text_.toLocal8Bit();
    char buffer[512];
    // The pattern receives the position and then the name in the local 8-bit encoding; snprintf
    // cuts the result at 511 bytes.
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), position_, name.constData());
    shown_ = QString::fromLocal8Bit(buffer);
    repaint(TextRect());
}

QRect CLodoProgress::TextRect() const
{
    QRect r = rect();
    r.setRight(r.right() / divisor_);
    return r;
}

void CLodoProgress::paintEvent(QPaintEvent*)
{
    fw::GuardedCall([&] {
        QPainter painter(this);
        painter.fillRect(rect(), LdQColor(LdGetSysColor(LD_COLOR_BTNFACE)));
        painter.setPen(LdQColor(LdGetSysColor(LD_COLOR_BTNTEXT)));
        painter.drawText(TextRect(), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine | Qt::TextDontClip, shown_);
    });
}

void CLodoProgress::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!bar_)
        return;
    const int cx = event->size().width();
    bar_->setGeometry(cx / divisor_, 0, cx - cx / divisor_, event->size().height());
}
