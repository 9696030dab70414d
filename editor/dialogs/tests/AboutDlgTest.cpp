// The About box's figures: sizes in KB without a 32-bit limit, and the
// box showing them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>

#include "DialogGrab.h"
#include "framework/MessageBox.h"
#include "editor/dialogs/AboutDlg.h"
#include "editor/dialogs/AboutFigures.h"

TEST(AboutFigures, Texts)
{
    // Sizes are whole KB of 1024 bytes, rounded down. 16 GiB is 16 x 1048576 = 16777216 KB, more
    // than 32 bits of bytes can hold, and 1023 bytes give 0 KB.
    EXPECT_EQ(LdMemoryText(uint64_t(16) << 30), "16777216 KB");
    EXPECT_EQ(LdMemoryText(1023), "0 KB");
    // 5 GiB plus 2047 bytes is 5242880 KB plus one more whole KB; the leftover 1023 bytes are
    // dropped.
    EXPECT_EQ(LdDiskFreeText(LdDiskFree{(uint64_t(5) << 30) + 2047, "/data"}), "5242881 KB Free on /data");
    // With no figure to show, the text says so.
    EXPECT_EQ(LdDiskFreeText(std::nullopt), "Unavailable");
}

TEST(AboutFigures, ReadFromTheSystem)
{
    EXPECT_GT(LdTotalPhysicalMemory(), uint64_t(1) << 20);
    const auto here = LdQueryDiskFree(".");
    ASSERT_TRUE(here.has_value());
    EXPECT_EQ(here->mountPoint.front(), '/');
    // A folder that does not exist has no free space to report.
    EXPECT_FALSE(LdQueryDiskFree("/no/such/folder").has_value());
}

TEST(AboutDlg, ShowsTheFigures)
{
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "About Orvane Telvy v.1.2");
    fw::SetDialogHook([](fw::Dialog& d) {
        const QString memory = qobject_cast<QLabel*>(d.GetDlgItem(CAboutDlg::IDC_MEMORY))->text();
        const QString disk = qobject_cast<QLabel*>(d.GetDlgItem(CAboutDlg::IDC_DISK))->text();
        EXPECT_TRUE(QRegularExpression("^\\d+ KB$").match(memory).hasMatch()) << memory.toStdString();
        EXPECT_TRUE(QRegularExpression("^\\d+ KB Free on /").match(disk).hasMatch()) << disk.toStdString();
        GrabWhenAsked(d, "AboutDlg");
        d.PressButton(fw::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), fw::IDOK);
    fw::SetDialogHook({});
}
