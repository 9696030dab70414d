/*
 * Drives a dialog bar through its tasks and tools. The host makes a task name into an entry;
 * SetTask executes it, and ShowTaskOf hands the task's tool names and sequence flag to the
 * manager. FillTask, AdvanceSequence and ShowTool fill the bar with task buttons, a sequence's
 * next step or a tool's option panel. nameStack_ and stepStack_ grow and shrink together, holding
 * the path of opened tasks and each one's next step. loadables_ holds one entry per task button,
 * indexed by button id less IDC_BAR_TASK_FIRST. A change of contents runs a slide out, ClearBar
 * (directly or through GoBack), the new contents, then a slide in.
 */
#include "editor/bars/LdBarLogic.h"

#include "editor/loadable/LdLoadable.h"
#include "editor/loadable/LdTool.h"
#include "editor/bars/LdBarDocument.h"
#include "editor/bars/LdBarGeometry.h"
#include "editor/bars/LdBarHost.h"
#include "editor/bars/LdBarIds.h"
#include "editor/bars/LdBarManager.h"
#include "editor/bars/LdBarSlide.h"
#include "editor/bars/LdBarView.h"
#include "framework/CommandIds.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// A bar lays out this many task buttons before it complains; it still
// makes them all, as far as it has ids for them.
constexpr size_t kPlannedTaskButtons = 10;

