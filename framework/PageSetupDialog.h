// The page setup dialog: the paper's size and orientation and the margins,
// over a sample of the page. A derived dialog draws parts of the sample
// itself, as a picture view shows its picture where the sample would show
// lines of text.
#pragma once

#include <QDialog>
#include <QPageLayout>
#include <QPageSize>
#include <array>

#include "framework/PrintDialog.h"

class QComboBox;
class QDoubleSpinBox;
class QPainter;
class QPrinter;
class QRadioButton;

namespace fw {

class PageSetupDialog : public QDialog {
public:
    // The parts of the sample, in the order they are drawn.
    enum class SamplePart { FullPage, MinMargins, Margins, GreekText };
    enum Side { Left, Top, Right, Bottom };

    // margins in hundredths of a millimetre; those inside the printer's
    // least margins show as the least.
    PageSetupDialog(QPrinter& printer, const PageMargins& margins, QWidget* parent = nullptr);

    // Draws part of the sample into rect (pixels of the sample); false
    // leaves it to the dialog's own drawing.
    virtual bool OnDrawPage(QPainter& painter, SamplePart part, const QRect& rect);

    // The margins the controls hold, with the printer's least ones, in
    // hundredths of a millimetre.
    PageMargins Margins() const;
    QPageSize PaperSize() const;
    QPageLayout::Orientation Orientation() const;
    // The paper, its orientation and the margins go to the printer (OK).
    void Apply();

    QPrinter& Printer() const { return printer_; }
    // Where the sample draws each part now.
    QRect SampleRect(SamplePart part) const;
    QWidget* Sample() const;
    QComboBox* PaperSizes() const { return sizes_; }
    QRadioButton* Landscape() const { return landscape_; }
    QDoubleSpinBox* Margin(Side side) const { return margins_[side]; }

private:
    class SampleView;

    // The sheet's size in millimetres, as oriented.
    QSizeF SheetMillimetres() const;
    // Margin boxes take their bounds from the sheet and the printer.
    void UpdateRanges();

    QPrinter& printer_;
    QMarginsF least_;  // the printer's least margins, millimetres
    QComboBox* sizes_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    std::array<QDoubleSpinBox*, 4> margins_{};
    SampleView* sample_ = nullptr;
};

}  // namespace fw
