// Stand-ins for what the dialog bars ask of the program: an interface
// manager that routes as the main frame's does, an application over the
// registry with the test module, a picture document, and a bar view that
// records what the logic asks of its widget.
#pragma once

#include "editor/loadable/LdLoadable.h"
#include "editor/loadable/LdTool.h"
#include "editor/loadable/SelectParams.h"
#include "editor/loadable/ToolParams.h"
#include "editor/registry/LdRegistry.h"
#include "editor/bars/LdBarDocument.h"
#include "editor/bars/LdBarHost.h"
#include "editor/bars/LdBarIds.h"
#include "editor/bars/LdBarLogic.h"
#include "editor/bars/LdBarManager.h"
#include "editor/bars/LdBarRouter.h"
#include "editor/bars/LdBarView.h"
#include "framework/Object.h"

#include <QWidget>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Routes as the main frame's interface manager does, and records every
// switch of the task.
class FakeManager : public CLdBarRouter {
public:
    // The registry is captured by reference in the tool-name predicate, so it must outlive this
    // manager; the fixture resets the manager before the registry.
    explicit FakeManager(const CLdRegistry& registry)
        : CLdBarRouter([&registry](const std::string& name) { return registry.IsToolName(name); })
    {
    }

    void SwitchTask(CLdBarLogic* from, const std::string& name) override
    {
        // This runs before the base switch, so CurrentTask() still names the task being left.
        // Choosing the stage that is already current is not recorded, which lets a test check that
        // a second click on it adds nothing.
        if (!(name == CurrentTask() && IsStage(name)))
            switches.push_back(name);
        CLdBarRouter::SwitchTask(from, name);
    }

    // Names in call order, with repeats kept whenever the name is not the current stage.
    std::vector<std::string> switches;
};

class FakeDocument : public CLdBarDocument {
public:
    // Both lists start empty, so Undo and Redo start disabled until a test clears a flag.
    bool UndoListEmpty() const override { return undoEmpty; }
    bool RedoListEmpty() const override { return redoEmpty; }
    int32_t PictureType() const override { return pictureType; }
    // Returns dibSize bytes, all 0x5A. The default is 66 bytes; a test sets 100 and expects the
    // wizard's message "Wallpaper of 100 bytes".
    std::vector<uint8_t> RenderToDib() override { return std::vector<uint8_t>(dibSize, 0x5A); }
    QnRgn GetSelection() const override { return selection; }
    void SetSelection(const QnRgn& region) override { selection = region; }
    // Counts calls so a test can check that only one of Cancel and OK on Select redraws the views.
    void UpdateAllViews() override { ++viewUpdates; }

    bool undoEmpty = true;
    bool redoEmpty = true;
    int32_t pictureType = kTrueColour;
    size_t dibSize = 54 + 12;
    QnRgn selection;
    int viewUpdates = 0;
    std::vector<std::string> texts;
};

// Fields stand for the application's state. Each override reads them or writes them, so tests set
// them before acting and read them afterwards.
class FakeHost : public CLdBarHost {
public:
    // Holds references only; the registry and the manager must outlive the host.
    FakeHost(const CLdRegistry& registry, CLdBarManager& manager) : registry_(registry), manager_(manager) {}

    std::unique_ptr<CLdLoadable> CreateLoadable(const std::string& name) override
    {
        return registry_.CreateLoadable(name);
    }
    // Fills the bars with the registry's stage names and index 0 first, then switches to Start.
    // The fixture calls this with a null bar at start-up.
    void ResetToStart(CLdBarLogic* bar) override
    {
        manager_.ShowTask(bar, "", registry_.TaskNames(), 0);
        manager_.SwitchTask(bar, "Start");
    }
    void SetMode(int m) override { mode = m; }
    bool AnimationOn() override { return animation; }
    fw::ColorRef Foreground() override { return foreground; }
    fw::ColorRef Background() override { return background; }
    // One foreground colour is copied into text, brush and fill foreground, as the colour-button
    // test expects; SetBackground does the same for background and fill background.
    void SetForeground(fw::ColorRef c) override { foreground = textColour = brushColour = fillFore = c; }
    void SetBackground(fw::ColorRef c) override { background = fillBack = c; }
    fw::Object* TextParams() override { return &textParams; }
    fw::Object* BrushParams() override { return &brushParams; }
    fw::Object* FillParams() override { return &fillParams; }
    CSelectParams& SelectParams() override { return selectParams; }
    void SetTextColour(fw::ColorRef c) override { textColour = c; }
    void SetBrushColour(fw::ColorRef c) override { brushColour = c; }
    void SetFillColours(fw::ColorRef f, fw::ColorRef b) override
    {
        fillFore = f;
        fillBack = b;
    }
    CLdBarDocument* ActiveDocument() override { return document; }
    void InvalidateActiveView() override { ++viewInvalidations; }
    void CommitText(CLdBarDocument&) override { ++textCommits; }
    void AttachSelector(const QnRgn& selection) override { selector = selection; }
    QnRgn SelectorSelection() override { return selector; }
    void SetSelectorSelection(const QnRgn& selection) override { selector = selection; }
    // Clearing scanner makes acquiring unavailable, which disables the Copier entry.
    bool AcquireUnavailable() override { return !scanner; }
    // Command ids are kept in the order they are sent.
    void SendCommand(uint32_t id) override { commands.push_back(id); }