// Compares by value against each listed name; an empty list matches nothing.
bool IsOneOf(const std::string& name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

CLdBarLogic::CLdBarLogic(CLdBarView& view, CLdBarManager& manager, CLdBarHost& host)
    : view_(view), manager_(manager), host_(host)
{
}

CLdBarLogic::~CLdBarLogic() = default;

bool CLdBarLogic::CurrentIs(const char* name) const
{
    // False while no entry is current, so a cleared bar matches no name.
    return current_ && current_->GetName() == name;
}

// --- sizes and places ---

void CLdBarLogic::OnSize(int32_t cx, int32_t cy, bool restored)
{
    // The steps of a slide running were measured on the old size.
    slide_.Finish();
    // The same test as CLdBarGeometry::IsVertical: a 120 by 480 bar is vertical, a 480 by 120 one
    // horizontal.
    vertical_ = cx < cy;
    // Controls are made once, on the first size with both sides above zero; a zero-sized call
    // leaves them for a later one.
    if (!view_.ControlsCreated() && cx > 0 && cy > 0)
        view_.CreateControls();
    // Without restored, or before the controls exist, only the orientation is updated and nothing
    // moves.
    if (!restored || !view_.ControlsCreated())
        return;
    const CLdBarEdgeButtons edge = CLdBarGeometry::EdgeButtons(cx, cy);
    // Home is moved only on a vertical bar, since EdgeButtons leaves its rectangle empty on a
    // horizontal one.
    if (vertical_)
        view_.MoveControl(IDC_BAR_HOME, edge.home);
    view_.MoveControl(IDC_BAR_CANCEL, edge.cancel);
    view_.MoveControl(IDC_BAR_OK, edge.ok);
    // The task buttons fit the bar as it is now.
    PlaceTaskButtons();
}

void CLdBarLogic::Layout()
{
    const QSize client = view_.ClientSize();
    // stageBox_ is refreshed before the early return, so it follows the client size even while no
    // controls exist.
    stageBox_ = CLdBarGeometry::StageBox(client);
    if (!view_.ControlsCreated())
        return;
    // With the navigation rows shown the comment box is left where it is; without them it takes
    // the stage box's place.
    if (navFlag_ > 0) {
        const CLdBarNavButtons nav = CLdBarGeometry::NavButtons(client);
        view_.MoveControl(IDC_BAR_UNDO, nav.undo);
        view_.MoveControl(IDC_BAR_REDO, nav.redo);
        view_.MoveControl(IDC_BAR_FOREGROUND, nav.foreground);
        view_.MoveControl(IDC_BAR_BACKGROUND, nav.background);
        view_.MoveControl(IDC_BAR_PREVIOUS, nav.previous);
        view_.MoveControl(IDC_BAR_NEXT, nav.next);
        view_.MoveControl(IDC_BAR_HELP, nav.help);
    } else {
        view_.MoveControl(IDC_BAR_COMMENT, stageBox_);
    }
}

void CLdBarLogic::SetButtons(int cancel, int ok, int home, int nav)
{
    // The flags are kept so that GoBack can show the same set again when it returns to Start.
    cancelFlag_ = cancel;
    okFlag_ = ok;
    homeFlag_ = home;
    navFlag_ = nav;
    // Painting and cloning end by choosing something else, not by OK.
    if (CurrentIs("Paint") || CurrentIs("Clone")) {
        view_.ShowControl(IDC_BAR_CANCEL, false);
        view_.ShowControl(IDC_BAR_OK, false);
    } else {
        view_.ShowControl(IDC_BAR_CANCEL, cancel > 0);
        view_.ShowControl(IDC_BAR_OK, ok > 0);
    }
    // Home follows only its flag, even while Paint or Clone is current.
    view_.ShowControl(IDC_BAR_HOME, home > 0);
    // Previous and Next are not in this list: UpdatePrevNext shows them from the selection as well
    // as the nav flag.
    for (uint32_t id : {IDC_BAR_UNDO, IDC_BAR_REDO, IDC_BAR_FOREGROUND, IDC_BAR_BACKGROUND, IDC_BAR_HELP})
        view_.ShowControl(id, nav > 0);
    view_.ShowControl(IDC_BAR_COMMENT, false);
}

// kBarTaskButtonCount is 1043 - 1026 + 1 = 18, so with 20 entries only the first 18 get buttons.
int32_t CLdBarLogic::TaskButtonCount() const
{
    // Ids past the last task id are Previous, Next and Help: entries beyond
    // the range get no button rather than another button's command.
    return int32_t(std::min(loadables_.size(), size_t(kBarTaskButtonCount)));
}

void CLdBarLogic::CreateTaskButtons()
{
    if (loadables_.size() > kPlannedTaskButtons)
        view_.MessageBox("Implement Later!!!");
    // Buttons get ids in entry order, IDC_BAR_TASK_FIRST plus the index, which OnTaskButton and
    // OnUpdateTaskButton turn back into an index into loadables_.
    const int32_t count = TaskButtonCount();
    // The rectangles are laid out with the current scroll origin and first shown button, so new
    // buttons land where the contents are now.
    const std::vector<QRect> rects =
        CLdBarGeometry::TaskButtons(view_.ClientSize(), vertical_, count, scrollOrigin_, firstShown_);
    for (int32_t i = 0; i < count; ++i)
        view_.AddTaskButton(*loadables_[size_t(i)], IDC_BAR_TASK_FIRST + uint32_t(i), rects[size_t(i)]);
}

void CLdBarLogic::PlaceTaskButtons()
{
    const int32_t count = TaskButtonCount();
    const QSize client = view_.ClientSize();
    // firstShown_ is clamped first because a new size can fit more of the row: with 2 buttons now
    // beyond the end, a firstShown_ of 5 becomes 2.
    firstShown_ = std::clamp(firstShown_, 0, CLdBarGeometry::TaskButtonsBeyond(client, vertical_, count));
    const std::vector<QRect> rects = CLdBarGeometry::TaskButtons(client, vertical_, count, scrollOrigin_, firstShown_);
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t id = IDC_BAR_TASK_FIRST + uint32_t(i);
        view_.MoveControl(id, rects[size_t(i)]);
        // Those scrolled off would cover the rows before the task buttons.
        view_.ShowControl(id, i >= firstShown_);
    }
}

void CLdBarLogic::OnWheel(int32_t notches)
{
    // Positive notches move the row back toward its first button; ScrollTo clamps the result into
    // range.
    ScrollTo(firstShown_ - notches);
}

void CLdBarLogic::ScrollTo(int32_t first)
{
    const int32_t beyond = CLdBarGeometry::TaskButtonsBeyond(view_.ClientSize(), vertical_, TaskButtonCount());
    first = std::clamp(first, 0, beyond);
    // An unchanged first button skips moving every button again.
    if (first == firstShown_)
        return;
    firstShown_ = first;
    PlaceTaskButtons();
}

void CLdBarLogic::ScrollIntoView(int32_t index)
{
    const int32_t count = TaskButtonCount();
    if (index < 0 || index >= count)
        return;
    // With the row scrolled to its end every button after the first shown
    // is whole on the bar: so many are, wherever it is scrolled.
    const int32_t whole = count - CLdBarGeometry::TaskButtonsBeyond(view_.ClientSize(), vertical_, count);
    if (index < firstShown_)
        ScrollTo(index);
    else if (index >= firstShown_ + whole)
        ScrollTo(index - whole + 1);
}

