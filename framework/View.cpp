/*
 * The base view's behaviour: screen painting, command routing and printing. Painting runs
 * OnPrepareDC and then OnDraw on the viewport inside GuardedCall. Commands go to the view's own
 * map first and then to its document. The three File handlers fill a PrintInfo through
 * OnPreparePrinting, which takes the application's printer, and hand it to PrintPages, which calls
 * OnPrint for each page between OnBeginPrinting and OnEndPrinting. The destructor takes the view
 * off its frame and its document.
 */
#include "framework/View.h"

#include <QPainter>
#include <QPrinter>

#include "framework/App.h"
#include "framework/Document.h"
#include "framework/EventGuard.h"
#include "framework/FrameWnd.h"
#include "framework/MessageBox.h"
#include "framework/PrintDialog.h"

namespace fw {

FW_IMPLEMENT_RUNTIMECLASS_NAMED(View, "CView", CmdTarget, RuntimeClass::kNoSchema, nullptr)

View::View(QWidget* parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
}

// Both calls let the frame and the document drop their pointer to this view before it goes; each
// is skipped when there is none.
View::~View()
{
    if (FrameWnd* frame = GetParentFrame())
        frame->ViewDestroyed(this);
    if (document_)
        document_->RemoveView(this);
}

FrameWnd* View::GetParentFrame() const
{
    // Walks up through every ancestor, so a view set inside other widgets still finds the nearest
    // enclosing frame.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<FrameWnd*>(w))
            return frame;
    return nullptr;
}

void View::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void View::OnUpdate(View*, int64_t, const void*)
{
    viewport()->update();
}

void View::OnActivateView(bool, View*, View*) {}

void View::OnDraw(QPainter&) {}

void View::OnPrepareDC(QPainter&, PrintInfo*) {}

void View::paintEvent(QPaintEvent*)
{
    GuardedCall([&] {
        // QAbstractScrollArea draws on its viewport, so the painter opens there and not on the
        // view itself.
        QPainter painter(viewport());
        OnPrepareDC(painter, nullptr);
        OnDraw(painter);
    });
}

void View::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Taking the keyboard focus is what makes this the frame's active view.
    if (FrameWnd* frame = GetParentFrame())
        frame->SetActiveView(this);
}

bool View::OnCmdMsg(uint32_t id, CmdCode code, CmdUI* ui)
{
    if (CmdTarget::OnCmdMsg(id, code, ui))
        return true;
    // Without a document the command is unhandled and the result is false.
    return document_ && document_->OnCmdMsg(id, code, ui);
}

bool View::OnPreparePrinting(PrintInfo& info)
{
    return DoPreparePrinting(info);
}

bool View::DoPreparePrinting(PrintInfo& info)
{
    App* app = App::Get();
    if (!app)
        return false;
    info.printer = &app->GetPrinter();
    // Direct printing and preview skip the dialog; the preview shows its own window.
    if (info.direct || info.preview)
        return true;
    return RunPrintDialog(*info.printer, info, window());
}

void View::OnPrint(QPainter& painter, PrintInfo& info)
{
    OnPrepareDC(painter, &info);
    OnDraw(painter);
}

void View::PrintPages(PrintInfo& info)
{
    QPainter painter;
    if (!painter.begin(info.printer)) {
        // No printer, or a file that cannot be made: the job never started,
        // and the user has to know it did not come out.
        MessageBox("Failed to start print job.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The page's printable size in device pixels, from the origin: for example 8 by 10 inches at
    // 600 dpi gives 4800 by 6000.
    info.drawRect = QRect(QPoint(0, 0), info.printer->pageLayout().paintRectPixels(info.printer->resolution()).size());
    OnBeginPrinting(painter, info);
    // Pages printed are where the allowed range and the chosen range overlap: min 1, max 5, from
    // 2, to 9 prints 2 to 5. With no overlap no page prints, but begin and end are still called.
    const uint32_t first = std::max(info.minPage, info.fromPage);
    const uint32_t last = std::min(info.maxPage, info.toPage);
    // An override may clear continuePrinting to end the job before the next page.
    for (info.currentPage = first; info.currentPage <= last && info.continuePrinting; ++info.currentPage) {
        // A new page only between pages, so the job does not start on a blank one.
        if (info.currentPage != first)
            info.printer->newPage();
        painter.save();
        OnPrint(painter, info);
        painter.restore();
    }
    OnEndPrinting(painter, info);
    painter.end();
}

void View::OnFilePrint()
{
    PrintInfo info;
    if (OnPreparePrinting(info))
        PrintPages(info);
}

void View::OnFilePrintDirect()
{
    PrintInfo info;
    info.direct = true;
    if (OnPreparePrinting(info))
        PrintPages(info);
}

void View::OnFilePrintPreview()
{
    PrintInfo info;
    info.preview = true;
    if (!OnPreparePrinting(info))
        return;
    // The PrintInfo is copied into the callback, which may run more than once; each run takes the
    // preview's printer and clears an earlier stop.
    RunPrintPreview(*info.printer, [this, info](QPrinter* printer) mutable {
        info.printer = printer;
        info.continuePrinting = true;
        PrintPages(info);
    }, window());
}

}  // namespace fw
