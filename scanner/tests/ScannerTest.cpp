// The scanner's commands as the programs use them: the dialogs answered
// through the framework's hooks, SANE's test back end as the device.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <new>

#include "framework/ControlId.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "scanner/QnScanner.h"
#include "scanner/ScanDialogIds.h"
#include "scanner/ScanFrame.h"
#include "scanner/ScanProgressDlg.h"
#include "scanner/tests/SaneTestBackend.h"

namespace {

// Answers every dialog: the source list takes sourceRow, the scan dialog the
// mode line ("Colour" or "Grey") and 50 dpi; each is recorded.
struct Answers {
    // The row picked in the source list; the default 0 picks the first device listed.
    int sourceRow = 0;
    QString mode = "Grey";
    // Window titles in the order the dialogs were shown, so a test can check which dialogs came up
    // and in what order.
    std::vector<std::string> dialogs;
    std::string deviceShown;
    std::vector<std::string> messages;

    Answers()
    {
        // The hook tells the dialogs apart by their controls: a source list marks the source
        // chooser, and a mode box marks the scan dialog. Every dialog is then accepted with OK.
        fw::SetDialogHook([this](fw::Dialog& dialog) {
            dialogs.push_back(dialog.windowTitle().toStdString());
            if (auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(IDC_SCAN_SOURCES)))
                list->setCurrentRow(sourceRow);
            if (auto* modes = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_SCAN_MODE))) {
                modes->setCurrentIndex(modes->findText(mode));
                auto* resolutions = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_SCAN_RESOLUTION));
                resolutions->setCurrentIndex(resolutions->findText("50 dpi"));
                // Keeps the device name the scan dialog shows, so a test can check it names the
                // source that was chosen.
                deviceShown = qobject_cast<QLabel*>(dialog.GetDlgItem(IDC_SCAN_DEVICE))->text().toStdString();
            }
            dialog.PressButton(fw::IDOK);
        });
        // Every message box is answered with OK and its text recorded; a test that expects silence
        // checks that this list is empty.
        fw::SetMessageBoxHook([this](const fw::MessageBoxRequest& request) {
            messages.push_back(request.text);
            return fw::IDOK;
        });
    }
    // Both hooks capture this, so they are cleared here; a later dialog would otherwise call into
    // a destroyed Answers.
    ~Answers()
    {
        fw::SetDialogHook({});
        fw::SetMessageBoxHook({});
    }
};

// Cancels once done reaches half of total. With total 393, Step answers true up to done 195 and
// false from 196 on; a total of 0 never stops the scan.
class StopHalfway : public QnScanProgress {
public:
    explicit StopHalfway(QnScanner& scanner) : scanner_(scanner) {}
    bool Step(int32_t done, int32_t total) override
    {
        busySeen = busySeen || scanner_.IsBusy();
        return total == 0 || done < total / 2;
    }
    // Static because the scanner makes a new progress object for each scan, and the test reads the
    // flag after the scans end. It stays true for the rest of the process.
    static inline bool busySeen = false;

private:
    QnScanner& scanner_;
};

}  // namespace

TEST(Scanner, AcquiresColourAndGreyInBothTransfers)
{
    for (const bool colour : {true, false}) {
        for (QnScanTransfer transfer : {QnScanTransfer::WholeFrame, QnScanTransfer::LineByLine}) {
            SaneTestBackend backend;
            Answers answers;
            answers.mode = colour ? "Colour" : "Grey";
            QnScanner scanner;
            QnScanFrame frame;
            ASSERT_TRUE(scanner.Acquire(nullptr, transfer, frame));
            // A single "Scan" dialog shows that Acquire did not ask for a source first.
            EXPECT_EQ(answers.dialogs, std::vector<std::string>{"Scan"});
            EXPECT_TRUE(answers.messages.empty());
            EXPECT_EQ(frame.Format().colour, colour);
            EXPECT_EQ(frame.Format().width, SaneTestBackend::kWidth);
            EXPECT_EQ(frame.Format().height, SaneTestBackend::kHeight);
            // Checks one grid point, (10, 30), in the first channel of its pixel.
            EXPECT_EQ(frame.RowSamples(30)[10 * frame.Format().Channels()], SaneTestBackend::GridAt(10, 30));
            EXPECT_EQ(scanner.colour, colour) << "the choice is kept for the next scan";
            EXPECT_FALSE(scanner.IsBusy());
        }
    }
}