// --- what the manager shows ---

void CLdBarLogic::ShowTaskOf(const std::string& name, CLdLoadable& entry)
{
    // The entry is not kept: only its name, tool names and sequence flag go to the manager.
    manager_.ShowTask(this, name, entry.GetToolNames(), entry.IsSequence());
}

void CLdBarLogic::SetTask(const std::string& name)
{
    // Start resets the selection even when no class is registered for it.
    if (name == "Start")
        selectedIndex_ = 0;
    std::unique_ptr<CLdLoadable> entry = host_.CreateLoadable(name);
    // An unknown name leaves the bar and both stacks unchanged.
    if (!entry)
        return;
    // The picture lives until Execute has returned.
    std::vector<uint8_t> dib;
    if (entry->WantsPicture()) {
        // Without a document the entry runs without a picture, and its name is remembered so that
        // OnUpdateTaskButton switches to it once a document is open.
        if (CLdBarDocument* document = host_.ActiveDocument()) {
            dib = document->RenderToDib();
            // An empty DIB goes as a null pointer and zero size.
            entry->SetPicture(dib.empty() ? nullptr : dib.data(), uint32_t(dib.size()));
        } else {
            entry->SetPicture(nullptr, 0);
            pendingTask_ = entry->GetName();
        }
    }
    // A failed Execute leaves the bar as it was, although pendingTask_ may already be set.
    if (!entry->Execute())
        return;
    // The edited text or selection is committed before ClearBar destroys the current tool.
    CommitIfEditing();
    SlideAnimate(false);
    ClearBar();
    // Both stacks grow together; the new task starts at step 0.
    nameStack_.push_back(name);
    stepStack_.push_back(0);
    ShowTaskOf(name, *entry);
    SlideAnimate(true);
}

void CLdBarLogic::FillTask(const std::string& name, const std::vector<std::string>& entries, int sequence)
{
    // Layout measures the client size, so it runs only once the bar has a window.
    if (view_.HasWindow())
        Layout();
    // A sequence shows no buttons of its own: it goes straight to its next step.
    if (sequence) {
        AdvanceSequence();
        return;
    }
    // Unregistered names are skipped, so button indexes follow loadables_, not entries.
    for (const std::string& entryName : entries)
        if (std::unique_ptr<CLdLoadable> entry = host_.CreateLoadable(entryName))
            loadables_.push_back(std::move(entry));
    // current_ may be null here; ShowComment is then given null.
    current_ = host_.CreateLoadable(name);
    view_.ShowComment(current_.get());
    CreateTaskButtons();
}

void CLdBarLogic::AdvanceSequence()
{
    if (nameStack_.empty())
        return;
    // An unregistered task yields no steps, so control falls through to GoBack.
    const std::unique_ptr<CLdLoadable> task = host_.CreateLoadable(nameStack_.back());
    const std::vector<std::string> steps = task ? task->GetToolNames() : std::vector<std::string>();
    // A step whose class is not registered is passed over: showing it would
    // leave the bar empty with no way on.
    int32_t i = stepStack_.back();
    // The counter on top of stepStack_ is the next step to try. With steps {A, B, C}, counter 1
    // and B unregistered, B is passed over, C is pushed and the counter is left at 3.
    stepStack_.back() = i + 1;
    for (; i < int32_t(steps.size()); ++i) {
        stepStack_.back() = i + 1;
        const std::string& stepName = steps[size_t(i)];
        if (std::unique_ptr<CLdLoadable> step = host_.CreateLoadable(stepName)) {
            nameStack_.push_back(stepName);
            stepStack_.push_back(0);
            ShowTaskOf(stepName, *step);
            return;
        }
    }
    // No step is left that can be made, so the sequence is left.
    GoBack();
}

void CLdBarLogic::GoBack()
{
    ClearBar();
    // With one name or none on the stack there is nothing to return to: the bar goes back to Start
    // and shows the last button set again.
    if (nameStack_.size() < 2) {
        nameStack_.clear();
        stepStack_.clear();
        host_.ResetToStart(this);
        view_.ShowComment(nullptr);
        SetButtons(cancelFlag_, okFlag_, homeFlag_, navFlag_);
        return;
    }
    // Both stacks pop together; the parent is shown again under its name.
    nameStack_.pop_back();
    stepStack_.pop_back();
    const std::string name = nameStack_.back();
    if (std::unique_ptr<CLdLoadable> entry = host_.CreateLoadable(name))
        ShowTaskOf(name, *entry);
}

