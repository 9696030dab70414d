/*
 * Builds the status bar's panes and draws the five icon panes as buttons. A left press and release
 * on one of them sends a command to the main window. At idle time the bar repaints and fills the
 * zoom, position and colour panes from the picture view under the pointer, if there is one. Each
 * pane's tool tip is the UI string of its id.
 */
#include "editor/progress/LdStatusBar.h"

#include "editor/progress/PictureViewProbe.h"
#include "editor/bars/ProgramEnvironment.h"
#include "editor/helpdlg/SystemFont.h"
#include "editor/bars/UiStrings.h"
#include "framework/App.h"
#include "framework/ControlId.h"
#include "framework/EventGuard.h"
#include "framework/FrameWnd.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kIconSize = 10;
constexpr int kIconPaneWidth = 20;
constexpr uint32_t kIconStyle = fw::StatusBar::SBPS_POPOUT | fw::StatusBar::SBPS_DISABLED;

// Icons keep the button face where their bitmaps are magenta.
QImage Transparent(QImage image)
{
    // Converting first gives an alpha channel, so writing 0 makes a pixel fully transparent; the
    // alpha byte is masked off before the comparison with magenta.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFF00FF)
                image.setPixel(x, y, 0);
    return image;
}

// The picture view at a screen point: the widget there or one it belongs to.
const CLdPictureViewProbe* ViewAt(const QPoint& screenPoint)
{
    // Walks up from the widget at the point through its parents and stops at the first top-level
    // window, so a view in another window is never found.
    for (QWidget* w = QApplication::widgetAt(screenPoint); w; w = w->parentWidget()) {
        if (auto* view = dynamic_cast<const CLdPictureViewProbe*>(w))
            return view;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

}  // namespace

CLdStatusBar::CLdStatusBar(QWidget* parent) : fw::StatusBar(parent)
{
    fw::SetControlId(this, ID_STATUS_BAR);
}

bool CLdStatusBar::Create(QWidget* parent)
{
    if (parent && parentWidget() != parent)
        setParent(parent);
    // Index 0 is the message pane, 1 to 5 are the icons (matching kFirstIcon..kLastIcon and
    // PaneCommand), and 6 to 8 are the live panes.
    static const std::vector<uint32_t> kIndicators = {0,      ID_INFO,  ID_IN,     ID_OUT,  ID_ACTUAL,
                                                      ID_FIT, ID_SCALE, ID_CURSOR, ID_COLOR};
    if (!SetIndicators(kIndicators))
        return false;
    const QFont paneFont = LdMakeFont(LdPointFont(80, "MS Sans Serif"));
    setFont(paneFont);
    // The live panes below are sized in this width: 8, 20 and 26 average characters.
    charWidth_ = QFontMetrics(paneFont).averageCharWidth();
    for (int i = kFirstIcon; i <= kLastIcon; ++i) {
        SetPaneInfo(i, GetItemID(i), kIconStyle, kIconPaneWidth);
        // An icon pane whose bitmap fails to load keeps a null image, which DrawPane skips.
        if (auto image = LdLoadProgramBitmap(GetItemID(i)))
            icons_[i] = Transparent(*image);
    }
    SetPaneInfo(kScalePane, ID_SCALE, SBPS_NORMAL, 8 * charWidth_);
    SetPaneInfo(kCursorPane, ID_CURSOR, SBPS_NORMAL, 20 * charWidth_);
    SetPaneInfo(kColorPane, ID_COLOR, SBPS_NORMAL, 26 * charWidth_);
    show();
    return true;
}

uint32_t CLdStatusBar::PaneCommand(int index)
{
    switch (index) {
    case 1: return ID_VIEW_PROPERTIES;
    case 2: return ID_ZOOM_IN;
    case 3: return ID_ZOOM_OUT;
    case 4: return ID_ACTUAL_VIEW;
    case 5: return ID_FIT_IN_WINDOW;
    default: return 0;
    }
}

void CLdStatusBar::OnUpdateCmdUI(fw::CmdTarget*, bool)
{
    update();
    UpdateTexts(QCursor::pos());
}

void CLdStatusBar::UpdateTexts(const QPoint& screenPoint)
{
    std::optional<LdPictureSample> sample;
    if (const CLdPictureViewProbe* view = ViewAt(screenPoint))
        sample = LdSampleView(*view, screenPoint);
    texts_ = LdStatusTexts::For(sample);
    // Until all nine panes exist, the texts are kept but no pane is written.
    if (GetCount() <= kColorPane)
        return;
    SetPaneText(kScalePane, texts_.zoom);
    SetPaneText(kCursorPane, texts_.position);
    SetPaneText(kColorPane, texts_.colour);
}

void CLdStatusBar::DrawPane(QPainter& painter, int index, const QRect& rect)
{
    fw::StatusBar::DrawPane(painter, index, rect);
    if (index < kFirstIcon || index > kLastIcon || icons_[index].isNull())
        return;
    // The pressed pane's icon is drawn one pixel right and one pixel down, so it looks pushed in.
    const int shift = index == pressed_ ? 1 : 0;
    painter.drawImage(QPoint(rect.left() + (rect.width() - kIconSize) / 2 + shift,
                             rect.top() + (rect.height() - kIconSize) / 2 + shift),
                      icons_[index]);
}

void CLdStatusBar::mousePressEvent(QMouseEvent* event)
{
    // Only the first icon pane that holds the point is taken, and only once every icon pane
    // exists; the grab sends the release here even off the bar.
    if (event->button() == Qt::LeftButton && GetCount() > size_t(kLastIcon)) {
        for (int i = kFirstIcon; i <= kLastIcon; ++i) {
            if (!GetItemRect(i).contains(event->position().toPoint()))
                continue;
            pressed_ = i;
            SetPaneStyle(i, SBPS_DISABLED);  // drawn pressed in
            grabMouse();
            break;
        }
    }
    fw::StatusBar::mousePressEvent(event);
}

void CLdStatusBar::mouseReleaseEvent(QMouseEvent* event)
{
    // The style and grab are restored before the command is sent, and pressed_ at -1 makes any
    // later release do nothing here.
    if (pressed_ >= 0) {
        const int index = pressed_;
        SetPaneStyle(index, kIconStyle);
        pressed_ = -1;
        releaseMouse();
        // Sent wherever the button comes up, as the bar always did.
        fw::GuardedCall([&] { SendToMainWindow(PaneCommand(index)); });
    }
    fw::StatusBar::mouseReleaseEvent(event);
}

void CLdStatusBar::SendToMainWindow(uint32_t command)
{
    // Prefers the application's main window and falls back to this bar's own top-level window when
    // that is a frame; with neither, the command is dropped.
    fw::FrameWnd* frame = fw::App::Get() ? fw::App::Get()->GetMainWnd() : nullptr;
    if (!frame)
        frame = dynamic_cast<fw::FrameWnd*>(window());
    if (frame)
        frame->SendCommand(command);
}

bool CLdStatusBar::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        // Starts at 1, so the message pane has no tip; over no other pane any tip is hidden, and
        // the event is always taken.
        for (size_t i = 1; i < GetCount(); ++i) {
            if (GetItemRect(int(i)).contains(help->pos())) {
                QToolTip::showText(help->globalPos(), QString::fromStdString(LdUiString(int(GetItemID(int(i))))), this);
                return true;
            }
        }
        QToolTip::hideText();
        return true;
    }
    return fw::StatusBar::event(e);
}
