/*
 * Builds a page setup dialog with a paper list, orientation buttons and four margin boxes in
 * millimetres, under a scaled drawing of the sheet. The constructor reads the printer's current
 * layout and the caller's margins, which come in hundredths of a millimetre, while least_ keeps
 * the printer's minimum margins in millimetres. A change of paper or orientation reruns
 * UpdateRanges and repaints the sample; a margin change only repaints it. SampleRect maps the
 * current sheet and margins to sample pixels, and SampleView paints each part in turn, offering
 * each one to OnDrawPage first. The printer changes only when Apply is called.
 */
#include "framework/PageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace fw {

namespace {

// Pixel size of the sample widget. SampleRect fits the sheet inside it, less kSamplePadding on
// every side and 3 more pixels to the right and below for the shadow.
constexpr int kSampleWidth = 220;
constexpr int kSampleHeight = 200;
constexpr int kSamplePadding = 12;

// Papers offered when the printer names none of its own (a PDF file).
constexpr QPageSize::PageSizeId kCommonPapers[] = {
    QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5,
    QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid,
};

// The printer's own papers, or kCommonPapers when it reports none. The current paper is put first
// when no entry is equivalent to it, so the constructor can always select it. Example: a printer
// that reports nothing and is set to A4 gets the eight common papers unchanged, because A4 is
// among them.
QList<QPageSize> PapersOf(const QPrinter& printer)
{
    QList<QPageSize> papers = QPrinterInfo(printer).supportedPageSizes();
    if (papers.isEmpty())
        for (const QPageSize::PageSizeId id : kCommonPapers)
            papers.append(QPageSize(id));
    const QPageSize current = printer.pageLayout().pageSize();
    if (std::none_of(papers.begin(), papers.end(), [&](const QPageSize& p) { return p.isEquivalentTo(current); }))
        papers.prepend(current);
    return papers;
}

// The layout is copied and switched to millimetres, so the minimum margins come back in
// millimetres whatever units the printer uses.
QMarginsF LeastMarginsOf(const QPrinter& printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return layout.minimumMargins();
}

// Converts millimetre margins to pixels and truncates them. Example: at a scale of 0.58 px/mm, a
// 25.4 mm left margin becomes 14 px.
QRect Inset(const QRect& r, const QMarginsF& mm, double scale)
{
    return r.adjusted(int(mm.left() * scale), int(mm.top() * scale), -int(mm.right() * scale),
                      -int(mm.bottom() * scale));
}

// Lines of grey, as a page of text looks from afar.
void DrawGreekText(QPainter& painter, const QRect& r)
{
    painter.setPen(QColor(160, 160, 160));
    // One line every 4 px, from 2 px below the top until 1 px above the bottom. In a 100 px wide
    // rect, ordinary lines are 96 px long and every fifth line is 60 px. std::max stops a rect
    // narrower than 5 px from drawing backwards.
    for (int y = r.top() + 2, line = 0; y < r.bottom() - 1; y += 4, ++line) {
        // Every fifth line ends a paragraph.
        const int width = line % 5 == 4 ? r.width() * 3 / 5 : r.width() - 4;
        painter.drawLine(r.left() + 2, y, r.left() + 2 + std::max(0, width - 1), y);
    }
}

}  // namespace

