// The album's commands, run on the view's document with the album's
// dialogs around them.
#include <QApplication>
#include <QStringList>
#include <filesystem>

#include "album/app/AlbumDialogQuestions.h"
#include "album/app/AlbumIds.h"
#include "album/app/AlbumProgress.h"
#include "album/app/AlbumInfoDlg.h"
#include "album/app/AlbumSlideShowRun.h"
#include "album/app/AlbumStatusText.h"
#include "album/app/AlbumUnreadableFiles.h"
#include "album/app/OvalbumApp.h"
#include "album/app/OvalbumView.h"
#include "album/app/PictureInfoDlg.h"
#include "album/app/PictureWnd.h"
#include "album/app/SearchDlg.h"
#include "album/app/SlideShowDlg.h"
#include "album/doc/AlbumDib.h"
#include "album/doc/AlbumFileCheck.h"
#include "album/doc/AlbumRcStr.h"
#include "album/doc/AlbumReadWA.h"
#include "album/doc/OvalbumDoc.h"
#include "drawctx/zvwa/WA.h"
#include "framework/App.h"
#include "framework/Clipboard.h"
#include "framework/CmdUI.h"
#include "framework/FileDialog.h"
#include "framework/LocalPath.h"
#include "framework/MessageBox.h"
#include "framework/MessageMap.h"
#include "framework/ProfileStore.h"

namespace {

// The picture of a record read with the hourglass showing; one reference
// for the caller, null when the file does not read. heldMore, when given,
// names what the file holds that the picture does not keep. The path is the
// read's own: work that comes in while it waits may take the record.
WA* ReadWithHourglass(std::string path, std::string* heldMore = nullptr)
{
    // The progress object exists only for the length of the read and is passed to it so the read
    // can report through it.
    AlbumProgress progress;
    return ReadAlbumPicture(path, &progress, heldMore);
}

// The lines of a text of the string table.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    // Empty lines are dropped, so blank lines or a trailing newline in the string-table text add
    // no filter entries.
    for (const QString& line : QString::fromStdString(text).split('\n', Qt::SkipEmptyParts))
        lines.push_back(line.toStdString());
    return lines;
}

// The profile section where Add New Items remembers the last folder and the last file type.
constexpr const char* kFilesSection = "FILES";

} // namespace

const fw::MessageMap* COvalbumView::GetMessageMap() const
{
    // The map is built once, on first use, and falls back to the view's base map. Every command
    // that acts on the selection shares one update handler, and so does every command that needs
    // at least one record. The four sort commands form one id range handled by OnSort.
    static const fw::MessageMap map =
        fw::MessageMap(fw::View::GetMessageMap())
            .OnCommand(ID_ADD_ITEMS, &COvalbumView::OnAddItems)
            .OnCommand(ID_DELETE_ITEM, &COvalbumView::OnDeleteItem)
            .OnCommand(ID_ITEM_INFO, &COvalbumView::OnItemInfo)
            .OnCommand(ID_OPEN_TO_EDIT, &COvalbumView::OnOpenToEdit)
            .OnCommand(ID_SLIDE_OPTIONS, &COvalbumView::OnSlideOptions)
            .OnCommand(ID_SLIDE_SHOW, &COvalbumView::OnSlideShow)
            .OnCommand(ID_VIEW_PICTURE, &COvalbumView::OnViewPicture)
            .OnCommand(ID_ALBUM_UNDO, &COvalbumView::OnUndo)
            .OnCommand(ID_ALBUM_CUT, &COvalbumView::OnCut)
            .OnCommand(ID_ALBUM_COPY, &COvalbumView::OnCopy)
            .OnCommand(ID_ALBUM_PASTE, &COvalbumView::OnPaste)
            .OnCommand(ID_ALBUM_INFO, &COvalbumView::OnAlbumInfo)
            .OnCommand(ID_GO_TO_SELECTED, &COvalbumView::OnGoToSelected)
            .OnCommand(ID_VIEW_FOUND, &COvalbumView::OnViewFound)
            .OnCommand(ID_SEARCH, &COvalbumView::OnSearch)
            .OnCommandRange(ID_SORT_FILENAME, ID_SORT_MODIFICATION, &COvalbumView::OnSort)
            .OnCommand(ID_UPDATE_THUMBNAIL, &COvalbumView::OnUpdateThumbnail)
            .OnCommand(ID_SAVE_PICTURE_AS, &COvalbumView::OnSavePictureAs)
            .OnUpdate(ID_DELETE_ITEM, &COvalbumView::OnUpdateNeedsSelection)
            .OnUpdate(ID_ITEM_INFO, &COvalbumView::OnUpdateNeedsSelection)
            .OnUpdate(ID_OPEN_TO_EDIT, &COvalbumView::OnUpdateNeedsSelection)
            .OnUpdate(ID_VIEW_PICTURE, &COvalbumView::OnUpdateNeedsSelection)
            .OnUpdate(ID_ALBUM_CUT, &COvalbumView::OnUpdateNeedsSelection)
            .OnUpdate(ID_ALBUM_COPY, &COvalbumView::OnUpdateNeedsSelection)
            .OnUpdate(ID_GO_TO_SELECTED, &COvalbumView::OnUpdateNeedsSelection)
            .OnUpdate(ID_SAVE_PICTURE_AS, &COvalbumView::OnUpdateNeedsSelection)
            .OnUpdate(ID_SLIDE_SHOW, &COvalbumView::OnUpdateNeedsRecords)
            .OnUpdate(ID_SEARCH, &COvalbumView::OnUpdateNeedsRecords)
            .OnUpdateRange(ID_SORT_FILENAME, ID_SORT_MODIFICATION, &COvalbumView::OnUpdateNeedsRecords)
            .OnUpdate(ID_ALBUM_UNDO, &COvalbumView::OnUpdateUndo)
            .OnUpdate(ID_ALBUM_PASTE, &COvalbumView::OnUpdatePaste)
            .OnUpdate(ID_VIEW_FOUND, &COvalbumView::OnUpdateViewFound)
            .OnUpdate(ID_UPDATE_THUMBNAIL, &COvalbumView::OnUpdateUpdateThumbnail);
    return &map;
}

