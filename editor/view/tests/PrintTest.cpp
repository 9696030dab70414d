// Page setup and printing of a picture view: the fitted rectangle with the
// margins, a cancelled page setup, a print to a PDF file that shows the
// picture where the margins put it as one image no larger than the picture
// or the page needs, and a print that cannot start.
#include "ViewTestFrame.h"

#include "editor/view/MyPageSetupDialog.h"
#include "framework/MessageBox.h"
#include "framework/PrintDialog.h"
#include "imexp/ImExp.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QPrinter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <vector>

namespace {

class Printing : public ViewFrameTest {
protected:
    void SetUp() override { SetUpFrame(nullptr); }
    void TearDown() override
    {
        fw::SetPrintDialogHook(nullptr);
        TearDownFrame();
    }
};

// The sizes of the images a PDF holds (its dictionaries are plain text).
std::vector<QSize> PdfImages(const QByteArray& pdf)
{
    const std::string text = pdf.toStdString();
    const std::regex image("/Subtype\\s*/Image");
    const std::regex width("/Width\\s+(\\d+)"), height("/Height\\s+(\\d+)");
    std::vector<QSize> sizes;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), image); it != std::sregex_iterator(); ++it) {
        // The dictionary around the match: from its "<<" to its ">>".
        const size_t open = text.rfind("<<", size_t(it->position()));
        const size_t close = text.find(">>", size_t(it->position()));
        const std::string dict = text.substr(open, close - open);
        std::smatch w, h;
        std::regex_search(dict, w, width);
        std::regex_search(dict, h, height);
        sizes.emplace_back(w.empty() ? 0 : std::stoi(w[1]), h.empty() ? 0 : std::stoi(h[1]));
    }
    return sizes;
}

} // namespace

TEST(FitRectKeepAspect, WiderAndTallerPictures)
{
    EXPECT_EQ(FitRectKeepAspect(QnRect{0, 0, 200, 100}, QnRect{0, 0, 100, 100}), (QnRect{0, 25, 100, 75}));
    EXPECT_EQ(FitRectKeepAspect(QnRect{0, 0, 100, 400}, QnRect{10, 0, 210, 200}), (QnRect{85, 0, 135, 200}));
    // Margins equal to the printer's least ones print from the page's edge.
    fw::PageMargins m;
    m.margins = m.minMargins = QMarginsF(500, 500, 500, 500);
    EXPECT_EQ(PrintedPictureRect(QnPoint{300, 300}, QRect(0, 0, 1000, 2000), 254, m), (QnRect{0, 500, 1000, 1500}));
    // 10 mm more on the left at 254 dpi is 100 device pixels.
    m.margins.setLeft(1500);
    EXPECT_EQ(PrintedPictureRect(QnPoint{300, 300}, QRect(0, 0, 1000, 2000), 254, m), (QnRect{100, 550, 1000, 1450}));
}

TEST_F(Printing, ACancelledPageSetupKeepsTheMargins)
{
    CLodo40View* view = OpenPattern(240, 160);
    ASSERT_NE(view, nullptr);
    fw::SetPrintDialogHook([](fw::PrintDialogRequest& r) {
        r.margins->margins = QMarginsF(1, 2, 3, 4);
        return false;
    });
    view->OnFilePageSetup();
    EXPECT_EQ(view->Margins().margins, QMarginsF());
}

