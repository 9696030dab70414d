// The objects of the registry's tests make widgets: one Qt application for
// the whole process.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/tests/TestListing.h"

int main(int argc, char** argv)
{
    if (qntest::OnlyListing(argc, argv))
        return qntest::ListTests(argc, argv);
    // Test discovery runs the program outside ctest's environment: never
    // reach for a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