void COvalbumView::OnAddItems()
{
    COvalbumDoc* doc = GetDocument();
    fw::App* app = fw::App::Get();
    if (!doc || !app)
        return;
    fw::ProfileStore& profile = app->GetProfile();
    fw::FileDialogRequest request;
    request.title = "Add New Items";
    request.multiple = true;
    request.filters = Lines(OvAlbumRcStr()(IDS_PICTURE_FILTER));
    // The type last chosen; one the list no longer has falls back to the first.
    const int32_t lastType = profile.GetInt(kFilesSection, "DEFAULTTYPE", 0);
    // A stored index outside the list falls back to 0; for example, a saved 5 with four filters
    // gives 0.
    request.filterIndex = lastType >= 0 && size_t(lastType) < request.filters.size() ? lastType : 0;
    const std::string folder = profile.GetString(kFilesSection, "DEFAULTDIR", "");
    if (!folder.empty())
        request.fileName = folder + "/";
    request.owner = this;
    const auto chosen = fw::ChooseFile(request);
    if (!chosen)
        return;
    const std::vector<std::string>& paths = chosen->paths;
    // The wait cursor stays up while the document adds the files. The status line shows the count
    // of thumbnails being made, and the add stops once the progress reports that it has ended.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AlbumProgress progress;
    std::vector<std::string> unreadable;
    doc->AddPictureFiles(
        paths, [&](int32_t n) { SetStatusText(AlbumStatusText(IDS_CREATING_THUMBNAIL, n)); }, &progress,
        &unreadable, [&progress] { return progress.Ended(); });
    QApplication::restoreOverrideCursor();
    // The folder of the last chosen file is stored as an absolute path, so the next Add starts
    // there.
    if (!paths.empty())
        profile.WriteString(kFilesSection, "DEFAULTDIR",
                            std::filesystem::path(fw::AbsolutePath(paths.back())).parent_path());
    // The chosen filter is remembered even when no file could be added.
    profile.WriteInt(kFilesSection, "DEFAULTTYPE", chosen->filterIndex);
    SetStatusText({});
    // All files that could not be added are named together in one message.
    TellUnreadableFiles(IDS_CANT_ADD_FILES, unreadable);
}

void COvalbumView::OnDeleteItem()
{
    if (COvalbumDoc* doc = GetDocument())
        doc->DeleteSelection();
}

