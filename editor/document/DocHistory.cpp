// The document's walk through its undo and redo histories, the Undo, Redo
// and Image History commands.
#include <cstdio>

#include "editor/document/DocErrors.h"
#include "editor/document/DocStrings.h"
#include "editor/document/DocumentHost.h"
#include "editor/document/Lodo40Doc.h"
#include "editor/progress/EvalControl.h"
#include "editor/dialogs/HistoryDlg.h"
#include "framework/CmdUI.h"
#include "framework/MessageBox.h"

// Both histories are capped at the host's current undo depth. Results that nothing refers to any
// more are then freed.
void CLodo40Doc::TrimUndoLists()
{
    const int32_t depth = LdDocumentHost().UndoDepth();
    m_undo.SetLimit(depth);
    m_redo.SetLimit(depth);
    FreeForgottenResults();
}

// A positive n undoes n steps and a negative n redoes -n steps. A count of zero, or one larger
// than the history it draws from, does nothing.
void CLodo40Doc::StepHistory(int n)
{
    const size_t k = size_t(n < 0 ? -int64_t(n) : int64_t(n));
    UndoHistory& from = n > 0 ? m_undo : m_redo;
    UndoHistory& to = n > 0 ? m_redo : m_undo;
    if (k < 1 || k > from.Size())
        return;
    // Undoing more steps than m_undo holds reducts for asks the user first. For example, with 5
    // records and 3 reducts, undoing 4 steps shows the question.
    if (n > 0 && k > m_undo.Reducts().size()
        && fw::MessageBox(DocString(IDS_FAST_UNDO_EXHAUSTED), fw::MB_YESNO | fw::MB_ICONQUESTION) != fw::IDYES)
        return;

    // The target is the k-th record from the end; with Size 5 and k 2 it is at index 3.
    const UndoRecord target = from.Records()[from.Size() - k];
    State current = CurrentState();

    // The views repaint what the crossed steps changed.
    QnRect changed{};
    bool whole = false;
    for (size_t i = 0; i < k; ++i) {
        const UndoRecord& r = from.Records()[from.Size() - 1 - i];
        if (r.whole) {
            whole = true;
            break;
        }
        changed = QnExtendBox(changed, r.rect);
    }
    SetPictureFromExpression(target.expr, whole ? nullptr : &changed, &target.selection, target.label, true,
                             &theModalEvalControl);
    m_source = target.source;
    // An undo lowers the count of steps since the save and a redo raises it.
    m_stepsSinceSave -= n;
    UpdateModified();

    // Each crossed record moves to the other history and takes with it the state it was entered
    // from. Only the first record pushed keeps a reduct, because later states get nullptr.
    for (size_t i = 0; i < k; ++i) {
        UndoRecord crossed = from.PopLast();
        to.Push(UndoRecord{current.expr, crossed.rect, crossed.whole, current.source, current.selection,
                           current.label},
                current.reduct);
        current = State{crossed.expr, nullptr, crossed.source, crossed.label, crossed.selection};
    }
    FreeForgottenResults();
}

void CLodo40Doc::OnEditUndo()
{
    LdRunCommand([this] { StepHistory(1); });
}

void CLodo40Doc::OnEditRedo()
{
    LdRunCommand([this] { StepHistory(-1); });
}

void CLodo40Doc::OnUpdateEditUndo(fw::CmdUI& ui)
{
    ui.Enable(!m_undo.Empty());
}

void CLodo40Doc::OnUpdateEditRedo(fw::CmdUI& ui)
{
    ui.Enable(!m_redo.Empty());
}

// The number is right-aligned in three columns; for example, 7 and "Paint" give "  7.  Paint".
std::string CLodo40Doc::HistoryLine(int number, const std::string& label)
{
    char head[32];
    std::snprintf(head, sizeof head, "%3d.  ", number);
    return head + label;
}

std::vector<std::string> CLodo40Doc::HistoryLines() const
{
    std::vector<std::string> lines;
    int number = 1;
    for (const UndoRecord& r : m_undo.Records())
        lines.push_back(HistoryLine(number++, r.label));
    // The current state's line number equals the undo size plus one, which is why the dialog
    // preselects index n.
    lines.push_back(HistoryLine(number++, m_label + " " + DocString(IDS_CURRENT)));
    for (auto r = m_redo.Records().rbegin(); r != m_redo.Records().rend(); ++r)
        lines.push_back(HistoryLine(number++, r->label));
    return lines;
}

void CLodo40Doc::OnEditImageHistory()
{
    LdRunCommand([this] {
        const int n = int(m_undo.Size());
        HistoryDlg dialog(LdDocumentHost().MainWidget());
        dialog.entries = HistoryLines();
        dialog.selectedEntry = n;
        // The dialog's index is 0-based with the current state at n. For example, with n 4,
        // choosing 1 undoes 3 steps and choosing 6 redoes 2.
        if (dialog.DoModal() == fw::IDOK && dialog.selectedEntry >= 0 && dialog.selectedEntry != n)
            StepHistory(n - dialog.selectedEntry);
    });
}
