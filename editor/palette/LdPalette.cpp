/*
 * Hosts the tool palette window: a tab bar along the top and a CLdPaletteWnd pane below it, both
 * built over the layout read from the layout file. A load error is shown, but the layout the load
 * returned is still used. Choosing a tab passes its index to the pane. On close and on destroy,
 * the window reports its rectangle through onGeometry. Destroy then writes the layout back to the
 * file before calling onGone. F1, or HelpAtCursor, opens the palette's help topic.
 */
#include "editor/palette/LdPalette.h"

#include "editor/helpdlg/SystemFont.h"
#include "framework/App.h"
#include "framework/ControlId.h"
#include "framework/Exception.h"
#include "framework/HelpProvider.h"
#include "framework/MessageBox.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QTabBar>

CLdPalette::CLdPalette(CLdPaletteHost& host, std::string layoutPath) : layoutPath_(std::move(layoutPath))
{
    setMinimumWidth(CLdPaletteGrid::kMinWidth);
    // The host's current colours go to the loader so that the tools it makes get them.
    LdPaletteLoad load = LdLoadPaletteLayout(layoutPath_, host.Background(), host.Foreground());
    layout_ = std::move(load.layout);
    if (load.error)
        fw::MessageBox(*load.error, fw::MB_OK | fw::MB_ICONEXCLAMATION);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName("PaletteTabs");
    tabs_->setFont(LdMakeFont(LdPointFont(80, "MS Sans Serif")));
    tabs_->setExpanding(false);
    // Tabs are added in layout order, so a tab's index is the index of its pane in the layout.
    for (const std::string& name : layout_.TabNames())
        tabs_->addTab(QString::fromStdString(name));
    pane_ = new CLdPaletteWnd(layout_, host, this);
    fw::SetHelpId(this, kHelpId);
    // SelectPane ignores the index it already shows, so reselecting a tab keeps its selection and
    // scroll.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { pane_->SelectPane(index); });
}

void CLdPalette::AddTab(const std::string& name)
{
    // The layout gets the tab before the bar does, which keeps the tab count and the pane count in
    // step.
    layout_.AddTab(name);
    tabs_->addTab(QString::fromStdString(name));
}

void CLdPalette::resizeEvent(QResizeEvent* event)
{
    const QSize size = event->size();
    tabs_->setGeometry(0, 0, size.width(), kTabHeight);
    // The pane's height is clamped at zero: a window 20 high puts the pane at y 30 with height 0,
    // not -10.
    pane_->setGeometry(0, kTabHeight, size.width(), std::max(size.height() - kTabHeight, 0));
}

void CLdPalette::StoreLayout()
{
    try {
        LdStorePaletteLayout(layoutPath_, layout_);
    } catch (const fw::Exception& e) {
        fw::MessageBox("The tool palette could not be saved to " + layoutPath_ + ": " + e.GetErrorMessage(),
                       fw::MB_OK | fw::MB_ICONEXCLAMATION);
    }
}

QRect CLdPalette::Place() const
{
    // The window's top-left with its frame, as a move puts it back; the
    // size within the frame, as a resize does.
    return QRect(pos(), size());
}

void CLdPalette::OnClose()
{
    // The rectangle is reported before onClosed and before the base class handles the close.
    if (onGeometry)
        onGeometry(Place());
    if (onClosed)
        onClosed();
    fw::MiniFrameWnd::OnClose();
}

void CLdPalette::OnDestroy()
{
    if (onGeometry)
        onGeometry(Place());
    // The geometry is reported before the layout is stored; a failed store is only reported, so
    // onGone still runs.
    StoreLayout();
    if (onGone)
        onGone();
}

namespace {

void ShowPaletteTopic()
{
    const fw::App* app = fw::App::Get();
    // With no application object, an empty help-file name is passed.
    fw::HelpProvider::Instance().Show(app ? app->GetHelpFile() : std::string(), CLdPalette::kHelpId,
                                      fw::HELP_CONTEXT);
}

}  // namespace

bool CLdPalette::HelpAtCursor()
{
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    // The widget under the pointer must be the palette or one of its descendants; anything else,
    // or nothing, answers false.
    if (!under || (under != this && !isAncestorOf(under)))
        return false;
    ShowPaletteTopic();
    return true;
}

void CLdPalette::keyPressEvent(QKeyEvent* event)
{
    // Only an unmodified F1 is taken here; every other key, Shift+F1 included, goes to the base
    // class.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowPaletteTopic();
        return;
    }
    fw::MiniFrameWnd::keyPressEvent(event);
}
