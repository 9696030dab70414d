// The message boxes as they show, without the tests' hook.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include "framework/MessageBox.h"

namespace {

// What a window manager's title bar holds beside the caption: the window's
// icon and its minimise, maximise and close buttons.
constexpr int kTitleBarButtons = 90;

}  // namespace

// A short text ("Nothing to do!") makes a narrow box; its caption must still
// fit in the title bar, in the bold face title bars draw it in.
TEST(MessageBox, IsWideEnoughForItsCaption)
{
    const struct {
        const char* text;
        const char* caption;
        unsigned type;
    } cases[] = {
        {"Nothing to do!", "Orvane Telvy 1.2", fw::MB_OK},
        {"Nothing to do!", "Orvane Telvy 1.2", fw::MB_OK | fw::MB_ICONEXCLAMATION},
        {"Save changes to a?", "Orvane Telvy 1.2", fw::MB_YESNOCANCEL | fw::MB_ICONEXCLAMATION},
        {"Done.", "Telvy Album", fw::MB_OK | fw::MB_ICONINFORMATION},
        {"No.", "Whirl Screen Saver Settings", fw::MB_OK | fw::MB_ICONSTOP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int width = 0;
        int needs = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no message box";
                return;
            }
            QFont bold = box->font();
            bold.setBold(true);
            needs = QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + kTitleBarButtons;
            width = box->width();
            box->reject();
        });
        fw::MessageBox(nullptr, c.text, c.caption, c.type);
        EXPECT_GE(width, needs);
    }
}

// A box raised while a dialog is up belongs to that dialog and comes in
// front of it, also when the dialog stays on top of other windows (as Set
// Wallpaper does while the editor is minimised).
TEST(MessageBox, ARaisingDialogOwnsTheBoxAndHasItInFront)
{
    for (const bool staysOnTop : {false, true}) {
        SCOPED_TRACE(staysOnTop ? "stays on top" : "plain");
        QDialog dialog;
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, staysOnTop);
        QWidget* owner = nullptr;
        bool boxOnTop = false;
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) {
                    ADD_FAILURE() << "no message box";
                    dialog.reject();
                    return;
                }
                owner = box->parentWidget();
                boxOnTop = box->windowFlags() & Qt::WindowStaysOnTopHint;
                box->reject();
            });
            fw::MessageBox("The wallpaper could not be set.", fw::MB_OK | fw::MB_ICONEXCLAMATION);
            dialog.reject();
        });
        dialog.exec();
        EXPECT_EQ(owner, &dialog);
        EXPECT_EQ(boxOnTop, staysOnTop);
    }
}
