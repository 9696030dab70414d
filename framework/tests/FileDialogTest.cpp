// The file dialog itself, driven as a user drives it: it opens on the filter
// asked for and tells which filter the user left selected.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "framework/FileDialog.h"

namespace {

TEST(FileDialog, OpensOnTheFilterAskedForAndTellsTheOneChosen)
{
    QTemporaryDir dir;
    for (const char* name : {"a.png", "b.jpg"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    fw::FileDialogRequest request;
    request.title = "Add";
    request.filters = {"Pictures (*.png *.jpg)", "PNG (*.png)", "JPEG (*.jpg)"};
    request.filterIndex = 2;
    request.fileName = dir.path().toStdString() + "/";

    QString offered;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* types = dialog ? dialog->findChild<QComboBox*>("fileTypeCombo") : nullptr;
        auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!types || !name) {
            ADD_FAILURE() << "no file dialog with a type list and a name field";
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        offered = dialog->selectedNameFilter();
        // One type up the list, by the keyboard, then a name and Enter.
        QTest::keyClick(types, Qt::Key_Up);
        QTest::keyClicks(name, "a.png");
        QTest::keyClick(name, Qt::Key_Return);
    });
    const std::optional<fw::FileDialogAnswer> answer = fw::ChooseFile(request);
    EXPECT_EQ(offered, "JPEG (*.jpg)");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->path, dir.filePath("a.png").toStdString());
    EXPECT_EQ(answer->filterIndex, 1);
}

}  // namespace
