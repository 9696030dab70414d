// The dialog bar widgets over their logic: the buttons they make, clicks
// that reach the bar they belong to, enabling at idle time, the tool panel
// in place, and a look at both bars.
#include "BarFixture.h"
#include "editor/dialogs/tests/DialogGrab.h"

#include "editor/bars/BarButton.h"
#include "editor/bars/LdBarGeometry.h"
#include "editor/bars/LdBarSlide.h"
#include "editor/bars/LdBarSlidePicture.h"
#include "editor/bars/LdDialogBar.h"
#include "editor/bars/SysColor.h"
#include "framework/ChildrenOf.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

namespace {

class DialogBarFixture : public BarSettingsFixture {
protected:
    void SetUp() override
    {
        BarSettingsFixture::SetUp();
        taskBar_ = std::make_unique<CLdDialogBar>(*manager_, *host_);
        toolBar_ = std::make_unique<CLdDialogBar>(*manager_, *host_);
        manager_->taskBar = &taskBar_->Logic();
        manager_->toolBar = &toolBar_->Logic();
        taskBar_->resize(96, 620);
        toolBar_->resize(640, 80);
        taskBar_->show();
        toolBar_->show();
        host_->ResetToStart(nullptr);
    }

    void TearDown() override
    {
        toolBar_.reset();
        taskBar_.reset();
        BarSettingsFixture::TearDown();
    }

    static std::vector<std::string> Captions(const CLdDialogBar& bar)
    {
        std::vector<std::string> captions;
        for (uint32_t id = IDC_BAR_TASK_FIRST; id <= IDC_BAR_TASK_LAST; ++id)
            if (const CBarButton* button = bar.TaskButton(id))
                captions.push_back(button->text().toStdString());
        return captions;
    }

    // Lets buttons whose bar was cleared go.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<CLdDialogBar> taskBar_;
    std::unique_ptr<CLdDialogBar> toolBar_;
};

using Strings = std::vector<std::string>;

// In a grab of bar: every shown button's picture at its place, pixel for
// pixel, and some of its caption in the caption's colour. Answers how many
// buttons showed a picture.
int ExpectButtonsDrawn(const CLdDialogBar& bar, const QImage& shot)
{
    int pictures = 0;
    for (const CBarButton* button : fw::ChildrenOf<CBarButton>(&bar)) {
        if (!button->isVisible() || button->Look() == CBarButtonLook::Disabled)
            continue;
        SCOPED_TRACE(button->text().toStdString());
        const QRect r = QRect(button->mapTo(&bar, QPoint(0, 0)), button->size());
        if (button->HasPicture()) {
            const CBarButtonPicture& picture = button->Picture();
            QImage alone(picture.Size(), QImage::Format_ARGB32);
            alone.fill(Qt::transparent);
            QPainter painter(&alone);
            picture.Draw(painter, QPoint(0, 0));
            painter.end();
            const QPoint at = r.topLeft() + button->layout.PicturePos(QRect(QPoint(0, 0), r.size()), picture.Size(),
                                                                     button->Look() == CBarButtonLook::Pressed);
            int wrong = 0;
            for (int y = 0; y < alone.height(); ++y)
                for (int x = 0; x < alone.width(); ++x)
                    if (!picture.IsTransparent(x, y) && shot.pixel(at + QPoint(x, y)) != alone.pixel(x, y))
                        ++wrong;
            EXPECT_EQ(wrong, 0);
            ++pictures;
        }
        if (!button->text().isEmpty()) {
            const QRect caption =
                button->layout.CaptionRect(QRect(QPoint(0, 0), r.size()), button->Look()).translated(r.topLeft()) & r;
            const QRgb ink = LdQColor(button->textColour).rgb();
            bool inked = false;
            for (int y = caption.top(); y <= caption.bottom() && !inked; ++y)
                for (int x = caption.left(); x <= caption.right() && !inked; ++x)
                    inked = shot.pixel(x, y) == ink;
            EXPECT_TRUE(inked) << "no caption drawn";
        }
    }
    return pictures;
}

}  // namespace

