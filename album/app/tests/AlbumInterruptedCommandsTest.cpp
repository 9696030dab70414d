// What reaches the album while one of its commands waits, and how the
// command comes through it: a question that work coming in opens during a
// read takes the user's keys.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "AlbumWorkFixture.h"

namespace albumapptest {
namespace {

class AlbumInterruptedCommands : public AlbumWorkFixture {
protected:
    // A user who answers the next message box with key, once it shows. A
    // box that the key does not close is closed from the desktop after a
    // while, and noted in leftOpen, so that the test goes on.
    void AnswerNextBox(Qt::Key key, bool* leftOpen)
    {
        *leftOpen = false;
        auto* user = new QTimer(frame);
        auto* since = new QElapsedTimer();
        QObject::connect(user, &QTimer::timeout, user, [user, since, key, leftOpen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (!since->isValid()) {
                since->start();
                QTest::keyClick(box, key);
                return;
            }
            if (since->elapsed() < 5000)
                return;
            *leftOpen = true;
            box->close();
        });
        QObject::connect(user, &QObject::destroyed, [since] { delete since; });
        // Done once no box is open after one was.
        QObject::connect(user, &QTimer::timeout, user, [user, since] {
            if (since->isValid() && !QApplication::activeModalWidget())
                user->deleteLater();
        });
        user->start(20);
    }
};

TEST_F(AlbumInterruptedCommands, AQuestionOpenedWhileThumbnailsAreMadeTakesTheUsersKeys)
{
    MakeSlowPicture();
    const struct {
        Qt::Key key;
        int answer;
    } cases[] = {{Qt::Key_Return, fw::IDYES}, {Qt::Key_Escape, fw::IDNO}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        cameIn = 0;
        const size_t before = Doc()->GetRecords().size();
        int answer = 0;
        bool leftOpen = false;
        // Work that asks the user (a notice, an error, a question), shown as
        // the program shows it.
        Later([&answer] {
            const fw::MessageBoxHook answered = fw::SetMessageBoxHook({});
            answer = fw::MessageBox("Go on?", fw::MB_YESNO | fw::MB_ICONQUESTION);
            fw::SetMessageBoxHook(answered);
        });
        AnswerNextBox(c.key, &leftOpen);
        AddItems(copies);
        ASSERT_EQ(cameIn, 1) << "no read was slow enough to take the queue";
        EXPECT_FALSE(leftOpen) << "the question took no key: it was closed from the desktop";
        EXPECT_EQ(answer, c.answer);
        // The Escape that answered stopped no read.
        EXPECT_EQ(Doc()->GetRecords().size(), before + copies.size());
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
}  // namespace albumapptest
