/*
 * The Qt widget of a dialog bar. It owns a CLdBarLogic and carries out what the logic asks through
 * the view interface: it makes the fixed buttons, the colour buttons and the comment box, adds and
 * deletes task buttons and a tool's option panel, and moves or pictures them while a slide runs.
 * Widget events (resize, paint, wheel, and command ids through the message map) are handed on to
 * the logic, most of them inside fw::GuardedCall. An event filter on presses ends a running slide
 * before the press reaches its control. Controls are found by id: fixed ones by member, task
 * buttons by searching their control ids.
 */
#include "editor/bars/LdDialogBar.h"

#include "editor/loadable/LdLoadable.h"
#include "editor/loadable/LdTool.h"
#include "editor/bars/BarButton.h"
#include "editor/bars/ColorButton.h"
#include "editor/bars/LdBarHost.h"
#include "editor/bars/LdBarIds.h"
#include "editor/bars/LdBarSlidePicture.h"
#include "editor/bars/ProgramEnvironment.h"
#include "editor/bars/SysColor.h"
#include "editor/bars/TexturedBackground.h"
#include "editor/bars/UiStrings.h"
#include "editor/helpdlg/SystemFont.h"
#include "framework/App.h"
#include "framework/CmdUI.h"
#include "framework/ControlId.h"
#include "framework/DibImage.h"
#include "framework/EventGuard.h"
#include "framework/HelpProvider.h"
#include "framework/MessageBox.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cstdlib>

FW_IMPLEMENT_DYNAMIC(CLdDialogBar, fw::DialogBar)

namespace {

// The notification that carries a tool tip holds 79 characters.
constexpr qsizetype kToolTipLength = 79;

}  // namespace

CLdDialogBar::CLdDialogBar(CLdBarManager& manager, CLdBarHost& host, QWidget* parent)
    : fw::DialogBar(parent),
      host_(host),
      logic_(*this, manager, host),
      presses_([this](QObject*, QEvent* event) { return FilterPress(event); })
{
    // paintEvent paints the textured background over every rectangle it is asked for, so Qt need
    // not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Presses are seen as they reach the window, before it picks the
    // control under them: see FilterPress.
    presses_.Start();
}

CLdDialogBar::~CLdDialogBar()
{
    // Nothing of the program reaches a bar on its way out.
    presses_.Stop();
    // The panel may point at the current tool, which the logic deletes.
    delete panel_;
}

const fw::MessageMap* CLdDialogBar::GetMessageMap() const
{
    // Built once, on the first call; each fixed id routes to its handler, and the whole task id
    // range goes to OnTaskButton and OnUpdateTaskButton.
    static const fw::MessageMap map =
        fw::MessageMap(fw::DialogBar::GetMessageMap())
            .OnCommand(IDC_BAR_HOME, &CLdDialogBar::OnHome)
            .OnCommand(IDC_BAR_CANCEL, &CLdDialogBar::OnCancel)
            .OnCommand(IDC_BAR_OK, &CLdDialogBar::OnOk)
            .OnCommand(IDC_BAR_PREVIOUS, &CLdDialogBar::OnPrevious)
            .OnCommand(IDC_BAR_NEXT, &CLdDialogBar::OnNext)
            .OnCommand(IDC_BAR_HELP, &CLdDialogBar::OnHelp)
            .OnCommand(IDC_BAR_UNDO, &CLdDialogBar::OnUndo)
            .OnUpdate(IDC_BAR_UNDO, &CLdDialogBar::OnUpdateUndo)
            .OnCommand(IDC_BAR_REDO, &CLdDialogBar::OnRedo)
            .OnUpdate(IDC_BAR_REDO, &CLdDialogBar::OnUpdateRedo)
            .OnCommand(IDC_BAR_FOREGROUND, &CLdDialogBar::OnForeground)
            .OnCommand(IDC_BAR_BACKGROUND, &CLdDialogBar::OnBackground)
            .OnCommandRange(IDC_BAR_TASK_FIRST, IDC_BAR_TASK_LAST, &CLdDialogBar::OnTaskButton)
            .OnUpdateRange(IDC_BAR_TASK_FIRST, IDC_BAR_TASK_LAST, &CLdDialogBar::OnUpdateTaskButton);
    return &map;
}