TEST_F(DialogBarFixture, BarsMakeTheirButtonsAndClicksReachTheBarTheyBelongTo)
{
    ASSERT_TRUE(taskBar_->ControlsCreated());
    EXPECT_EQ(Captions(*taskBar_), (Strings{"Start", "Easy", "Guided"}));
    EXPECT_EQ(Captions(*toolBar_), (Strings{"Send", "Wallpaper", "Copier"}));
    const CBarButton* start = taskBar_->TaskButton(IDC_BAR_TASK_FIRST);
    EXPECT_TRUE(start->HasPicture());
    EXPECT_EQ(start->geometry(), QRect(2, 2 + 105 + 107, 92, 92));
    EXPECT_EQ(start->toolTip(), "Begin here");
    // A tip is cut to what the system's tip notification holds.
    EXPECT_EQ(toolBar_->TaskButton(IDC_BAR_TASK_FIRST)->toolTip().size(), 79);
    EXPECT_TRUE(taskBar_->IsControlShown(IDC_BAR_UNDO));
    EXPECT_FALSE(toolBar_->IsControlShown(IDC_BAR_UNDO));
    EXPECT_EQ(taskBar_->ControlRect(IDC_BAR_CANCEL), QRect(32, 588, 20, 30));

    // Both bars have a button 1027: each click goes to its own bar.
    taskBar_->TaskButton(IDC_BAR_TASK_FIRST + 1)->click();
    Settle();
    EXPECT_EQ(Captions(*toolBar_), (Strings{"Text", "Select", "Paint"}));
    EXPECT_EQ(Captions(*taskBar_), (Strings{"Start", "Easy", "Guided"}));
    EXPECT_EQ(taskBar_->Logic().SelectedIndex(), 1);

    FakeDocument document;
    host_->document = &document;
    toolBar_->TaskButton(IDC_BAR_TASK_FIRST)->click();
    Settle();
    EXPECT_TRUE(Captions(*toolBar_).empty());
    QWidget* panel = toolBar_->OptionsPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parentWidget(), toolBar_.get());
    EXPECT_EQ(panel->geometry(), QRect(80, 0, 160, 60));
    EXPECT_TRUE(toolBar_->IsControlShown(IDC_BAR_OK));
    EXPECT_EQ(toolBar_->ControlRect(IDC_BAR_OK).left(), 240);

    // OK on the tool bar commits and brings the stage's tools back.
    toolBar_->ExecuteCommand(IDC_BAR_OK);
    Settle();
    EXPECT_EQ(host_->textCommits, 1);
    EXPECT_FALSE(toolBar_->OptionsPanel());
    EXPECT_EQ(Captions(*toolBar_), (Strings{"Text", "Select", "Paint"}));
}

TEST_F(DialogBarFixture, IdleUpdatesEnableEntriesAndUndoByTheDocument)
{
    taskBar_->TaskButton(IDC_BAR_TASK_FIRST + 1)->click();
    Settle();
    toolBar_->OnUpdateCmdUI(nullptr, true);
    taskBar_->OnUpdateCmdUI(nullptr, true);
    for (uint32_t id = IDC_BAR_TASK_FIRST; id < IDC_BAR_TASK_FIRST + 3; ++id)
        EXPECT_FALSE(toolBar_->TaskButton(id)->isEnabled()) << id;
    // Stages need no picture.
    EXPECT_TRUE(taskBar_->TaskButton(IDC_BAR_TASK_FIRST)->isEnabled());

    FakeDocument document;
    document.undoEmpty = false;
    host_->document = &document;
    toolBar_->OnUpdateCmdUI(nullptr, true);
    taskBar_->OnUpdateCmdUI(nullptr, true);
    for (uint32_t id = IDC_BAR_TASK_FIRST; id < IDC_BAR_TASK_FIRST + 3; ++id)
        EXPECT_TRUE(toolBar_->TaskButton(id)->isEnabled()) << id;

    // Previous and Next follow the selected stage.
    EXPECT_TRUE(taskBar_->IsControlShown(IDC_BAR_PREVIOUS));
    EXPECT_TRUE(taskBar_->IsControlShown(IDC_BAR_NEXT));
}

TEST_F(DialogBarFixture, GrabBothBars)
{
    FakeDocument document;
    host_->document = &document;
    taskBar_->TaskButton(IDC_BAR_TASK_FIRST + 1)->click();
    Settle();
    taskBar_->OnUpdateCmdUI(nullptr, true);
    toolBar_->OnUpdateCmdUI(nullptr, true);
    GrabWhenAsked(*taskBar_, "task-bar", false);
    GrabWhenAsked(*toolBar_, "tool-bar", false);
    toolBar_->TaskButton(IDC_BAR_TASK_FIRST)->click();
    Settle();
    GrabWhenAsked(*toolBar_, "tool-bar-text-tool", false);

    const QImage tasks = taskBar_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(tasks.size(), taskBar_->size());
    EXPECT_GE(ExpectButtonsDrawn(*taskBar_, tasks), 3);
    const QImage tools = toolBar_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GE(ExpectButtonsDrawn(*toolBar_, tools), 1);
}

// Counts the paint events a widget gets while a condition holds.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget& widget, std::function<bool()> when) : when_(std::move(when))
    {
        widget.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint && when_();
        return false;
    }
    int paints = 0;

private:
    std::function<bool()> when_;
};

