// The album view's mouse: selecting, turning pages through the panes,
// dragging records as files, taking dropped files, the context menus.
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <filesystem>

#include "album/app/AlbumIds.h"
#include "album/app/AlbumProgress.h"
#include "album/app/AlbumStatusText.h"
#include "album/app/AlbumUnreadableFiles.h"
#include "album/app/OvalbumApp.h"
#include "album/app/OvalbumView.h"
#include "album/app/book/PageIndexPane.h"
#include "album/app/book/PagePane.h"
#include "album/app/book/RootPane.h"
#include "album/doc/AlbumRcStr.h"
#include "album/doc/OvalbumDoc.h"
#include "framework/CommandIds.h"
#include "framework/CommandRun.h"
#include "framework/ControlId.h"
#include "framework/EventGuard.h"
#include "framework/FrameWnd.h"
#include "framework/LocalPath.h"
#include "platform/NoCase.h"

namespace {

// Each runner is held in a function-local static shared by all views. An empty runner means the
// real desktop drag or menu is used.
COvalbumView::DragRunner& DragRunnerSlot()
{
    static COvalbumView::DragRunner runner;
    return runner;
}

COvalbumView::MenuRunner& MenuRunnerSlot()
{
    static COvalbumView::MenuRunner runner;
    return runner;
}

bool IsAlbumFile(const std::string& path)
{
    // Only a path whose extension is .OVA, compared without regard to case, counts as an album.
    return platform::EqualsNoCase(std::filesystem::path(path).extension().native(), ".OVA");
}

} // namespace

COvalbumView::DragRunner COvalbumView::SetDragRunner(DragRunner runner)
{
    // The new runner goes in and the previous one comes back, so a test can put the old one back
    // when it is done.
    std::swap(DragRunnerSlot(), runner);
    return runner;
}

COvalbumView::MenuRunner COvalbumView::SetMenuRunner(MenuRunner runner)
{
    std::swap(MenuRunnerSlot(), runner);
    return runner;
}

void COvalbumView::mousePressEvent(QMouseEvent* event)
{
    fw::GuardedCall([&] {
        const QPoint at = event->position().toPoint();
        COvalbumRec* record = RecordAt(at);
        // A right click selects the record under the mouse, if any, and shows its menu. A click
        // beside the records shows the album's menu with no change of selection.
        if (event->button() == Qt::RightButton) {
            if (record)
                SelectRecord(record);
            const std::unique_ptr<QMenu> menu = MakeContextMenu(record);
            const QPoint screen = viewport()->mapToGlobal(at);
            if (MenuRunnerSlot()) {
                MenuRunnerSlot()(*menu, screen);
            } else {
                // The menu's loop runs in the middle of this command.
                const fw::CommandRun run([&menu] { menu->close(); });
                menu->exec(screen);
            }
            return;
        }
        if (event->button() != Qt::LeftButton)
            return;
        // A left click beside the records goes to the panes, and only the rectangle they return is
        // repainted.
        if (record) {
            // The drag starts once the mouse moves (a double-click must not
            // become one).
            dragPoint_ = at;
            dragged_ = record;
            SelectRecord(record);
            return;
        }
        if (root_)
            if (const QRect r = root_->Click(at); !r.isEmpty())
                viewport()->update(r);
    });
}

void COvalbumView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // A drag starts only with a record pressed, no pane holding the mouse, the left button down,
    // and a move of at least the start distance. With a distance of 10, a move 6 right and 5 down
    // (Manhattan length 11) starts it.
    if (dragged_ && !capturePane_ && (event->buttons() & Qt::LeftButton) &&
        (at - dragPoint_).manhattanLength() >= QApplication::startDragDistance()) {
        dragPoint_ = at;
        fw::GuardedCall([&] { StartDrag(dragged_); });
        return;
    }
    // While a pane holds the mouse, each move goes to that pane, and only the area it returns is
    // repainted.
    if (capturePane_)
        fw::GuardedCall([&] {
            if (const QRect r = capturePane_->MouseMove(at); !r.isEmpty())
                viewport()->update(r);
        });
}

void COvalbumView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    fw::GuardedCall([&] {
        if (capturePane_) {
            // The pane gets the release before the capture is cleared. A release with no capture
            // ends any pending drag of a record.
            CAlbumPane* pane = capturePane_;
            pane->ButtonUp(at);
            capturePane_ = nullptr;
        } else {
            dragged_ = nullptr;
        }
    });
}

