// File > Page Setup of a picture view: the framework's page setup dialog,
// whose sample page shows the document's picture fitted where the text
// would be.
#pragma once

#include "framework/PageSetupDialog.h"

class CLodo40Doc;

class CMyPageSetupDialog : public fw::PageSetupDialog {
public:
    // doc: the document whose picture the sample shows (not owned).
    CMyPageSetupDialog(QPrinter& printer, const fw::PageMargins& margins, CLodo40Doc* doc, QWidget* parent = nullptr);

    bool OnDrawPage(QPainter& painter, SamplePart part, const QRect& rect) override;

private:
    CLodo40Doc* doc_;
};
