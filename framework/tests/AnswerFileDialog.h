// A user answering the file dialog about to open, as Qt's own dialog shows
// it, with real key events: the type at filter (none when negative) taken
// from the type list by the keyboard, the name typed over the one proposed
// (none typed keeps it), then Enter. A dialog that Enter leaves open (its
// name is no file it takes) is cancelled, so that the test goes on.
// offered, when given, receives the type the dialog opened on.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

inline void AnswerFileDialog(const QString& typed, int filter = -1, QString* offered = nullptr)
{
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* types = dialog ? dialog->findChild<QComboBox*>("fileTypeCombo") : nullptr;
        auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!types || !name) {
            ADD_FAILURE() << "no file dialog with a type list and a name field";
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        if (offered)
            *offered = dialog->selectedNameFilter();
        if (filter >= 0) {
            QTest::keyClick(types, Qt::Key_Home);
            for (int i = 0; i < filter; ++i)
                QTest::keyClick(types, Qt::Key_Down);
        }
        // The name field has the focus as it has for the user: the dialog
        // then leaves what is typed there alone.
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog))
            ADD_FAILURE() << "the file dialog is not active";
        name->setFocus(Qt::OtherFocusReason);
        if (!typed.isEmpty()) {
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            // QTest types ASCII only; a key of another letter carries its text.
            for (const QChar c : typed) {
                if (c.unicode() < 0x80) {
                    QTest::keyClick(name, char(c.unicode()));
                } else {
                    const char16_t upper = c.toUpper().unicode();
                    const auto key = upper < 0x100 ? Qt::Key(upper) : Qt::Key_unknown;
                    QTest::sendKeyEvent(QTest::Click, name, key, QString(c), Qt::NoModifier);
                }
            }
        }
        QTest::keyClick(name, Qt::Key_Return);
        QTimer::singleShot(0, [open = QPointer<QFileDialog>(dialog)] {
            if (open && open->isVisible()) {
                ADD_FAILURE() << "the file dialog did not take " << open->findChild<QLineEdit*>("fileNameEdit")
                                                                       ->text()
                                                                       .toStdString();
                open->reject();
            }
        });
    });
}
