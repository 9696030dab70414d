/*
 * Builds the album's main window and handles its scanner commands. The constructor fills the menu
 * bar and toolbar with command ids, cuts the toolbar's pictures from the program's own bitmap
 * resource, and adds a one-pane status bar. The message map adds scanner handlers on top of the
 * framework frame's map. Acquire, select source and the two transfer methods go to the
 * application's scanner, and their update handlers enable them only while a scanner exists and is
 * idle. The member transferMethod picks the transfer: 0 checks Thru-memory, and 1 checks Native
 * and makes Acquire use it. Scanned pictures come back through OnScannedPicture.
 */
#include "album/app/MainFrm.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <vector>
#include <iterator>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "album/app/AlbumIds.h"
#include "album/app/AlbumScanner.h"
#include "album/app/FrameSizeLimits.h"
#include "album/app/OvalbumApp.h"
#include "drawctx/zvwa/WA.h"
#include "framework/CmdUI.h"
#include "framework/CommandIds.h"
#include "framework/ControlId.h"
#include "framework/DibImage.h"
#include "framework/EventGuard.h"
#include "framework/MessageMap.h"
#include "framework/StatusBar.h"
#include "platform/OwnResources.h"

// Lets the application's document template create this frame from its runtime class, as
// InitInstance names it there.
FW_IMPLEMENT_DYNCREATE(CMainFrame, fw::FrameWnd)

namespace {

// A scanner is there only once the application has one (not in every test).
AlbumScanner* Scanner()
{
    // COvalbumApp::Get answers null when the running application is not a COvalbumApp, so every
    // scanner handler here checks the result.
    COvalbumApp* app = COvalbumApp::Get();
    return app ? &app->GetScanner() : nullptr;
}

constexpr int kToolButtonWidth = 24;
constexpr int kToolButtonHeight = 22;
constexpr QRgb kToolBarClear = 0xFFC0C0C0;  // RGB(192, 192, 192) shows the bar through

// The buttons' pictures, cut from the strip in the program's resources.
std::vector<QIcon> ToolBarIcons()
{
    // An empty list is answered when the bitmap is missing or does not decode; the constructor
    // then gives each button its text alone.
    std::vector<QIcon> icons;
    // The table owns the bytes the bitmap is found in.
    const platform::ResourceTable resources = platform::OwnResources();
    const auto dib = resources.Find(platform::ResourceType::Bitmap, IDB_TOOLBAR);
    if (!dib)
        return icons;
    const auto strip = fw::DibToImage(*dib);
    if (!strip)
        return icons;
    // In ARGB32 each pixel is a 32-bit QRgb with alpha, so rows can be walked as QRgb and the
    // clear colour made transparent in place.
    QImage image = strip->convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] == kToolBarClear)
                row[x] = qRgba(0, 0, 0, 0);
    }
    // Icons are cut left to right, one per full button width; a leftover narrower than a button is
    // dropped, so a strip 290 wide gives 12 icons (x from 0 to 264) and one 287 wide gives 11.
    for (int x = 0; x + kToolButtonWidth <= image.width(); x += kToolButtonWidth)
        icons.emplace_back(QPixmap::fromImage(image.copy(x, 0, kToolButtonWidth, kToolButtonHeight)));
    return icons;
}

}  // namespace