void CLdBarLogic::ShowTool(const std::string& name, int flag)
{
    Layout();
    // The old panel goes before current_ is replaced, since it may refer to the old tool's
    // parameters.
    if (panel_) {
        view_.DestroyOptionsPanel();
        panel_.reset();
    }
    current_ = host_.CreateLoadable(name);
    // The snapshot comes before ActivateToolMode, which empties the document's selection for
    // Select; Cancel puts the snapshot back.
    SnapshotToolState();
    ActivateToolMode(name);
    const QPoint at = CLdBarGeometry::PanelPosition(view_.ClientSize(), vertical_, scrollOrigin_);
    // Only CLdTool entries get a panel; for others panel_ stays null and OK and Cancel keep their
    // places.
    if (auto* tool = dynamic_cast<CLdTool*>(current_.get()))
        panel_ = view_.CreateOptionsPanel(*tool, at, vertical_, flag);
    view_.ShowComment(current_.get());
    if (panel_) {
        // OK and Cancel move to start at the panel's right edge, keeping their y and size.
        const int32_t right = panel_->x() + panel_->width();
        for (uint32_t id : {IDC_BAR_OK, IDC_BAR_CANCEL}) {
            QRect r = view_.ControlRect(id);
            r.moveLeft(right);
            view_.MoveControl(id, r);
        }
    }
    // These tools end by choosing something else, so Cancel is hidden.
    if (IsOneOf(name, {"Paint", "Fill", "Clone"}))
        view_.ShowControl(IDC_BAR_CANCEL, false);
}

void CLdBarLogic::ActivateToolMode(const std::string& name)
{
    CLdLoadable* tool = current_.get();
    // current_ is null for an unregistered name; the parameters are then not handed on, but the
    // mode and colours are still set.
    auto setParams = [tool](fw::Object* params) {
        if (tool)
            tool->SetParams(params);
    };
    if (name == "Text") {
        host_.SetMode(LD_MODE_TEXT);
        host_.SetTextColour(host_.Foreground());
        setParams(host_.TextParams());
    } else if (name == "Paint") {
        host_.SetMode(LD_MODE_PAINT);
        host_.SetBrushColour(host_.Foreground());
        setParams(host_.BrushParams());
    } else if (name == "Fill") {
        host_.SetMode(LD_MODE_FILL);
        host_.SetFillColours(host_.Foreground(), host_.Background());
        setParams(host_.FillParams());
    } else if (name == "Clone") {
        host_.SetMode(LD_MODE_CLONE);
        host_.SetBrushColour(host_.Foreground());
        setParams(host_.BrushParams());
    } else if (name == "Select") {
        // The selector edits the document's selection; the document keeps
        // none of its own until OK hands the result back.
        if (CLdBarDocument* document = host_.ActiveDocument()) {
            host_.AttachSelector(document->GetSelection());
            document->SetSelection(QnRgn());
        }
        host_.SetMode(LD_MODE_SELECT);
        setParams(&host_.SelectParams());
    }
}

void CLdBarLogic::ClearBar()
{
    // The buttons go before the entries they were made from.
    view_.DeleteTaskButtons();
    loadables_.clear();
    // The panel may still point at the tool's parameters: it goes first.
    if (panel_) {
        view_.DestroyOptionsPanel();
        panel_.reset();
    }
    current_.reset();
    // A new set of contents starts unscrolled, with no saved selection and the view in no mode.
    firstShown_ = 0;
    savedSelection_ = QnRgn();
    host_.SetMode(LD_MODE_NONE);
}

void CLdBarLogic::SelectByName(const std::string& name)
{
    // Only the first entry with that name is selected; an unknown name changes nothing.
    for (size_t i = 0; i < loadables_.size(); ++i)
        if (loadables_[i]->GetName() == name) {
            selectedIndex_ = int32_t(i);
            ScrollIntoView(selectedIndex_);
            view_.RepaintStage();
            return;
        }
}

int CLdBarLogic::CloseToolPanel()
{
    // Returns 0 and does nothing when no panel is open, 1 after going back.
    if (!panel_)
        return 0;
    CommitIfEditing();
    SlideAnimate(false);
    GoBack();
    SlideAnimate(true);
    return 1;
}

// --- tool state ---

