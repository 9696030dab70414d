// GUI tests need one Qt application for the whole process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/tests/TestListing.h"

namespace {

// Each test is a run of its program of its own. A program whose main window
// closed ended its loop (QCoreApplication::exit): Qt then ends every event
// loop of the thread as soon as it starts, a modal dialog's or a file
// dialog's included, until QCoreApplication::exec runs again. Left so, the
// dialogs of every later test in the process would close unseen.
class ProgramRunPerTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        QEventLoop probe;
        QTimer::singleShot(0, &probe, [&probe] { probe.exit(1); });
        if (probe.exec() != -1)
            return;
        // exec starts with the loop's quit taken back and ends so.
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qntest::OnlyListing(argc, argv))
        return qntest::ListTests(argc, argv);
    // Test discovery runs the program outside ctest's environment: never
    // reach for a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramRunPerTest);
    return RUN_ALL_TESTS();
}