// Fixed-size child of the dialog. It asks the dialog where each part goes and whether the dialog
// draws that part itself.
class PageSetupDialog::SampleView : public QWidget {
public:
    explicit SampleView(PageSetupDialog& dialog) : QWidget(&dialog), dialog_(dialog)
    {
        setFixedSize(kSampleWidth, kSampleHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect page = dialog_.SampleRect(SamplePart::FullPage);
        // The shadow is drawn first, 3 px down and right, before any clip is set, so it shows
        // beside the page.
        painter.fillRect(page.translated(3, 3), palette().dark());
        // Parts are drawn in this order, so each one covers the ones before it. save/restore keeps
        // pen or clip changes made by an OnDrawPage override from reaching the next part, and the
        // clip keeps every part inside the page.
        for (const SamplePart part :
             {SamplePart::FullPage, SamplePart::MinMargins, SamplePart::Margins, SamplePart::GreekText}) {
            const QRect r = dialog_.SampleRect(part);
            painter.save();
            painter.setClipRect(page);
            if (!dialog_.OnDrawPage(painter, part, r))
                DrawPart(painter, part, r);
            painter.restore();
        }
    }

private:
    // The default drawing of each part. MinMargins draws nothing by default. The Margins frame
    // sits one pixel up and left of its rect, and the page border is shrunk so it stays inside the
    // page.
    static void DrawPart(QPainter& painter, SamplePart part, const QRect& r)
    {
        switch (part) {
        case SamplePart::FullPage:
            painter.fillRect(r, Qt::white);
            painter.setPen(Qt::black);
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        case SamplePart::Margins:
            painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
            painter.drawRect(r.adjusted(-1, -1, 0, 0));
            break;
        case SamplePart::GreekText: DrawGreekText(painter, r); break;
        case SamplePart::MinMargins: break;
        }
    }

    PageSetupDialog& dialog_;
};

// least_ is set in the initialiser list because UpdateRanges and the margin values below both read
// it.
PageSetupDialog::PageSetupDialog(QPrinter& printer, const PageMargins& margins, QWidget* parent)
    : QDialog(parent), printer_(printer), least_(LeastMarginsOf(printer))
{
    setWindowTitle("Page Setup");
    sample_ = new SampleView(*this);

    sizes_ = new QComboBox;
    const QPageSize current = printer.pageLayout().pageSize();
    // If several papers are equivalent to the current one, the last of them stays selected.
    for (const QPageSize& paper : PapersOf(printer)) {
        sizes_->addItem(paper.name(), QVariant::fromValue(paper));
        if (paper.isEquivalentTo(current))
            sizes_->setCurrentIndex(sizes_->count() - 1);
    }
    auto* paper = new QGroupBox("Paper");
    auto* paperForm = new QFormLayout(paper);
    paperForm->addRow("Si&ze:", sizes_);

    portrait_ = new QRadioButton("P&ortrait");
    landscape_ = new QRadioButton("L&andscape");
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? landscape_ : portrait_)->setChecked(true);
    auto* orientation = new QGroupBox("Orientation");
    auto* orientationBox = new QVBoxLayout(orientation);
    orientationBox->addWidget(portrait_);
    orientationBox->addWidget(landscape_);

    auto* marginBox = new QGroupBox("Margins (millimetres)");
    auto* grid = new QGridLayout(marginBox);
    // hundredths come from the caller; least is in millimetres.
    const struct {
        Side side;
        const char* label;
        double hundredths;
        double least;
    } rows[] = {
        {Left, "&Left:", margins.margins.left(), least_.left()},
        {Right, "&Right:", margins.margins.right(), least_.right()},
        {Top, "&Top:", margins.margins.top(), least_.top()},
        {Bottom, "&Bottom:", margins.margins.bottom(), least_.bottom()},
    };
    // Two label and box pairs per grid row: Left and Right on row 0, Top and Bottom on row 1.
    for (int i = 0; i < 4; ++i) {
        auto* box = new QDoubleSpinBox;
        box->setDecimals(1);
        box->setSingleStep(1.0);
        // Boxes are stored by Side, not by row order.
        margins_[rows[i].side] = box;
        auto* label = new QLabel(rows[i].label);
        label->setBuddy(box);
        grid->addWidget(label, i / 2, 2 * (i % 2));
        grid->addWidget(box, i / 2, 2 * (i % 2) + 1);
    }
    // Ranges are set before values. Otherwise setValue would clamp to the spin box's default
    // maximum of 99.99. With the ranges set, a caller's 500 (5 mm) against a 6.35 mm least margin
    // shows as 6.35.
    UpdateRanges();
    for (const auto& row : rows)
        margins_[row.side]->setValue(std::max(row.hundredths / 100.0, row.least));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* lower = new QHBoxLayout;
    lower->addWidget(orientation);
    lower->addWidget(marginBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sample_, 0, Qt::AlignHCenter);
    layout->addWidget(paper);
    layout->addLayout(lower);
    layout->addWidget(buttons);