void CLdBarLogic::SnapshotToolState()
{
    // Only the selection settings are ever put back (Cancel); the text and
    // brush settings a tool changed stay changed.
    savedSelectParams_ = host_.SelectParams();
    // Without a document savedSelection_ keeps its previous value.
    if (CLdBarDocument* document = host_.ActiveDocument())
        savedSelection_ = document->GetSelection();
}

void CLdBarLogic::RestoreToolState()
{
    // The document and the selector both get the saved region, so the two agree after Cancel.
    host_.SelectParams() = savedSelectParams_;
    if (CLdBarDocument* document = host_.ActiveDocument()) {
        document->SetSelection(savedSelection_);
        host_.SetSelectorSelection(savedSelection_);
    }
}

void CLdBarLogic::CommitTool()
{
    CLdBarDocument* document = host_.ActiveDocument();
    // Without a document neither the typed text nor the selection is committed.
    if (!document)
        return;
    if (CurrentIs("Text"))
        host_.CommitText(*document);
    else if (CurrentIs("Select"))
        document->SetSelection(host_.SelectorSelection());
}

void CLdBarLogic::CommitIfEditing()
{
    // Only Text and Select give CommitTool anything to do; callers use this before replacing the
    // contents.
    if (CurrentIs("Text") || CurrentIs("Select"))
        CommitTool();
}

// --- sliding ---

void CLdBarLogic::SlideAnimate(bool in)
{
    // With no window or animation off, nothing moves and scrollOrigin_ stays where it is.
    if (!view_.HasWindow() || !host_.AnimationOn())
        return;
    const std::vector<QPoint> steps = CLdBarSlide::Steps(view_.ClientSize(), vertical_, in);
    auto playWave = [this] { view_.PlayWave(IDW_BAR_SLIDE); };
    auto endSlide = [this] { view_.EndSlide(!vertical_); };
    if (in) {
        // Sliding in moves the real contents by each step in turn, from where the slide out left
        // them.
        slide_.Queue({steps, playWave, [this](const QPoint& delta) { MoveContents(delta); }, endSlide});
        return;
    }
    // A slide still running ends where it was going; then what the bar
    // shows leaves as a picture, and the contents themselves wait out of
    // sight, where the bar's new contents are made, for their way in.
    slide_.Finish();
    // The shown contents become a picture, then the contents jump at once by the sum of the steps:
    // four steps of (0, -20) put them 80 above.
    view_.BeginSlideOut();
    QPoint away;
    for (const QPoint& step : steps)
        away += step;
    MoveContents(away);
    // Only the picture moves during the slide out; at its end the picture is dropped and the
    // view's slide is ended.
    slide_.Queue({steps, playWave, [this](const QPoint& delta) { view_.MoveSlideOut(delta); },
                  [this, endSlide] {
                      view_.EndSlideOut();
                      endSlide();
                  }});
}

void CLdBarLogic::MoveContents(const QPoint& delta)
{
    // scrollOrigin_ gathers every delta; TaskButtons and PanelPosition place new controls by it.
    scrollOrigin_ += delta;
    view_.MoveContents(delta, scrollOrigin_);
}

// --- buttons ---

void CLdBarLogic::OnHome()
{
    // Home commits nothing: the current tool's edits are not written to the document.
    SlideAnimate(false);
    ClearBar();
    nameStack_.clear();
    stepStack_.clear();
    host_.ResetToStart(this);
    SlideAnimate(true);
}

void CLdBarLogic::OnCancel()
{
    // The saved selection goes back before the views are refreshed and the bar slides away.
    RestoreToolState();
    if (CLdBarDocument* document = host_.ActiveDocument())
        document->UpdateAllViews();
    SlideAnimate(false);
    GoBack();
    SlideAnimate(true);
}

void CLdBarLogic::OnOk()
{
    // The tool is committed before GoBack clears it.
    CommitTool();
    SlideAnimate(false);
    GoBack();
    SlideAnimate(true);
}

void CLdBarLogic::OnPrevious()
{
    // Previous goes through OnTaskButton, just as a press on the neighbouring button would.
    if (selectedIndex_ > 0)
        OnTaskButton(IDC_BAR_TASK_FIRST + uint32_t(selectedIndex_) - 1);
    UpdatePrevNext();
}