    int mode = 0;
    bool animation = false;
    bool scanner = true;
    fw::ColorRef foreground = 0xFFFFFF, background = 0;
    fw::ColorRef textColour = 1, brushColour = 1, fillFore = 1, fillBack = 1;
    CTextParams textParams;
    CBrushParams brushParams;
    CFillParams fillParams;
    CSelectParams selectParams;
    // Null means no active document. Tests point it at a local FakeDocument, which must outlive
    // that use.
    FakeDocument* document = nullptr;
    // AttachSelector, SelectorSelection and SetSelectorSelection all share this single region.
    QnRgn selector;
    int viewInvalidations = 0;
    int textCommits = 0;
    std::vector<uint32_t> commands;

private:
    const CLdRegistry& registry_;
    CLdBarManager& manager_;
};

// Records what the logic does to its widget. Option panels are the tools'
// own, made on a widget never shown.
class FakeView : public CLdBarView {
public:
    // ClientSize keeps returning this value whatever OnSize is later given.
    explicit FakeView(QSize client) : client_(client) {}

    struct TaskButton {
        std::string title;
        QRect rect;
    };

    bool HasWindow() const override { return true; }
    QSize ClientSize() const override { return client_; }
    bool ControlsCreated() const override { return created_; }
    void CreateControls() override { created_ = true; }
    void ShowControl(uint32_t id, bool show) override { shown_[id] = show; }
    // An id that was never passed to ShowControl counts as hidden.
    bool IsControlShown(uint32_t id) const override
    {
        const auto it = shown_.find(id);
        return it != shown_.end() && it->second;
    }
    void MoveControl(uint32_t id, const QRect& r) override { rects_[id] = r; }
    QRect ControlRect(uint32_t id) const override
    {
        const auto it = rects_.find(id);
        // An unplaced control reports a 1×1 rect at the origin rather than an empty one.
        return it == rects_.end() ? QRect(0, 0, 1, 1) : it->second;
    }
    void RepaintControl(uint32_t) override {}
    void AddTaskButton(const CLdLoadable& entry, uint32_t id, const QRect& r) override
    {
        // Keyed by id, so adding a button with an existing id replaces the old one.
        buttons[id] = {entry.GetTitle(), r};
    }
    void EnableTaskButton(uint32_t, bool) override {}
    void DeleteTaskButtons() override { buttons.clear(); }
    std::optional<QRect> CreateOptionsPanel(CLdTool& tool, const QPoint& at, bool vertical, int flag) override
    {
        // The point is copied because the tool receives a pointer to it.
        QPoint place = at;
        // Any earlier panel is released before the new one is stored; the result is nullopt when
        // the tool makes none.
        panel.reset(tool.CreateOptionsPanel(&panelParent_, &place, vertical, flag));
        if (!panel)
            return std::nullopt;
        return panel->geometry();
    }
    void DestroyOptionsPanel() override { panel.reset(); }
    // A null entry clears the comment.
    void ShowComment(CLdLoadable* entry) override { comment = entry ? entry->GetComment() : std::string(); }
    void MoveContents(const QPoint& delta, const QPoint&) override
    {
        moves.push_back(delta);
        // Buttons move with the contents. In the 300-wide slide, one -300 move followed by thirty
        // +10 moves brings them back to where they were placed.
        for (auto& [id, button] : buttons)
            button.rect.translate(delta);
    }
    // A full slide ends twice, once for the way out and once for the way in.
    void EndSlide(bool) override { ++slidesEnded; }
    void BeginSlideOut() override { leaving = true; }
    void MoveSlideOut(const QPoint& delta) override { leavingMoves.push_back(delta); }
    void EndSlideOut() override { leaving = false; }
    void RepaintStage() override {}
    void MessageBox(const std::string& text) override { messages.push_back(text); }
    void PlayWave(uint32_t id) override { waves.push_back(id); }

    // Titles of the task buttons in id order.
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (const auto& [id, button] : buttons)
            titles.push_back(button.title);
        return titles;
    }

    // An ordered map, so begin() is the lowest task id and Titles follows id order.
    std::map<uint32_t, TaskButton> buttons;
    std::unique_ptr<QWidget> panel;
    std::string comment;
    std::vector<QPoint> moves;
    int slidesEnded = 0;
    // The picture of what slides out, while there is one, and its moves.
    bool leaving = false;
    std::vector<QPoint> leavingMoves;
    std::vector<std::string> messages;
    std::vector<uint32_t> waves;

private:
    QSize client_;
    bool created_ = false;
    std::map<uint32_t, bool> shown_;
    std::map<uint32_t, QRect> rects_;
    // Parent for the tools' option panels; it is never shown.
    QWidget panelParent_;
};
