// Dialog bars docked in a frame as a program docks them: at each side, shown,
// hidden and shown again, without a word from Qt.
#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "framework/DialogBar.h"
#include "framework/FrameWnd.h"

namespace {

// Qt's warnings for as long as the object lives.
class QtWarnings {
public:
    QtWarnings() { previous_ = qInstallMessageHandler(&Record); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    static std::vector<std::string> seen;

private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // The offscreen platform's own remark on every window it shows.
        if (type != QtDebugMsg && type != QtInfoMsg && !message.contains("propagateSizeHints"))
            seen.push_back(message.toStdString());
    }
    QtMessageHandler previous_;
};
std::vector<std::string> QtWarnings::seen;

}  // namespace

TEST(DialogBar, DocksAtEachSideWithoutAWarning)
{
    QtWarnings warnings;
    QtWarnings::seen.clear();
    fw::FrameWnd frame;
    const struct {
        Qt::DockWidgetArea area;
        uint32_t id;
        int size;
    } bars[] = {
        {Qt::LeftDockWidgetArea, 0xE810, 110},
        {Qt::TopDockWidgetArea, 0xE811, 90},
        {Qt::RightDockWidgetArea, 0xE812, 60},
    };
    std::vector<fw::DialogBar*> made;
    for (const auto& b : bars) {
        made.push_back(new fw::DialogBar);
        ASSERT_TRUE(made.back()->Create(&frame, b.area, b.id, b.size));
    }
    frame.resize(640, 480);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    for (fw::DialogBar* bar : made) {
        frame.ShowControlBar(bar, false);
        frame.ShowControlBar(bar, true);
        EXPECT_TRUE(frame.IsControlBarVisible(bar));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(QtWarnings::seen, std::vector<std::string>{});
    // The left bar keeps its width and reaches down the frame.
    EXPECT_EQ(made[0]->width(), 110);
    EXPECT_GT(made[0]->height(), 100);
}