void CLdBarLogic::OnNext()
{
    // A selectedIndex_ of -1 means no entry is selected; Next needs an entry after the selected
    // one.
    if (selectedIndex_ >= 0 && size_t(selectedIndex_) + 1 < loadables_.size())
        OnTaskButton(IDC_BAR_TASK_FIRST + uint32_t(selectedIndex_) + 1);
    UpdatePrevNext();
}

void CLdBarLogic::OnHelp()
{
    host_.SendCommand(fw::ID_CONTEXT_HELP);
}

void CLdBarLogic::OnUndo()
{
    host_.SendCommand(fw::ID_EDIT_UNDO);
    // Undo's button is redrawn after the step.
    view_.RepaintControl(IDC_BAR_UNDO);
}

void CLdBarLogic::OnRedo()
{
    host_.SendCommand(fw::ID_EDIT_REDO);
    view_.RepaintControl(IDC_BAR_REDO);
}

void CLdBarLogic::OnForeground(fw::ColorRef colour)
{
    host_.SetForeground(colour);
    // Only the foreground redraws the active view.
    host_.InvalidateActiveView();
}

void CLdBarLogic::OnBackground(fw::ColorRef colour)
{
    host_.SetBackground(colour);
}

void CLdBarLogic::OnTaskButton(uint32_t id)
{
    // Ids outside the current entries are ignored.
    const int32_t index = int32_t(id) - int32_t(IDC_BAR_TASK_FIRST);
    if (index < 0 || size_t(index) >= loadables_.size())
        return;
    selectedIndex_ = index;
    ScrollIntoView(index);
    // A copy: switching clears the bar and its entries with it.
    const std::string name = loadables_[size_t(index)]->GetName();
    // SwitchTask receives the copied name, not the entry.
    manager_.SwitchTask(this, name);
    view_.RepaintStage();
}

bool CLdBarLogic::UndoEnabled() const
{
    const CLdBarDocument* document = host_.ActiveDocument();
    // With no document open, Undo is disabled.
    return document && !document->UndoListEmpty();
}

bool CLdBarLogic::RedoEnabled() const
{
    const CLdBarDocument* document = host_.ActiveDocument();
    return document && !document->RedoListEmpty();
}

std::optional<bool> CLdBarLogic::OnUpdateTaskButton(uint32_t id)
{
    CLdBarDocument* document = host_.ActiveDocument();
    // A task started without a document is switched to on the first update after one opens;
    // nothing is reported for this id.
    if (!pendingTask_.empty() && document) {
        const std::string name = pendingTask_;
        pendingTask_.clear();
        manager_.SwitchTask(this, name);
        return std::nullopt;
    }
    bool enabled = false;
    const int32_t index = int32_t(id) - int32_t(IDC_BAR_TASK_FIRST);
    if (index >= 0 && size_t(index) < loadables_.size()) {
        CLdLoadable& entry = *loadables_[size_t(index)];
        const std::string name = entry.GetName();
        // Order matters here. Scanner entries depend only on the scanner, and the named ones are
        // always enabled. For a picture of another type the entry must accept any picture;
        // otherwise a document enables it, and without one only entries needing no document are
        // enabled.
        if (IsOneOf(name, {"Copier", "Scan"}))
            enabled = !host_.AcquireUnavailable();
        else if (IsOneOf(name, {"Wallpaper", "ScreenSave", "Calendar", "Fax", "FunHouse"}))
            enabled = true;
        else if (document && document->PictureType() != CLdBarDocument::kTrueColour &&
                 document->PictureType() != CLdBarDocument::kGrey)
            enabled = entry.AcceptsAnyPicture() != 0;
        else if (document)
            enabled = true;
        else
            enabled = entry.NeedsDocument() == 0;
    }
    // Each update also refreshes Previous and Next.
    UpdatePrevNext();
    return enabled;
}

void CLdBarLogic::UpdatePrevNext()
{
    // Previous and Next belong to the rows of the navigation buttons; a bar
    // without the rows has them nowhere to show.
    const bool nav = navFlag_ > 0;
    const int32_t last = TaskButtonCount() - 1;
    // A selectedIndex_ of -1 hides both buttons. With 5 buttons, index 0 shows only Next and index
    // 4 only Previous.
    view_.ShowControl(IDC_BAR_PREVIOUS, nav && selectedIndex_ != 0 && selectedIndex_ != -1);
    view_.ShowControl(IDC_BAR_NEXT, nav && selectedIndex_ != last && selectedIndex_ != -1);
}