void CLdDialogBar::OnUpdateCmdUI(fw::CmdTarget*, bool)
{
    // The bar itself is always the command target, whatever target the frame passed.
    fw::DialogBar::OnUpdateCmdUI(this, false);
}

// --- controls ---

CBarButton* CLdDialogBar::MakeFixedButton(uint32_t id, uint32_t bitmap, uint32_t helpId, const char* caption)
{
    // Made hidden at a 1x1 place; the logic's layout moves and shows it later. Its tool tip is the
    // UI string for its command id.
    auto* button = new CBarButton(this);
    button->setGeometry(0, 0, 1, 1);
    button->hide();
    if (caption)
        button->setText(QString::fromLatin1(caption));
    button->SetBitmap(bitmap);
    button->setToolTip(QString::fromStdString(LdUiString(int(id))));
    if (helpId)
        fw::SetHelpId(button, helpId);
    AddOwnCommandButton(button, id);
    return button;
}

void CLdDialogBar::CreateControls()
{
    // Called again, it returns without making a second set.
    if (home_)
        return;
    cancel_ = MakeFixedButton(IDC_BAR_CANCEL, IDB_BAR_CANCEL, IDH_BAR_CANCEL);
    ok_ = MakeFixedButton(IDC_BAR_OK, IDB_BAR_OK, IDH_BAR_OK);
    previous_ = MakeFixedButton(IDC_BAR_PREVIOUS, IDB_BAR_PREVIOUS, IDH_BAR_PREVIOUS);
    next_ = MakeFixedButton(IDC_BAR_NEXT, IDB_BAR_NEXT, IDH_BAR_NEXT);
    help_ = MakeFixedButton(IDC_BAR_HELP, IDB_BAR_HELP, IDH_BAR_HELP);
    undo_ = MakeFixedButton(IDC_BAR_UNDO, IDB_BAR_UNDO, IDH_BAR_UNDO);
    redo_ = MakeFixedButton(IDC_BAR_REDO, IDB_BAR_REDO, IDH_BAR_REDO);

    // Made hidden at 1x1 like the buttons; ShowComment later fills it with an entry's comment or
    // clears it.
    comment_ = new QLabel(QStringLiteral("Comments"), this);
    comment_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    comment_->setAlignment(Qt::AlignCenter);
    comment_->setWordWrap(true);
    comment_->setFont(LdMakeFont(LdPointFont(80, "MS Sans Serif")));
    comment_->setGeometry(0, 0, 1, 1);
    comment_->hide();
    fw::SetControlId(comment_, IDC_BAR_COMMENT);
    fw::SetHelpId(comment_, IDH_BAR_COMMENT);

    // The colour buttons start with the host's current colours; their clicks hand their colour to
    // the logic through OnForeground and OnBackground.
    auto makeColour = [this](uint32_t id, uint32_t helpId, fw::ColorRef colour) {
        auto* button = new CColorButton(this);
        button->colour = colour;
        button->setGeometry(0, 0, 1, 1);
        button->hide();
        button->setToolTip(QString::fromStdString(LdUiString(int(id))));
        fw::SetHelpId(button, helpId);
        AddOwnCommandButton(button, id);
        return button;
    };
    foreground_ = makeColour(IDC_BAR_FOREGROUND, IDH_BAR_FOREGROUND, host_.Foreground());
    background_ = makeColour(IDC_BAR_BACKGROUND, IDH_BAR_BACKGROUND, host_.Background());
    // Home last: its existence tells that the controls are made.
    home_ = MakeFixedButton(IDC_BAR_HOME, IDB_BAR_HOME, 0, "H");
}

