// The file dialog itself, driven as a user drives it: it opens on the filter
// asked for and tells which filter the user left selected; a proposed name
// that is not UTF-8 comes back with its bytes.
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
#include "platform/tests/TestFolder.h"

namespace {

// Answers the dialog as a user does: a name typed over the one the dialog
// proposes (none typed keeps it), then Enter.
void AnswerTheDialog(const QString& typed)
{
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!name) {
            ADD_FAILURE() << "no file dialog with a name field";
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        if (!typed.isEmpty()) {
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, typed);
        }
        QTest::keyClick(name, Qt::Key_Return);
    });
}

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

// Qt shows such a name with U+FFFD and answers with those characters, which
// name no file: the answer is the file proposed, byte for byte.
TEST(FileDialog, AProposedNameThatIsNotUtf8ComesBackWithItsBytes)
{
    TestFolder dir;  // Qt lists no such name, and so cannot remove it
    const std::string folder = dir.Path();
    TestFolder::Write(folder + "/pic\xe9.png", "picture");
    const struct {
        const char* what;
        std::string proposed;
        QString typed;
        std::string chosen;
    } cases[] = {
        {"the proposed file", folder + "/pic\xe9.png", "", folder + "/pic\xe9.png"},
        {"a name typed beside the proposed file", folder + "/pic\xe9.png", "b.png", folder + "/b.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fw::FileDialogRequest request;
        request.open = false;
        request.title = "Save As";
        request.fileName = c.proposed;
        AnswerTheDialog(c.typed);
        const std::optional<std::string> chosen = fw::RunFileDialog(request);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(*chosen, c.chosen);
    }
}

}  // namespace