TEST_F(DialogBarFixture, TheProgramGoesOnWhileABarSlides)
{
    const uint32_t oldStep = CLdBarSlide::SetStepMs(5);
    host_->animation = true;
    // Waiting when the switch starts: some other work of the program, and
    // a window to paint.
    const auto sliding = [this] { return toolBar_->Logic().ScrollOrigin() != QPoint(0, 0); };
    bool workedWhileSliding = false;
    QTimer::singleShot(0, [&] { workedWhileSliding = sliding(); });
    QWidget picture;
    picture.resize(50, 50);
    picture.show();
    PaintCounter pictureSeen(picture, sliding);
    picture.update();

    taskBar_->TaskButton(IDC_BAR_TASK_FIRST + 1)->click();
    EXPECT_EQ(Captions(*toolBar_), (Strings{"Text", "Select", "Paint"}));
    ASSERT_TRUE(toolBar_->Logic().Sliding());
    QCoreApplication::processEvents();
    EXPECT_TRUE(workedWhileSliding);
    EXPECT_GT(pictureSeen.paints, 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !toolBar_->Logic().Sliding(); }, 10000));
    Settle();
    // Every button where the bar puts it, and no picture of the old ones
    // left over them.
    const auto places = CLdBarGeometry::TaskButtons(toolBar_->size(), false, 3, QPoint());
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(toolBar_->TaskButton(IDC_BAR_TASK_FIRST + i)->geometry(), places[i]) << i;
    EXPECT_EQ(toolBar_->Logic().ScrollOrigin(), QPoint(0, 0));
    for (const QWidget* child : toolBar_->findChildren<QWidget*>())
        EXPECT_TRUE(child->isHidden() || child->geometry().intersects(toolBar_->rect()));
    EXPECT_TRUE(fw::ChildrenOf<CLdBarSlidePicture>(toolBar_.get()).empty());
    CLdBarSlide::SetStepMs(oldStep);
}

// A click on a stage and at once on the place of one of its tools, as the
// user's mouse makes them (through the window, which finds the control
// under the pointer): whether the bar still slides its old tools out or
// its new ones in, the press puts them in place and the tool under the
// pointer takes the bar.
TEST_F(DialogBarFixture, AToolClickedWhileTheBarSlidesIsTaken)
{
    const uint32_t oldStep = CLdBarSlide::SetStepMs(200);
    host_->animation = true;
    FakeDocument document;
    host_->document = &document;
    const auto clickAt = [](QWidget& bar, QPoint at) {
        QTest::mouseClick(bar.windowHandle(), Qt::LeftButton, {}, bar.mapTo(bar.window(), at));
    };
    const auto slidingOut = [this] { return !fw::ChildrenOf<CLdBarSlidePicture>(toolBar_.get()).empty(); };
    const QPoint easy = taskBar_->TaskButton(IDC_BAR_TASK_FIRST + 1)->geometry().center();
    const QPoint text = CLdBarGeometry::TaskButtons(toolBar_->size(), false, 3, QPoint())[0].center();
    for (const bool out : {true, false}) {
        SCOPED_TRACE(out ? "sliding out" : "sliding in");
        clickAt(*taskBar_, easy);
        ASSERT_TRUE(QTest::qWaitFor([&] { return slidingOut() == out; }, 10000));
        ASSERT_TRUE(toolBar_->Logic().Sliding());
        clickAt(*toolBar_, text);
        Settle();
        EXPECT_EQ(toolBar_->Logic().Current() ? toolBar_->Logic().Current()->GetName() : "", "Text");
        EXPECT_TRUE(toolBar_->OptionsPanel());
        // OK brings the stage's tools back, for the next round.
        toolBar_->ExecuteCommand(IDC_BAR_OK);
        toolBar_->Logic().FinishSlide();
        Settle();
        ASSERT_EQ(Captions(*toolBar_), (Strings{"Text", "Select", "Paint"}));
    }
    CLdBarSlide::SetStepMs(oldStep);
}

TEST_F(DialogBarFixture, TheWheelScrollsARowLongerThanTheBar)
{
    // The captions of the task buttons shown whole on the bar.
    const auto whole = [this] {
        Strings captions;
        for (uint32_t id = IDC_BAR_TASK_FIRST; id <= IDC_BAR_TASK_LAST; ++id)
            if (const CBarButton* button = taskBar_->TaskButton(id);
                button && button->isVisible() && taskBar_->rect().contains(button->geometry()))
                captions.push_back(button->text().toStdString());
        return captions;
    };
    // A turn of the wheel over the bar (the buttons leave the wheel to the
    // bar, and Qt hands it on to the bar).
    const auto roll = [this](int degrees) {
        const QPointF at(48, 300);
        QWheelEvent event(at, taskBar_->mapToGlobal(at), QPoint(), QPoint(0, degrees * 8), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(taskBar_.get(), &event);
    };

    // The stages squeezed into a short bar, one still beyond its end.
    taskBar_->resize(96, 380);
    EXPECT_EQ(whole(), (Strings{"Start", "Easy"}));
    roll(-15);
    EXPECT_EQ(whole(), (Strings{"Easy", "Guided"}));
    // Nothing beyond the last one; back to the first.
    roll(-15);
    EXPECT_EQ(whole(), (Strings{"Easy", "Guided"}));
    roll(15);
    EXPECT_EQ(whole(), (Strings{"Start", "Easy"}));
    // Choosing a stage off the bar brings it on.
    taskBar_->Logic().OnNext();
    taskBar_->Logic().OnNext();
    EXPECT_EQ(whole(), (Strings{"Easy", "Guided"}));
    // A bar tall enough shows them all, and the wheel leaves them.
    taskBar_->resize(96, 620);
    roll(-15);
    EXPECT_EQ(whole(), (Strings{"Start", "Easy", "Guided"}));
}