QWidget* CLdDialogBar::Control(uint32_t id) const
{
    // Fixed controls come from their members; any other id is looked up among the task buttons. An
    // unknown id therefore gives null, and ShowControl, MoveControl, RepaintControl and the others
    // then do nothing.
    switch (id) {
    case IDC_BAR_HOME: return home_;
    case IDC_BAR_CANCEL: return cancel_;
    case IDC_BAR_OK: return ok_;
    case IDC_BAR_PREVIOUS: return previous_;
    case IDC_BAR_NEXT: return next_;
    case IDC_BAR_HELP: return help_;
    case IDC_BAR_UNDO: return undo_;
    case IDC_BAR_REDO: return redo_;
    case IDC_BAR_FOREGROUND: return foreground_;
    case IDC_BAR_BACKGROUND: return background_;
    case IDC_BAR_COMMENT: return comment_;
    default: return TaskButton(id);
    }
}

bool CLdDialogBar::HasWindow() const
{
    // The bar counts as having a window only while it is visible.
    return isVisible();
}

void CLdDialogBar::ShowControl(uint32_t id, bool show)
{
    if (QWidget* control = Control(id))
        control->setVisible(show);
}

bool CLdDialogBar::IsControlShown(uint32_t id) const
{
    const QWidget* control = Control(id);
    // isHidden rather than isVisible: a control set to show counts as shown even while the bar
    // itself is hidden.
    return control && !control->isHidden();
}

void CLdDialogBar::MoveControl(uint32_t id, const QRect& r)
{
    if (QWidget* control = Control(id))
        control->setGeometry(r);
}

QRect CLdDialogBar::ControlRect(uint32_t id) const
{
    const QWidget* control = Control(id);
    // An unknown id gives an empty rectangle.
    return control ? control->geometry() : QRect();
}

void CLdDialogBar::RepaintControl(uint32_t id)
{
    if (QWidget* control = Control(id))
        control->update();
}

// --- task buttons and the panel ---

CBarButton* CLdDialogBar::TaskButton(uint32_t id) const
{
    // Linear search by control id; buttons already deleted have left the list.
    for (CBarButton* button : taskButtons_)
        if (fw::ControlId(button) == id)
            return button;
    return nullptr;
}

void CLdDialogBar::AddTaskButton(const CLdLoadable& entry, uint32_t id, const QRect& r)
{
    auto* button = new CBarButton(this);
    button->setGeometry(r);
    button->setText(QString::fromStdString(entry.GetTitle()));
    button->layout.centreVertically = false;
    // The texture origin follows the bar's scroll origin, so the button's background lines up with
    // the bar's; MoveContents keeps it in step.
    button->backgroundOrigin = logic_.ScrollOrigin();
    // An entry with no button bitmap, or one that does not convert, keeps its text only.
    if (const auto picture = fw::DibToImage(entry.LoadButtonBitmap()))
        button->SetBitmap(*picture);
    // Longer tool tips are cut: a 100-character tip keeps its first 79.
    button->setToolTip(QString::fromStdString(entry.GetToolTip()).left(kToolTipLength));
    // The help id is the entry's own answer; GetHelpId is not const.
    fw::SetHelpId(button, uint32_t(const_cast<CLdLoadable&>(entry).GetHelpId()));
    AddOwnCommandButton(button, id);
    // Shown at once at r, unlike the fixed controls, which wait for the layout.
    button->show();
    taskButtons_.push_back(button);
}

void CLdDialogBar::EnableTaskButton(uint32_t id, bool enable)
{
    if (CBarButton* button = TaskButton(id))
        button->setEnabled(enable);
}

void CLdDialogBar::DeleteTaskButtons()
{
    // A button may be the one whose click is being handled: it goes when
    // the event loop comes back, without an id, so nothing routes to it.
    for (CBarButton* button : taskButtons_) {
        button->hide();
        fw::SetControlId(button, 0);
        button->deleteLater();
    }
    // Emptied at once, so TaskButton no longer finds any of them.
    taskButtons_.clear();
}