TEST(Scanner, NoDeviceIsAMessageAndNoDialog)
{
    SaneTestBackend none({}, false);
    Answers answers;
    QnScanner scanner;
    QnScanFrame frame;
    // Both calls find no device: each should show the no-scanner message once and open no dialog,
    // giving exactly two messages.
    EXPECT_FALSE(scanner.Acquire(nullptr, QnScanTransfer::WholeFrame, frame));
    scanner.SelectSource(nullptr);
    EXPECT_EQ(answers.messages, std::vector<std::string>(2, QnScanner::kNoScanner));
    EXPECT_TRUE(answers.dialogs.empty());
    EXPECT_FALSE(scanner.IsBusy());
}

TEST(Scanner, CancelledMidwayDeliversNothingAndSaysNothing)
{
    SaneTestBackend backend(SaneTestBackend::kLarge);
    Answers answers;
    QnScanner scanner;
    // Every scan gets a StopHalfway, so both transfers are cancelled halfway; a cancel must return
    // false without any message.
    scanner.makeProgress = [&](QWidget*) { return std::make_unique<StopHalfway>(scanner); };
    for (QnScanTransfer transfer : {QnScanTransfer::WholeFrame, QnScanTransfer::LineByLine}) {
        QnScanFrame frame;
        EXPECT_FALSE(scanner.Acquire(nullptr, transfer, frame));
    }
    EXPECT_TRUE(StopHalfway::busySeen);
    EXPECT_FALSE(scanner.IsBusy());
    EXPECT_TRUE(answers.messages.empty());

    // The scanner is ready for the next scan.
    scanner.makeProgress = nullptr;
    QnScanFrame frame;
    EXPECT_TRUE(scanner.Acquire(nullptr, QnScanTransfer::LineByLine, frame));
    EXPECT_EQ(frame.Format().height, SaneTestBackend::kLargeSide);
}

// The picture a scan delivers may need more memory than the process may
// have (the album's work area, the editor's frame): the scan ends with a
// message, and the scanner is ready for the next one.
TEST(Scanner, APictureWithoutMemoryIsAMessage)
{
    // A sink whose Begin fails as if the frame's memory could not be had, so each transfer must
    // end in the memory message.
    struct NoMemorySink : QnScanSink {
        void Begin(const QnScanFormat&) override { throw std::bad_alloc(); }
        void Row(int32_t, const uint8_t*) override {}
    };
    SaneTestBackend backend;
    Answers answers;
    QnScanner scanner;
    for (QnScanTransfer transfer : {QnScanTransfer::WholeFrame, QnScanTransfer::LineByLine}) {
        NoMemorySink sink;
        EXPECT_FALSE(scanner.Acquire(nullptr, transfer, sink));
    }
    ASSERT_EQ(answers.messages.size(), 2u);
    EXPECT_EQ(answers.messages[0], "There is not enough memory for this scan.\nChoose a lower resolution and try again.");
    EXPECT_FALSE(scanner.IsBusy());
    QnScanFrame frame;
    EXPECT_TRUE(scanner.Acquire(nullptr, QnScanTransfer::LineByLine, frame));
}

TEST(Scanner, TheSourceChosenIsTheOneScanned)
{
    // Two test devices, with the second picked in the source list.
    SaneTestBackend backend({"number_of_devices 2"});
    Answers answers;
    answers.sourceRow = 1;
    QnScanner scanner;
    scanner.SelectSource(nullptr);
    EXPECT_EQ(scanner.Source(), "test:1");
    QnScanFrame frame;
    EXPECT_TRUE(scanner.Acquire(nullptr, QnScanTransfer::WholeFrame, frame));
    EXPECT_NE(answers.deviceShown.find("test:1"), std::string::npos) << answers.deviceShown;
    EXPECT_EQ(answers.dialogs, (std::vector<std::string>{"Select Source", "Scan"}));

    // The next start remembers the source and the scan's choices.
    QnScanner next;
    next.LoadChoices();
    EXPECT_EQ(next.Source(), "test:1");
    EXPECT_FALSE(next.colour);
    EXPECT_EQ(next.dpi, 50);
}

TEST(Scanner, ProgressCancelButtonStopsTheScan)
{
    CScanProgressDlg progress;
    progress.Create(nullptr);
    // The progress dialog keeps the scan going until its Cancel button is pressed, then answers
    // false.
    EXPECT_TRUE(progress.Step(1, 10));
    progress.PressButton(fw::IDCANCEL);
    EXPECT_FALSE(progress.Step(2, 10));
}