CMainFrame::CMainFrame()
{
    QMenu* file = menuBar()->addMenu("&File");
    AddCommand(file, fw::ID_FILE_NEW, "&New\tCtrl+N", QKeySequence::New);
    AddCommand(file, fw::ID_FILE_OPEN, "&Open...\tCtrl+O", QKeySequence::Open);
    AddCommand(file, fw::ID_FILE_SAVE, "&Save\tCtrl+S", QKeySequence::Save);
    AddCommand(file, fw::ID_FILE_SAVE_AS, "Save &As...");
    file->addSeparator();
    AddCommand(file, ID_ACQUIRE, "Ac&quire Picture...");
    AddCommand(file, ID_SELECT_SOURCE, "S&elect TWAIN Source...");
    QMenu* transfer = file->addMenu("&Transfer");
    // Both transfer entries are checkable; their marks come from OnUpdateThruMemory and
    // OnUpdateNative, which check the one that transferMethod names.
    AddCommand(transfer, ID_THRU_MEMORY, "Thru-&memory")->setCheckable(true);
    AddCommand(transfer, ID_NATIVE, "&Native")->setCheckable(true);
    WatchMenu(transfer);
    file->addSeparator();
    AddCommand(file, fw::ID_FILE_MRU_FILE1, "Recent File");
    file->addSeparator();
    AddCommand(file, fw::ID_APP_EXIT, "E&xit");
    QMenu* edit = menuBar()->addMenu("&Edit");
    AddCommand(edit, ID_ALBUM_UNDO, "&Undo\tCtrl+Z", QKeySequence::Undo);
    edit->addSeparator();
    AddCommand(edit, ID_ALBUM_CUT, "Cu&t\tCtrl+X", QKeySequence::Cut);
    AddCommand(edit, ID_ALBUM_COPY, "&Copy\tCtrl+C", QKeySequence::Copy);
    AddCommand(edit, ID_ALBUM_PASTE, "&Paste\tCtrl+V", QKeySequence::Paste);
    edit->addSeparator();
    AddCommand(edit, ID_ADD_ITEMS, "&Add New Items...\t+", QKeySequence(Qt::Key_Plus));
    AddCommand(edit, ID_DELETE_ITEM, "&Delete\tDel", QKeySequence::Delete);
    AddCommand(edit, ID_ITEM_INFO, "&Info...\tEnter", QKeySequence(Qt::Key_Return));
    AddCommand(edit, ID_OPEN_TO_EDIT, "&Open Picture to Edit");
    AddCommand(edit, ID_UPDATE_THUMBNAIL, "Update T&humbnail");
    AddCommand(edit, ID_SAVE_PICTURE_AS, "&Save Picture As...");
    edit->addSeparator();
    AddCommand(edit, ID_ALBUM_INFO, "Al&bum Info...");
    QMenu* view = menuBar()->addMenu("&View");
    AddCommand(view, ID_VIEW_PICTURE, "&View Picture\tF3", QKeySequence(Qt::Key_F3));
    AddCommand(view, ID_SLIDE_SHOW, "S&lide Show...");
    AddCommand(view, ID_GO_TO_SELECTED, "&Go to Selected");
    view->addSeparator();
    AddCommand(view, ID_SEARCH, "&Search...");
    AddCommand(view, ID_VIEW_FOUND, "View Only &Found")->setCheckable(true);
    QMenu* sort = view->addMenu("S&ort");
    AddCommand(sort, ID_SORT_FILENAME, "By &filename");
    AddCommand(sort, ID_SORT_ALIAS, "By &alias");
    AddCommand(sort, ID_SORT_CREATION, "By date of &creation");
    AddCommand(sort, ID_SORT_MODIFICATION, "By date of last &modification");
    WatchMenu(sort);
    QMenu* options = menuBar()->addMenu("&Options");
    AddCommand(options, ID_OPTIONS_TMPFOLDER, "&Temporary Folder...");
    AddCommand(options, ID_SLIDE_OPTIONS, "Slide &Show...");
    QMenu* help = menuBar()->addMenu("&Help");
    AddCommand(help, fw::ID_HELP_FINDER, "&Help Topics");
    help->addSeparator();
    AddCommand(help, fw::ID_APP_ABOUT, "&About Telvy Album...");
    AddCommand(help, ID_WEB_SITE, "Quendle Software Web site");

    // The toolbar's buttons, in groups; 0 is a gap. Their pictures lie side
    // by side in one strip, in this order.
    toolBar_ = new QToolBar("Standard", this);
    toolBar_->setObjectName("AlbumToolBar");
    toolBar_->setIconSize(QSize(kToolButtonWidth, kToolButtonHeight));
    // The buttons and tips arrays run in parallel index for index, gaps included, and tips hold ""
    // at each 0. A button added or moved needs its tip at the same index and its picture at the
    // same place among the non-gap entries of the strip.
    const uint32_t buttons[] = {fw::ID_FILE_NEW, fw::ID_FILE_OPEN, fw::ID_FILE_SAVE, 0,
                                ID_ALBUM_CUT, ID_ALBUM_COPY, ID_ALBUM_PASTE, 0,
                                ID_ALBUM_UNDO, 0, ID_ADD_ITEMS, ID_DELETE_ITEM, 0,
                                ID_SEARCH, ID_VIEW_FOUND, 0, fw::ID_APP_ABOUT};
    const char* const tips[] = {"New album", "Open album", "Save album", "", "Cut", "Copy", "Paste", "", "Undo", "",
                                "Add new items", "Delete", "", "Search", "View only found", "", "About"};
    const std::vector<QIcon> icons = ToolBarIcons();
    // Only real buttons advance picture: the 17 entries hold 5 gaps, so the 12 buttons take icons
    // 0 to 11, and a button past the end of icons gets a text-only action.
    size_t picture = 0;
    for (size_t i = 0; i < std::size(buttons); ++i) {
        if (buttons[i] == 0) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* action = picture < icons.size() ? toolBar_->addAction(icons[picture], tips[i])
                                                 : toolBar_->addAction(tips[i]);
        ++picture;
        fw::SetControlId(action, buttons[i]);
        action->setToolTip(tips[i]);
        action->setStatusTip(tips[i]);
        const uint32_t id = buttons[i];
        // The id is copied into the lambda because buttons is a local array that is gone after the
        // constructor; each trigger sends that command through the frame's routing inside
        // fw::GuardedCall.
        connect(action, &QAction::triggered, this, [this, id] { fw::GuardedCall([&] { SendCommand(id); }); });
    }
    // The bar is registered under ID_TOOLBAR, which is also its show/hide command, and docks at
    // the top.
    AddControlBar(toolBar_, ID_TOOLBAR, Qt::TopDockWidgetArea);

    auto* status = new fw::StatusBar(this);
    // A single separator indicator leaves the status bar with the message pane alone.
    status->SetIndicators({fw::ID_SEPARATOR});
    SetStatusBar(status);
    // Dragging a border stops at the smallest size the view lays out in.
    setMinimumSize(kAlbumFrameMinWidth, kAlbumFrameMinHeight);
    // This is the opening size; the minimum set just above still bounds later resizing.
    resize(640, 480);
}