std::optional<QRect> CLdDialogBar::CreateOptionsPanel(CLdTool& tool, const QPoint& at, bool vertical, int flag)
{
    QPoint place = at;
    QWidget* panel = nullptr;
    fw::GuardedCall([&] { panel = tool.CreateOptionsPanel(this, &place, vertical ? 1 : 0, flag); });
    // A null panel means the tool has none: the logic gets nothing back.
    if (!panel)
        return std::nullopt;
    // Kept so that DestroyOptionsPanel, MoveContents, EndSlide and the slide picture can reach it;
    // the destructor deletes it too.
    panel_ = panel;
    return panel->geometry();
}

void CLdDialogBar::DestroyOptionsPanel()
{
    if (panel_) {
        // Hidden at once and deleted when the event loop returns; panel_ is cleared so that
        // nothing here reaches it meanwhile.
        panel_->hide();
        panel_->deleteLater();
    }
    panel_ = nullptr;
}

void CLdDialogBar::ShowComment(CLdLoadable* entry)
{
    // Before CreateControls there is no box to write to.
    if (!comment_)
        return;
    if (entry)
        entry->ShowComment(comment_);
    else
        comment_->clear();
}

// --- sliding ---

void CLdDialogBar::MoveContents(const QPoint& delta, const QPoint& origin)
{
    // Cancel and OK carry their own texture offset, shifted along with them; Home and the task
    // buttons instead take origin, the bar's scroll origin after the move.
    for (CBarButton* button : {cancel_, ok_}) {
        if (!button)
            continue;
        button->move(button->pos() + delta);
        button->backgroundOrigin += delta;
        button->update();
    }
    if (home_) {
        home_->move(home_->pos() + delta);
        home_->backgroundOrigin = origin;
        home_->update();
    }
    for (CBarButton* button : taskButtons_) {
        button->move(button->pos() + delta);
        button->backgroundOrigin = origin;
        button->update();
    }
    if (panel_) {
        panel_->move(panel_->pos() + delta);
        panel_->update();
    }
    // The bar repaints too, filling with texture what the moved controls uncovered.
    update();
}

void CLdDialogBar::EndSlide(bool repaintPanel)
{
    if (repaintPanel && panel_)
        panel_->update();
    for (CBarButton* button : {ok_, home_, cancel_})
        if (button)
            button->ClearHot();
}

void CLdDialogBar::BeginSlideOut()
{
    delete leaving_;
    // Null entries (controls not yet made, or no panel) are skipped by the picture, and only
    // visible controls are grabbed.
    std::vector<QWidget*> moving{cancel_, ok_, home_, panel_};
    moving.insert(moving.end(), taskButtons_.begin(), taskButtons_.end());
    leaving_ = new CLdBarSlidePicture(*this, moving);
}

void CLdDialogBar::MoveSlideOut(const QPoint& delta)
{
    if (leaving_)
        leaving_->Move(delta);
}

void CLdDialogBar::EndSlideOut()
{
    delete leaving_;
}

void CLdDialogBar::RepaintStage()
{
    // Widened by 2 pixels on each side so the edge paintEvent draws round the stage box repaints
    // too: a box at (10,10) sized 40x40 becomes (8,8) sized 44x44.
    update(logic_.StageBox().adjusted(-2, -2, 2, 2));
}

void CLdDialogBar::MessageBox(const std::string& text)
{
    fw::MessageBox(text);
}

void CLdDialogBar::PlayWave(uint32_t id)
{
    fw::GuardedCall([&] { LdPlayProgramWave(id); });
}

// --- events ---

bool CLdDialogBar::FilterPress(QEvent* event)
{
    // While the bar slides, what it shows is on its way: the new buttons
    // out of sight or moving in, the old ones only a picture. A press on the
    // bar puts everything where it was going, so that the press reaches the
    // button that stands there, as the user meant.
    if (event->type() != QEvent::MouseButtonPress || !logic_.Sliding() || !isVisible())
        return false;
    // The filter sees presses meant for other widgets too, so the global position is mapped into
    // the bar to check whether the press lands on it.
    const QPoint at = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    if (rect().contains(at))
        fw::GuardedCall([&] { logic_.FinishSlide(); });
    // Always false: the press goes on to its control, which now stands where the slide was taking
    // it.
    return false;
}