// The PDF turned back into pixels: inside the fitted rectangle the
// picture's colours at the page's scale, white everywhere else.
TEST_F(Printing, APrintedPageHoldsThePictureInsideWhiteMargins)
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    CLodo40View* view = OpenPattern(240, 160);
    ASSERT_NE(view, nullptr);
    // Margins that put the picture off the page's centre: 30 mm on the
    // left, 10 mm elsewhere.
    fw::SetPrintDialogHook([](fw::PrintDialogRequest& r) {
        if (r.kind == fw::PrintDialogKind::PageSetup)
            r.margins->margins = QMarginsF(3000, 1000, 1000, 1000);
        return true;
    });
    view->OnFilePageSetup();

    const QString pdf = QString::fromStdString((folder / "page.pdf").string());
    QPrinter& printer = app.GetPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    view->OnFilePrint();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));

    constexpr int kDpi = 100;
    const QString png = QString::fromStdString((folder / "page").string());
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", QString::number(kDpi), "-png", "-singlefile", pdf, png}), 0);
    const QImage page = QImage(png + ".png").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());

    // The printer's device pixels, from the sheet's corner: a PDF printer
    // prints the whole sheet, so the margins count from its edge, whatever
    // margins of its own the printer holds.
    const int res = printer.resolution();
    const QnPoint size{240, 160};
    const QnRect f = PrintedPictureRect(size, QRect(QPoint(0, 0), printer.pageLayout().fullRectPixels(res).size()), res,
                                        view->Margins());
    ASSERT_FALSE(f.IsEmpty());
    const QRectF fitted(f.left, f.top, f.Width(), f.Height());
    ASSERT_NEAR(fitted.left(), 3000 * res / 2540.0, 1) << "the picture starts 30 mm from the sheet's edge";
    const double toPage = double(kDpi) / res;
    const QRectF onPage(fitted.topLeft() * toPage, fitted.size() * toPage);
    ASSERT_TRUE(QRectF(page.rect()).contains(onPage));

    // Channels may differ a little: the PDF's image compression and scaling.
    constexpr int kTolerance = 8;
    const auto near = [](int a, int b) { return std::abs(a - b) <= kTolerance; };
    const CLodo40Doc* doc = view->GetDocument();
    int wrong = 0;
    std::ostringstream first;
    for (int j = 0; j < 12; ++j) {
        for (int i = 0; i < 12; ++i) {
            // Pixel centres a little inside the rectangle's edges.
            const QPointF at(onPage.left() + 3 + (onPage.width() - 6) * i / 11.0,
                             onPage.top() + 3 + (onPage.height() - 6) * j / 11.0);
            const QRgb got = page.pixel(int(at.x()), int(at.y()));
            const QPointF centre(int(at.x()) + 0.5, int(at.y()) + 0.5);
            const QnPoint p{int32_t((centre.x() - onPage.left()) * size.x / onPage.width()),
                            int32_t((centre.y() - onPage.top()) * size.y / onPage.height())};
            const uint32_t want = doc->GetPixelColor(p);
            if (!near(qRed(got), int(want & 0xFF)) || !near(qGreen(got), int((want >> 8) & 0xFF)) ||
                !near(qBlue(got), int((want >> 16) & 0xFF))) {
                if (wrong++ == 0)
                    first << "picture point " << p.x << "," << p.y << " printed as " << std::hex << got << " for "
                          << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "points off the picture's colours, the first: " << first.str();

    // The margins around the rectangle, a grid over the whole page.
    const QRectF around = onPage.adjusted(-2, -2, 2, 2);
    int stained = 0;
    for (int y = 0; y < page.height(); y += 7) {
        for (int x = 0; x < page.width(); x += 7) {
            if (around.contains(QPointF(x + 0.5, y + 0.5)))
                continue;
            const QRgb got = page.pixel(x, y);
            if (qRed(got) < 255 - kTolerance || qGreen(got) < 255 - kTolerance || qBlue(got) < 255 - kTolerance)
                ++stained;
        }
    }
    EXPECT_EQ(stained, 0) << "margin pixels that are not white";
}

// The printer gets the picture as one image, never more pixels than the
// picture has nor than the page shows of it; the printer scales it. The
// file is then of the order of the picture's own compressed size.
TEST_F(Printing, APrintedPictureIsOneImageNoLargerThanThePictureOrThePage)
{
    CLodo40View* view = OpenPattern(800, 600);
    ASSERT_NE(view, nullptr);
    const std::string jpeg = (folder / "picture.jpg").string();
    imexp::WriteOptions best;
    best.jpegQuality = 95;
    ASSERT_TRUE(imexp::WritePicture(jpeg, *view->GetDocument()->GetPicture(), best));
    const qint64 compressed = QFileInfo(QString::fromStdString(jpeg)).size();

    struct Case {
        int dpi;
        bool pageSmaller;  // the page shows fewer pixels than the picture has
    };
    for (const Case c : {Case{1200, false}, Case{72, true}}) {
        SCOPED_TRACE(c.dpi);
        const QString pdf = QString::fromStdString((folder / "page.pdf").string());
        QPrinter& printer = app.GetPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(c.dpi);
        view->OnFilePrintDirect();
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const std::vector<QSize> images = PdfImages(bytes);
        ASSERT_EQ(images.size(), 1u);
        const QRect sheet = printer.pageLayout().fullRectPixels(printer.resolution());
        const QnRect f = PrintedPictureRect(QnPoint{800, 600}, QRect(QPoint(0, 0), sheet.size()), printer.resolution(),
                                            view->Margins());
        if (c.pageSmaller) {
            ASSERT_LT(f.Width(), 800);
            EXPECT_NEAR(images[0].width(), f.Width(), 1);
            EXPECT_NEAR(images[0].height(), f.Height(), 1);
        } else {
            ASSERT_GT(f.Width(), 800);
            EXPECT_EQ(images[0], QSize(800, 600));
            EXPECT_LT(bytes.size(), 2 * compressed + 20000) << "the picture's JPEG takes " << compressed;
        }
    }
}

// A print with nowhere to go (no printer, a file that cannot be made) says
// so in the framework's words; the document stays as it was.
TEST_F(Printing, APrintThatCannotStartIsReportedAndTheDocumentStays)
{
    CLodo40View* view = OpenPattern(240, 160);
    ASSERT_NE(view, nullptr);
    CLodo40Doc* doc = view->GetDocument();
    std::vector<std::string> messages;
    fw::SetMessageBoxHook([&](const fw::MessageBoxRequest& r) {
        messages.push_back(r.text);
        return fw::IDOK;
    });
    fw::SetPrintDialogHook([](fw::PrintDialogRequest&) { return true; });
    const QString missing = QString::fromStdString((folder / "no such folder" / "page.pdf").string());
    for (const QString& output : {QString(), missing}) {
        SCOPED_TRACE(output.toStdString());
        for (const bool direct : {true, false}) {
            messages.clear();
            QPrinter& printer = app.GetPrinter();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(output);
            if (direct)
                view->OnFilePrintDirect();
            else
                view->OnFilePrint();
            EXPECT_EQ(messages, std::vector<std::string>{"Failed to start print job."});
            ASSERT_EQ(tmpl->GetDocuments().size(), 1u);
            EXPECT_EQ(tmpl->GetDocuments().front(), doc);
            EXPECT_FALSE(doc->IsModified());
        }
    }
    fw::SetMessageBoxHook(nullptr);
}

// Page Setup's sample page shows the picture, fitted where the text would
// be, and follows the margins as the user changes them.
TEST_F(Printing, PageSetupShowsThePictureInItsSample)
{
    CLodo40View* view = OpenPattern(240, 160);
    ASSERT_NE(view, nullptr);
    QPrinter& printer = app.GetPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    struct Shown {
        QImage sample;
        QRect page, text;
    };
    std::vector<Shown> shown;
    fw::SetPrintDialogHook([&](fw::PrintDialogRequest& r) {
        if (!r.pageSetup)
            return false;
        for (const double left : {20.0, 70.0}) {
            r.pageSetup->Margin(fw::PageSetupDialog::Left)->setValue(left);
            shown.push_back({r.pageSetup->Sample()->grab().toImage().convertToFormat(QImage::Format_RGB32),
                             r.pageSetup->SampleRect(fw::PageSetupDialog::SamplePart::FullPage),
                             r.pageSetup->SampleRect(fw::PageSetupDialog::SamplePart::GreekText)});
        }
        return false;
    });
    view->OnFilePageSetup();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_GT(shown[1].text.left(), shown[0].text.left());

    const CLodo40Doc* doc = view->GetDocument();
    for (const Shown& s : shown) {
        const QnRect f = FitRectKeepAspect(QnRect{0, 0, 240, 160},
                                           QnRect{s.text.left(), s.text.top(), s.text.right() + 1, s.text.bottom() + 1});
        ASSERT_GT(f.Width(), 20);
        int wrong = 0, stained = 0;
        for (int y = s.page.top() + 1; y < s.page.bottom(); ++y) {
            for (int x = s.page.left() + 1; x < s.page.right(); ++x) {
                const QRgb got = s.sample.pixel(x, y);
                if (x >= f.left + 1 && x < f.right - 1 && y >= f.top + 1 && y < f.bottom - 1) {
                    // The picture point under the pixel's centre, give or take one.
                    const QnPoint p{int32_t((x + 0.5 - f.left) * 240 / f.Width()),
                                    int32_t((y + 0.5 - f.top) * 160 / f.Height())};
                    const uint32_t want = doc->GetPixelColor(p);
                    if (std::abs(qBlue(got) - int((want >> 16) & 0xFF)) > 3 ||
                        std::abs(qGreen(got) - int((want >> 8) & 0xFF)) > 3 || qRed(got) != 77)
                        ++wrong;
                } else if (!(x >= f.left - 1 && x <= f.right && y >= f.top - 1 && y <= f.bottom) &&
                           (qRed(got) == 77 && qGreen(got) != qRed(got))) {
                    ++stained;  // the picture outside its place
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "sample pixels off the picture's colours";
        EXPECT_EQ(stained, 0);
    }
}
