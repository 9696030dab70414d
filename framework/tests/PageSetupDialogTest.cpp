// The page setup dialog: the margins it is given show in millimetres, and
// the paper, orientation and margins chosen reach the printer on OK; the
// sample page turns with the paper.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPrinter>
#include <QRadioButton>

#include "framework/PageSetupDialog.h"

TEST(PageSetupDialog, TheChosenPaperOrientationAndMarginsReachThePrinter)
{
    using fw::PageSetupDialog;
    // A PDF printer lets the dialog read and set a page layout without a physical printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    fw::PageMargins given;
    // The given margins, in left, top, right, bottom order, are in hundredths of a millimetre, so
    // 2000 shows as 20.0 mm and 1500 as 15.0 mm.
    given.margins = QMarginsF(2000, 1500, 1000, 1000);
    PageSetupDialog dialog(printer, given);
    EXPECT_DOUBLE_EQ(dialog.Margin(PageSetupDialog::Left)->value(), 20.0);
    EXPECT_DOUBLE_EQ(dialog.Margin(PageSetupDialog::Top)->value(), 15.0);
    // Before any change, the full-page sample is taller than it is wide.
    const QRect portrait = dialog.SampleRect(PageSetupDialog::SamplePart::FullPage);
    EXPECT_LT(portrait.width(), portrait.height());

    const int a5 = dialog.PaperSizes()->findText("A5");
    ASSERT_GE(a5, 0);
    dialog.PaperSizes()->setCurrentIndex(a5);
    dialog.Landscape()->setChecked(true);
    dialog.Margin(PageSetupDialog::Right)->setValue(25.0);
    const QRect landscape = dialog.SampleRect(PageSetupDialog::SamplePart::FullPage);
    EXPECT_GT(landscape.width(), landscape.height());
    const QRect text = dialog.SampleRect(PageSetupDialog::SamplePart::GreekText);
    // The right margin is now 25 mm against 20 mm on the left, so the text sits farther from the
    // page's right edge.
    EXPECT_GT(landscape.right() - text.right(), text.left() - landscape.left()) << "the right margin is the wider";

    dialog.Apply();
    const QPageLayout layout = printer.pageLayout();
    EXPECT_TRUE(layout.pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    const QMarginsF mm = layout.margins(QPageLayout::Millimeter);
    EXPECT_NEAR(mm.left(), 20, 0.01);
    EXPECT_NEAR(mm.top(), 15, 0.01);
    EXPECT_NEAR(mm.right(), 25, 0.01);
    // The bottom margin was never edited and keeps the given 1000, that is 10 mm.
    EXPECT_NEAR(mm.bottom(), 10, 0.01);
    // Margins() reports in the given units again: only the right margin changes, from 25.0 mm to
    // 2500.
    EXPECT_EQ(dialog.Margins().margins, QMarginsF(2000, 1500, 2500, 1000));
}