void CLdDialogBar::resizeEvent(QResizeEvent* event)
{
    fw::DialogBar::resizeEvent(event);
    // The logic lays out from the new client size, keeping OnSize's default restored flag.
    fw::GuardedCall([&] { logic_.OnSize(width(), height()); });
}

void CLdDialogBar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The texture is drawn from the bar's own origin over the asked rectangle; on a horizontal
    // bar, or with no selected task button, that is all.
    PaintTexturedBackground(this, painter, event->rect(), QPoint(0, 0));
    const int32_t selected = logic_.SelectedIndex();
    // The selected button's id is IDC_BAR_TASK_FIRST plus its index: index 2 gives
    // IDC_BAR_TASK_FIRST + 2.
    const CBarButton* button = selected >= 0 ? TaskButton(IDC_BAR_TASK_FIRST + uint32_t(selected)) : nullptr;
    if (!logic_.Vertical() || !button)
        return;
    // The selected button's image is drawn again, shifted down by a quarter of the bar's short
    // side less 4: a bar 60 pixels wide gives s = 56 and a shift of 14.
    const int32_t s = std::min(width(), height()) - 4;
    button->DrawImage(painter, rect().translated(0, s / 4));
    LdDrawEdge(painter, logic_.StageBox(), LD_BDR_RAISEDOUTER | LD_BDR_SUNKENINNER);
}

void CLdDialogBar::wheelEvent(QWheelEvent* event)
{
    // Either wheel scrolls the row, whichever way the bar runs; a fine
    // wheel's small turns add up to notches.
    const QPoint delta = event->angleDelta();
    wheelTurned_ += std::abs(delta.y()) >= std::abs(delta.x()) ? delta.y() : delta.x();
    // Integer division keeps the sign, and the remainder waits for the next event: 200 gives 1
    // notch and keeps 80, and -130 gives -1 and keeps -10.
    const int32_t notches = wheelTurned_ / QWheelEvent::DefaultDeltasPerStep;
    wheelTurned_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0)
        fw::GuardedCall([&] { logic_.OnWheel(notches); });
    // Accepted even with no whole notch, so the turn does not go on to the parent.
    event->accept();
}

// --- commands ---

void CLdDialogBar::OnForeground()
{
    // Before CreateControls the colour buttons do not exist, and the command does nothing.
    if (foreground_)
        logic_.OnForeground(foreground_->colour);
}

void CLdDialogBar::OnBackground()
{
    if (background_)
        logic_.OnBackground(background_->colour);
}

void CLdDialogBar::OnUpdateTaskButton(fw::CmdUI& ui)
{
    // No answer means the logic switched to the pending task, and the button's enabled state is
    // left as it was.
    if (const std::optional<bool> enabled = logic_.OnUpdateTaskButton(ui.GetID()))
        ui.Enable(*enabled);
}

void CLdDialogBar::OnUpdateUndo(fw::CmdUI& ui)
{
    ui.Enable(logic_.UndoEnabled());
}

void CLdDialogBar::OnUpdateRedo(fw::CmdUI& ui)
{
    ui.Enable(logic_.RedoEnabled());
}

int CLdDialogBar::HelpUnderCursor()
{
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    // Only the bar itself or a widget inside it answers; with the cursor over any other window the
    // result is 0.
    if (!under || (under != this && !isAncestorOf(under)))
        return 0;
    // The control under the pointer, or the nearest part of the bar around
    // it that has a topic (a tool panel's control, the panel, the bar).
    const QWidget* topic = fw::WithHelpId(under, parentWidget());
    if (!topic)
        return 0;
    const fw::App* app = fw::App::Get();
    fw::HelpProvider::Instance().Show(app ? app->GetHelpFile() : std::string(), fw::HelpId(topic),
                                      fw::HELP_CONTEXTPOPUP);
    // 1 tells the caller that a topic was shown.
    return 1;
}