void COvalbumView::mouseDoubleClickEvent(QMouseEvent* event)
{
    fw::GuardedCall([&] {
        // A double-click on a record sends its file to the editor; a double-click beside the
        // records does nothing.
        if (const COvalbumRec* record = RecordAt(event->position().toPoint()))
            if (COvalbumApp* app = COvalbumApp::Get())
                app->EditPicture(record->path);
    });
}

void COvalbumView::StartDrag(COvalbumRec* record)
{
    auto* data = new QMimeData;
    data->setUrls({fw::UrlOfPath(record->path)});
    // The flag is reset here and set again by DropInside or dragMoveEvent when the drop lands in
    // this view.
    dragInside_ = false;
    Qt::DropAction action;
    if (DragRunnerSlot()) {
        // A test runner answers with the action, and the data is deleted here. In the real drag,
        // the QDrag takes over the mime data.
        action = DragRunnerSlot()(data);
        delete data;
    } else {
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        // The drag's loop runs in the middle of this command.
        const fw::CommandRun run([] { QDrag::cancel(); });
        action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    }
    // Moved out of the album: the record goes (the file itself stays where
    // the target put it), and the next one becomes the selection.
    COvalbumDoc* doc = GetDocument();
    // Only a move that ended outside this view removes the record, and only if the record is still
    // in the album. The index is looked up again because the drag's loop may have changed the
    // document. The record after it becomes the selection, or none when it was last.
    if (action == Qt::MoveAction && !dragInside_ && doc && doc->IndexOf(record) >= 0) {
        const int32_t at = doc->IndexOf(record);
        const auto& records = doc->GetRecords();
        doc->Select(size_t(at) + 1 < records.size() ? records[size_t(at) + 1].get() : nullptr);
        doc->RemoveRecords({record});
    }
    dragged_ = nullptr;
    dragInside_ = false;
}

std::vector<std::string> COvalbumView::DroppedFiles(const QMimeData& data)
{
    std::vector<std::string> paths;
    // URLs that give no local path are skipped.
    for (const QUrl& url : data.urls())
        if (std::string path = fw::PathOfUrl(url); !path.empty())
            paths.push_back(std::move(path));
    return paths;
}

Qt::DropAction COvalbumView::DragAction(QPoint at, bool inside, Qt::KeyboardModifiers keys) const
{
    // For drags from outside, Shift asks for a move; otherwise the files are copied.
    if (!inside)
        return keys & Qt::ShiftModifier ? Qt::MoveAction : Qt::CopyAction;
    // An inside drag with no record being dragged is treated as a move.
    if (!dragged_)
        return Qt::MoveAction;
    if (const COvalbumRec* over = RecordAt(at)) {
        const COvalbumDoc* doc = GetDocument();
        const int32_t from = doc ? doc->IndexOf(dragged_) : -1;
        const int32_t to = doc ? doc->IndexOf(over) : -1;
        // Before itself or before the one after it, the record stays put.
        return over == dragged_ || to == from + 1 ? Qt::IgnoreAction : Qt::MoveAction;
    }
    // Beside the records, a move is allowed only where the panes report a non-empty hover area;
    // elsewhere the drop is refused.
    return root_ && !root_->HoverTest(at).isEmpty() ? Qt::MoveAction : Qt::IgnoreAction;
}