    // A new paper or orientation changes the sheet, so the ranges are recomputed. Values outside
    // the new range are clamped, and the clamped boxes emit valueChanged.
    const auto changed = [this] {
        UpdateRanges();
        sample_->update();
    };
    connect(sizes_, &QComboBox::currentIndexChanged, this, changed);
    // Only landscape_ is connected: in this exclusive pair, checking portrait unchecks landscape,
    // and that also emits toggled.
    connect(landscape_, &QRadioButton::toggled, this, changed);
    // qOverload picks the update() overload that takes no arguments; margin edits need only a
    // repaint.
    for (QDoubleSpinBox* box : margins_)
        connect(box, &QDoubleSpinBox::valueChanged, sample_, qOverload<>(&QWidget::update));
}

QWidget* PageSetupDialog::Sample() const
{
    return sample_;
}

bool PageSetupDialog::OnDrawPage(QPainter&, SamplePart, const QRect&)
{
    return false;
}

QPageSize PageSetupDialog::PaperSize() const
{
    // Each item carries its QPageSize as data (see the constructor).
    return sizes_->currentData().value<QPageSize>();
}

QPageLayout::Orientation PageSetupDialog::Orientation() const
{
    return landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QSizeF PageSetupDialog::SheetMillimetres() const
{
    const QSizeF size = PaperSize().size(QPageSize::Millimeter);
    // Example: A4 at 210×297 mm becomes 297×210 in landscape.
    return Orientation() == QPageLayout::Landscape ? size.transposed() : size;
}

void PageSetupDialog::UpdateRanges()
{
    // Each margin may take up to half the sheet; never less than the
    // printer can print.
    const QSizeF sheet = SheetMillimetres();
    margins_[Left]->setRange(least_.left(), sheet.width() / 2);
    margins_[Right]->setRange(least_.right(), sheet.width() / 2);
    margins_[Top]->setRange(least_.top(), sheet.height() / 2);
    margins_[Bottom]->setRange(least_.bottom(), sheet.height() / 2);
}

// Converts millimetres to hundredths, so 25.4 mm becomes 2540. minMargins reflect least_ as of the
// constructor or the last Apply.
PageMargins PageSetupDialog::Margins() const
{
    PageMargins m;
    m.margins = QMarginsF(margins_[Left]->value(), margins_[Top]->value(), margins_[Right]->value(),
                          margins_[Bottom]->value()) *
                100.0;
    m.minMargins = least_ * 100.0;
    return m;
}

void PageSetupDialog::Apply()
{
    printer_.setPageSize(PaperSize());
    printer_.setPageOrientation(Orientation());
    // The least margins may differ on the paper chosen.
    least_ = LeastMarginsOf(printer_);
    printer_.setPageMargins(Margins().margins / 100.0, QPageLayout::Millimeter);
}

QRect PageSetupDialog::SampleRect(SamplePart part) const
{
    // The room is 193×173 px at (12,12). For A4 portrait the scale is min(193/210, 173/297) ≈
    // 0.58, so the page is about 122×173 px, centred horizontally with its left edge near x = 47.
    const QSizeF sheet = SheetMillimetres();
    const QRect room(kSamplePadding, kSamplePadding, kSampleWidth - 2 * kSamplePadding - 3,
                     kSampleHeight - 2 * kSamplePadding - 3);
    // Returning here avoids dividing by a zero sheet width or height.
    if (sheet.isEmpty())
        return room;
    const double scale = std::min(room.width() / sheet.width(), room.height() / sheet.height());
    const QSize size(int(sheet.width() * scale), int(sheet.height() * scale));
    const QRect page(room.left() + (room.width() - size.width()) / 2, room.top() + (room.height() - size.height()) / 2,
                     size.width(), size.height());
    switch (part) {
    case SamplePart::FullPage: return page;
    case SamplePart::MinMargins: return Inset(page, least_, scale);
    case SamplePart::Margins:
    // The text area is the inside of the chosen margins.
    case SamplePart::GreekText: return Inset(page, Margins().margins / 100.0, scale);
    }
    // Reached only for a value outside the enum.
    return page;
}

}  // namespace fw