void CMainFrame::SetStatusText(const std::string& text)
{
    // Calling repaint paints at once instead of queuing an update, so the text shows even while a
    // long command keeps the event loop from running; the status bar may be absent, hence the
    // check.
    SetMessageText(text);
    if (GetStatusBar())
        GetStatusBar()->repaint();
}

const fw::MessageMap* CMainFrame::GetMessageMap() const
{
    // The map is built once, on the first call, on top of the base frame's map; Acquire and Select
    // Source share one update handler.
    static const fw::MessageMap map = fw::MessageMap(fw::FrameWnd::GetMessageMap())
                                          .OnCommand(ID_ACQUIRE, &CMainFrame::OnAcquire)
                                          .OnCommand(ID_SELECT_SOURCE, &CMainFrame::OnSelectSource)
                                          .OnCommand(ID_THRU_MEMORY, &CMainFrame::OnThruMemory)
                                          .OnCommand(ID_NATIVE, &CMainFrame::OnNative)
                                          .OnUpdate(ID_ACQUIRE, &CMainFrame::OnUpdateScannerIdle)
                                          .OnUpdate(ID_SELECT_SOURCE, &CMainFrame::OnUpdateScannerIdle)
                                          .OnUpdate(ID_THRU_MEMORY, &CMainFrame::OnUpdateThruMemory)
                                          .OnUpdate(ID_NATIVE, &CMainFrame::OnUpdateNative);
    return &map;
}

void CMainFrame::OnAcquire()
{
    // The second argument is true only when transferMethod is 1, the value that checks Native; any
    // other value acquires without it.
    if (AlbumScanner* scanner = Scanner())
        scanner->Acquire(this, transferMethod == 1);
}

void CMainFrame::OnSelectSource()
{
    if (AlbumScanner* scanner = Scanner())
        scanner->SelectSource(this);
}

void CMainFrame::OnUpdateScannerIdle(fw::CmdUI& ui)
{
    AlbumScanner* scanner = Scanner();
    // Disabled while no scanner exists or IsBusy answers nonzero, so these commands are grey while
    // a scan runs.
    ui.Enable(scanner && scanner->IsBusy() == 0);
}

void CMainFrame::OnUpdateThruMemory(fw::CmdUI& ui)
{
    AlbumScanner* scanner = Scanner();
    ui.Enable(scanner && scanner->IsBusy() == 0);
    // Thru-memory is checked only for 0; a transferMethod other than 0 or 1 checks neither entry.
    ui.SetCheck(transferMethod == 0 ? 1 : 0);
}

void CMainFrame::OnUpdateNative(fw::CmdUI& ui)
{
    AlbumScanner* scanner = Scanner();
    ui.Enable(scanner && scanner->IsBusy() == 0);
    ui.SetCheck(transferMethod == 1 ? 1 : 0);
}

void CMainFrame::OnScannedPicture(WA* picture)
{
    // A set storeScannedPicture is given the picture as it comes, null included, and the frame
    // releases nothing afterwards.
    if (storeScannedPicture) {
        storeScannedPicture(picture);
        return;
    }
    // The application's store writes it to the scan folder and adds it to
    // the album.
    if (picture) {
        // The picture is released here after DeliverScannedPicture, whether or not an application
        // took it; a null picture is neither delivered nor released.
        if (COvalbumApp* app = COvalbumApp::Get())
            app->DeliverScannedPicture(*picture);
        WARelease(picture);
    }
}