void COvalbumView::dragEnterEvent(QDragEnterEvent* event)
{
    dragInside_ = false;
    // Only drags that carry local files are taken.
    if (DroppedFiles(*event->mimeData()).empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void COvalbumView::dragMoveEvent(QDragMoveEvent* event)
{
    if (DroppedFiles(*event->mimeData()).empty()) {
        event->ignore();
        return;
    }
    // A drag counts as inside when it started in the view or its viewport; StartDrag reads this
    // flag afterwards.
    const bool inside = event->source() == this || event->source() == viewport();
    dragInside_ = inside;
    const Qt::DropAction action = DragAction(event->position().toPoint(), inside, event->modifiers());
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void COvalbumView::dragLeaveEvent(QDragLeaveEvent* event)
{
    // A record dragged out of the view and let go elsewhere leaves the album
    // when moved.
    dragInside_ = false;
    event->accept();
}

void COvalbumView::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> paths = DroppedFiles(*event->mimeData());
    const bool inside = event->source() == this || event->source() == viewport();
    fw::GuardedCall([&] {
        if (inside) {
            DropInside(event->position().toPoint());
            event->setDropAction(Qt::MoveAction);
            event->accept();
            return;
        }
        // A drop from outside brings the window forward first. The action reported back is a move
        // with Shift held, else a copy.
        activateWindow();
        DropFiles(paths);
        event->setDropAction(event->modifiers() & Qt::ShiftModifier ? Qt::MoveAction : Qt::CopyAction);
        event->accept();
    });
}

bool COvalbumView::DropInside(QPoint at)
{
    // The drag ends inside: the record stays in the album whatever the
    // drop does.
    dragInside_ = true;
    COvalbumDoc* doc = GetDocument();
    if (!doc || !dragged_)
        return false;
    if (const COvalbumRec* over = RecordAt(at)) {
        const int32_t from = doc->IndexOf(dragged_);
        // Dropping a record on itself, or on the record just after it, would leave the order
        // unchanged, so nothing is moved. For example, the record at index 3 dropped on index 4
        // stays put.
        if (over == dragged_ || doc->IndexOf(over) == from + 1)
            return false;
        doc->MoveRecord(dragged_, over);
        return true;
    }
    // Away from the records, the drop is handed to the panes. A move is reported when the dragged
    // record's index or the record count changed.
    if (!root_ || root_->HoverTest(at).isEmpty())
        return false;
    const int32_t before = doc->IndexOf(dragged_);
    const auto order = doc->GetRecords().size();
    root_->ButtonUp(at);
    viewport()->update();
    return doc->IndexOf(dragged_) != before || order != doc->GetRecords().size();
}

int COvalbumView::DropFiles(const std::vector<std::string>& paths)
{
    COvalbumDoc* doc = GetDocument();
    COvalbumApp* app = COvalbumApp::Get();
    int added = 0;
    std::vector<std::string> unreadable;
    AlbumProgress progress;
    for (const std::string& path : paths) {
        // Once the user ends the progress, the remaining files are skipped.
        if (progress.Ended())
            break;
        // Album files are opened, not added, and are not counted among the pictures added.
        if (IsAlbumFile(path)) {
            if (app)
                app->OpenDocumentFile(path);
            continue;
        }
        // An album opened by an earlier path replaced this view's document.
        doc = GetDocument();
        if (!doc)
            continue;
        // The status shows the number of the picture now being added: after two pictures have been
        // added, the next one shows 3.
        SetStatusText(AlbumStatusText(IDS_CREATING_THUMBNAIL, added + 1));
        COvalbumRec* record = doc->AddPictureFile(path, true, &progress);
        if (progress.Ended())
            break;
        if (!record) {
            unreadable.push_back(path);
            continue;
        }
        ++added;
        doc->Select(record);
        BringIntoSight(record);
    }
    // The status line is cleared only when at least one picture was added.
    if (added)
        SetStatusText({});
    TellUnreadableFiles(IDS_CANT_ADD_FILES, unreadable);
    return added;
}

std::unique_ptr<QMenu> COvalbumView::MakeContextMenu(const COvalbumRec* record)
{
    auto menu = std::make_unique<QMenu>(this);
    // Each item carries its command id. Choosing it sends the command to the parent frame, so it
    // takes the frame's usual routing; without a frame, the view handles the command itself.
    const auto add = [&](uint32_t id, const char* text) {
        QAction* action = menu->addAction(text);
        fw::SetControlId(action, id);
        connect(action, &QAction::triggered, this, [this, id] {
            fw::GuardedCall([&] {
                if (fw::FrameWnd* frame = GetParentFrame())
                    frame->SendCommand(id);
                else
                    OnCmdMsg(id, fw::CmdCode::Command, nullptr);
            });
        });
    };
    if (record) {
        add(ID_ALBUM_CUT, "Cut");
        add(ID_ALBUM_COPY, "Copy");
        add(ID_ALBUM_PASTE, "Paste");
        add(ID_DELETE_ITEM, "Delete");
        // Update Thumbnail is listed only when the record's file state is anything other than
        // unchanged, matching the state in which the command is enabled.
        if (record->GetFileState() != COvalbumRec::fileUnchanged)
            add(ID_UPDATE_THUMBNAIL, "Update Thumbnail");
        add(ID_ITEM_INFO, "Picture Info...");
        add(ID_OPEN_TO_EDIT, "Open Picture to Edit");
        add(ID_VIEW_PICTURE, "View Picture");
        add(ID_SAVE_PICTURE_AS, "Save Picture As...");
    } else {
        add(ID_ALBUM_UNDO, "Undo");
        add(ID_SEARCH, "&Search...");
        add(ID_SORT_FILENAME, "Sort by file name");
        add(ID_SORT_ALIAS, "Sort by alias");
        add(ID_SORT_CREATION, "Sort by date of creation");
        add(ID_SORT_MODIFICATION, "Sort by date of last modification");
        add(ID_ADD_ITEMS, "Add new items...");
        add(ID_ALBUM_INFO, "Album Info...");
    }
    return menu;
}
