// Pictures that come to the album from the scanner or the clipboard, and
// pictures written under a name the user chooses.
#include <QFileInfo>
#include <sys/stat.h>

#include "album/app/AlbumStatusText.h"
#include "album/app/OvalbumApp.h"
#include "album/app/OvalbumView.h"
#include "album/doc/AlbumDib.h"
#include "album/doc/AlbumRcStr.h"
#include "album/doc/AlbumScanStore.h"
#include "album/doc/AlbumWriteWA.h"
#include "album/doc/OvalbumDoc.h"
#include "drawctx/zvwa/WA.h"
#include "framework/FileDialog.h"
#include "framework/FrameWnd.h"
#include "framework/MessageBox.h"
#include "imexp/ImExp.h"

// The main frame's active document, but only when it is an album. The result is null before the
// main window exists or when the active document is of another kind.
COvalbumDoc* COvalbumApp::ActiveAlbum() const
{
    const fw::FrameWnd* frame = GetMainWnd();
    return frame ? dynamic_cast<COvalbumDoc*>(frame->GetActiveDocument()) : nullptr;
}

bool COvalbumApp::DeliverScannedPicture(const WA& picture)
{
    // The options dialog is shown only when the folder or the extension is missing. Cancelling it
    // stores nothing.
    if ((scan.folder.empty() || scan.extension.empty()) && !RunScanFolderOptions())
        return false;
    // The flag is 1 only for this call, which makes StorePicture take the automatic scan-folder
    // naming path. Pastes leave it at 0.
    scanning = 1;
    const bool stored = StorePicture(picture);
    scanning = 0;
    return stored;
}

bool COvalbumApp::DeliverScannedDib(const std::vector<uint8_t>& dib)
{
    // A DIB that cannot be converted is refused. After that, the converted picture is released
    // once delivery is done, whatever the result.
    WA* picture = WorkAreaFromDib(dib);
    if (!picture)
        return false;
    const bool stored = DeliverScannedPicture(*picture);
    WARelease(picture);
    return stored;
}

namespace {

// Whether the two paths name one file that exists.
bool SameFile(const std::string& a, const std::string& b)
{
    // Device and inode are compared, so two spellings of one file match. A name that does not
    // exist yet gives false, so saving to a new file never asks.
    struct stat one {}, other {};
    return ::stat(a.c_str(), &one) == 0 && ::stat(b.c_str(), &other) == 0 && one.st_dev == other.st_dev &&
           one.st_ino == other.st_ino;
}

} // namespace

bool COvalbumApp::SavePictureAs(const WA& picture, const std::string& proposed, std::string* written,
                                const std::string& heldMore)
{
    fw::FileDialogRequest request;
    request.open = false;
    request.title = "Save Picture As";
    request.fileName = proposed;
    request.filters = {OvAlbumRcStr()(IDS_FORMAT_JPEG), OvAlbumRcStr()(IDS_FORMAT_TIFF),
                       OvAlbumRcStr()(IDS_FORMAT_BMP), "PNG Files (*.png)"};
    request.defaultExtension = ".jpg";
    request.knownExtensions = imexp::WritableExtensions();
    request.owner = GetMainWidget();
    const auto name = fw::RunFileDialog(request);
    if (!name)
        return false;
    // The user is asked only when the file holds more than the picture keeps and the chosen name
    // is that very file. Any answer but Yes cancels the save.
    if (!heldMore.empty() && SameFile(*name, proposed) &&
        fw::MessageBox(*name + "\n" + AlbumStatusText(IDS_REPLACE_RICHER_FILE, heldMore),
                       fw::MB_YESNO | fw::MB_ICONEXCLAMATION) != fw::IDYES)
        return false;
    if (!WriteAlbumPicture(*name, picture))
        return false;
    // The written name is reported only after a successful write.
    if (written)
        *written = *name;
    return true;
}

bool COvalbumApp::StorePicture(const WA& picture)
{
    COvalbumDoc* doc = ActiveAlbum();
    if (!doc)
        return false;
    std::string name;
    // Automatic naming applies only to a scan with both settings present. The folder is resolved
    // against ScanBaseFolder. A failed write stops without asking, while an empty name (no free
    // name left) falls through to the dialog below.
    if (scanning && !scan.folder.empty() && !scan.extension.empty()) {
        const std::string folder = ScanStoreFolder(scan.folder, ScanBaseFolder());
        name = FreeScanFileName(folder, scan.extension);
        if (!name.empty() && !WriteAlbumPicture(name, picture))
            return false;
    }
    // Pasted pictures, and scans with no free name left, get a name from
    // the user.
    if (name.empty()) {
        // The dialog opens in the scan folder when one is set, else with no proposal.
        const std::string proposed = scan.folder.empty() ? std::string() : ScanStoreFolder(scan.folder, ScanBaseFolder());
        if (!SavePictureAs(picture, proposed, &name))
            return false;
    }
    COvalbumRec* record = doc->AddPicture(name, picture, true);
    if (!record)
        return false;
    // The new record becomes the selection, and every album view of the document turns to it, not
    // only the active one.
    doc->Select(record);
    for (fw::View* view : doc->GetViews())
        if (auto* album = dynamic_cast<COvalbumView*>(view))
            album->BringIntoSight(record);
    return true;
}