void COvalbumView::OnItemInfo()
{
    COvalbumDoc* doc = GetDocument();
    COvalbumRec* record = doc ? doc->GetSelection() : nullptr;
    if (!record)
        return;
    CPictureInfoDlg dialog(*doc, *record, this);
    // The record's texts change only when the dialog ends with OK.
    if (dialog.DoModal() == fw::IDOK)
        doc->SetRecordTexts(*record, dialog.alias, dialog.group, dialog.subgroup, dialog.comments);
}

void COvalbumView::OnOpenToEdit()
{
    const COvalbumDoc* doc = GetDocument();
    const COvalbumRec* record = doc ? doc->GetSelection() : nullptr;
    if (COvalbumApp* app = COvalbumApp::Get(); app && record)
        app->OpenPictureToEdit(record->path);
}

void COvalbumView::OnSlideOptions()
{
    COvalbumDoc* doc = GetDocument();
    if (!doc)
        return;
    CSlideShowDlg dialog(this);
    // The document keeps the delay in milliseconds and the dialog shows whole seconds. A delay of
    // 2500 shows as 2 and is saved back as 2000; a negative delay shows as 0.
    dialog.delay = uint32_t(std::max(0, doc->slideShowDelay / 1000));
    if (dialog.DoModal() == fw::IDOK)
        doc->slideShowDelay = int32_t(dialog.delay) * 1000;
}

void COvalbumView::OnSlideShow()
{
    if (const COvalbumDoc* doc = GetDocument())
        RunAlbumSlideShow(*doc);
}

void COvalbumView::OnViewPicture()
{
    const COvalbumDoc* doc = GetDocument();
    const COvalbumRec* record = doc ? doc->GetSelection() : nullptr;
    if (!record)
        return;
    // A file that does not read opens no window.
    if (WA* picture = ReadWithHourglass(record->path)) {
        auto* window = new CPictureWnd();
        window->ShowPicture(picture);
        WARelease(picture);
    }
}

void COvalbumView::OnUndo()
{
    if (COvalbumDoc* doc = GetDocument())
        doc->Undo();
}

void COvalbumView::OnCopy()
{
    const COvalbumDoc* doc = GetDocument();
    const COvalbumRec* record = doc ? doc->GetSelection() : nullptr;
    if (!record)
        return;
    WA* picture = ReadWithHourglass(record->path);
    if (!picture)
        return;
    // The packed DIB is made while the picture is still held; the read's reference is released
    // before the clipboard is set.
    const std::vector<uint8_t> dib = PackedDibOf(*picture);
    WARelease(picture);
    fw::Clipboard::SetDib(dib);
}

void COvalbumView::OnCut()
{
    COvalbumDoc* doc = GetDocument();
    const COvalbumRec* record = doc ? doc->GetSelection() : nullptr;
    if (!record)
        return;
    // A picture that cannot be copied keeps its record.
    WA* picture = ReadWithHourglass(record->path);
    if (!picture)
        return;
    const bool copied = fw::Clipboard::SetDib(PackedDibOf(*picture));
    WARelease(picture);
    // Work that came in during the read may have taken the record (and
    // selected another).
    if (copied && doc->GetSelection() == record)
        doc->DeleteSelection();
}

void COvalbumView::OnPaste()
{
    // Only a DIB on the clipboard is pasted. StorePicture runs with scanning at 0, so the user is
    // asked where to save the picture before it joins the album.
    const auto dib = fw::Clipboard::GetDib();
    COvalbumApp* app = COvalbumApp::Get();
    if (!dib || !app)
        return;
    if (WA* picture = WorkAreaFromDib(*dib)) {
        app->StorePicture(*picture);
        WARelease(picture);
    }
}

void COvalbumView::OnAlbumInfo()
{
    COvalbumDoc* doc = GetDocument();
    if (!doc)
        return;
    CAlbumInfoDlg dialog(*doc, this);
    if (dialog.DoModal() == fw::IDOK)
        doc->SetAlbumTexts(dialog.comments, dialog.groupCaption, dialog.subgroupCaption);
}

void COvalbumView::OnGoToSelected()
{
    COvalbumDoc* doc = GetDocument();
    if (!doc)
        return;
    // Every album view of the document turns to the selection, not only the view that ran the
    // command.
    for (fw::View* view : doc->GetViews())
        if (auto* album = dynamic_cast<COvalbumView*>(view))
            album->BringIntoSight(doc->GetSelection());
}

