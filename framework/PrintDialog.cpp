/*
 * Runs the print, print setup, page setup and preview dialogs. Whenever a hook is installed, it
 * receives a PrintDialogRequest filled in for that kind and answers in place of Qt's dialog. The
 * hook lives in a function-local static that SetPrintDialogHook swaps.
 */
#include "framework/PrintDialog.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "framework/PageSetupDialog.h"
#include "framework/PrintInfo.h"

namespace fw {
namespace {

PrintDialogHook& Hook()
{
    static PrintDialogHook hook;
    return hook;
}


}  // namespace

PrintDialogHook SetPrintDialogHook(PrintDialogHook hook)
{
    std::swap(Hook(), hook);
    return hook;
}

// The page range goes back into info only when the user chose a page range; otherwise fromPage and
// toPage keep their values. On the hook path, the hook sets info itself.
bool RunPrintDialog(QPrinter& printer, PrintInfo& info, QWidget* owner)
{
    if (Hook()) {
        PrintDialogRequest request{PrintDialogKind::Print, &printer, &info, nullptr, {}};
        return Hook()(request);
    }
    QPrintDialog dialog(&printer, owner);
    dialog.setMinMax(static_cast<int>(info.minPage), static_cast<int>(info.maxPage));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (printer.printRange() == QPrinter::PageRange) {
        info.fromPage = static_cast<uint32_t>(printer.fromPage());
        info.toPage = static_cast<uint32_t>(printer.toPage());
    }
    return true;
}

bool RunPrintSetupDialog(QPrinter& printer, QWidget* owner)
{
    if (Hook()) {
        PrintDialogRequest request{PrintDialogKind::PrintSetup, &printer, nullptr, nullptr, {}};
        return Hook()(request);
    }
    QPrintDialog dialog(&printer, owner);
    // Printing to a file is not offered in setup.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

// Even with a hook installed, the plain dialog is built so the hook can see it as pageSetup.
bool RunPageSetupDialog(QPrinter& printer, PageMargins& margins, QWidget* owner)
{
    PageSetupDialog dialog(printer, margins, owner);
    return RunPageSetupDialog(dialog, margins);
}

bool RunPageSetupDialog(PageSetupDialog& dialog, PageMargins& margins)
{
    if (Hook()) {
        PrintDialogRequest request{PrintDialogKind::PageSetup, &dialog.Printer(), nullptr, &margins, {}, &dialog};
        return Hook()(request);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Apply runs before Margins() so that minMargins hold the minimum margins of the paper just
    // chosen.
    dialog.Apply();
    margins = dialog.Margins();
    return true;
}

void RunPrintPreview(QPrinter& printer, std::function<void(QPrinter*)> paint, QWidget* owner)
{
    if (Hook()) {
        PrintDialogRequest request{PrintDialogKind::Preview, &printer, nullptr, nullptr, paint};
        // The hook's answer is ignored for a preview.
        Hook()(request);
        return;
    }
    QPrintPreviewDialog dialog(&printer, owner);
    // paint is captured by reference; it stays alive because exec blocks inside this function.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&paint](QPrinter* p) { paint(p); });
    dialog.exec();
}

}  // namespace fw