void COvalbumView::OnViewFound()
{
    if (COvalbumDoc* doc = GetDocument()) {
        // Toggles between 0 and 1, then every view is updated so the filter shows at once.
        doc->viewOnlyFound = doc->viewOnlyFound ? 0 : 1;
        doc->UpdateAllViews(nullptr);
    }
}

void COvalbumView::OnSearch()
{
    COvalbumDoc* doc = GetDocument();
    if (!doc)
        return;
    CSearchDlg dialog(*doc, this);
    if (dialog.DoModal() == fw::IDOK)
        doc->SetSearch(dialog.search);
}

void COvalbumView::OnSort(uint32_t id)
{
    // The entries follow the ids from ID_SORT_FILENAME to ID_SORT_MODIFICATION, which are taken as
    // consecutive. ID_SORT_FILENAME + 2 picks Creation, and the range check keeps the index within
    // 0 to 3.
    static constexpr AlbumSortKey kKeys[] = {AlbumSortKey::FileName, AlbumSortKey::Alias, AlbumSortKey::Creation,
                                             AlbumSortKey::Modification};
    if (COvalbumDoc* doc = GetDocument(); doc && id >= ID_SORT_FILENAME && id <= ID_SORT_MODIFICATION)
        doc->SortRecords(kKeys[id - ID_SORT_FILENAME]);
}

void COvalbumView::OnUpdateThumbnail()
{
    COvalbumDoc* doc = GetDocument();
    if (COvalbumRec* record = doc ? doc->GetSelection() : nullptr) {
        // The questions object lets the refresh ask the user through dialogs owned by this view.
        AlbumDialogQuestions questions(this);
        RefreshAlbumRecord(*doc, *record, questions);
    }
}

void COvalbumView::OnSavePictureAs()
{
    const COvalbumDoc* doc = GetDocument();
    const COvalbumRec* record = doc ? doc->GetSelection() : nullptr;
    COvalbumApp* app = COvalbumApp::Get();
    if (!record || !app)
        return;
    // The command's own copy: work that comes in while the picture reads,
    // or while the user picks the name, may take the record from the album.
    const std::string path = record->path;
    std::string heldMore;
    if (WA* picture = ReadWithHourglass(path, &heldMore)) {
        // The original path is proposed as the name. heldMore makes the save ask before writing
        // over that file with one that keeps less.
        app->SavePictureAs(*picture, path, nullptr, heldMore);
        WARelease(picture);
    }
}

void COvalbumView::OnUpdateNeedsSelection(fw::CmdUI& ui)
{
    const COvalbumDoc* doc = GetDocument();
    // Enabled only while the album has a selection.
    ui.Enable(doc && doc->GetSelection());
}

void COvalbumView::OnUpdateNeedsRecords(fw::CmdUI& ui)
{
    const COvalbumDoc* doc = GetDocument();
    // Enabled only while the album holds at least one record.
    ui.Enable(doc && !doc->GetRecords().empty());
}

void COvalbumView::OnUpdateUndo(fw::CmdUI& ui)
{
    const COvalbumDoc* doc = GetDocument();
    // Undo is offered only while the document holds a snapshot to go back to.
    ui.Enable(doc && doc->HasSnapshot());
}

void COvalbumView::OnUpdatePaste(fw::CmdUI& ui)
{
    // Paste depends only on a DIB being on the clipboard, not on a selection.
    ui.Enable(fw::Clipboard::HasDib());
}

void COvalbumView::OnUpdateViewFound(fw::CmdUI& ui)
{
    const COvalbumDoc* doc = GetDocument();
    // Checked while the view shows only the found records.
    ui.SetCheck(doc && doc->viewOnlyFound ? 1 : 0);
}

void COvalbumView::OnUpdateUpdateThumbnail(fw::CmdUI& ui)
{
    const COvalbumDoc* doc = GetDocument();
    const COvalbumRec* record = doc ? doc->GetSelection() : nullptr;
    // Offered only for a selected record whose file state is anything other than unchanged.
    ui.Enable(record && record->GetFileState() != COvalbumRec::fileUnchanged);
}
