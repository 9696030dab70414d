/*
 * Runs the Set Wallpaper dialog over a CLdWallpaperSetter, whose tiled and usePicture fields
 * DoDataExchange binds to the radio buttons and check box. OnInitDialog opens the setter before
 * the base initialisation, so tiled already holds the desktop's tiling. Clicking a choice pulls
 * the controls into the setter and repaints PreviewBox, whose paintEvent calls back PaintPreview
 * with the screen size taken at opening. Apply and OK set the wallpaper through the setter; Cancel
 * restores the saved state and pushes it back into the controls.
 */
#include "tasks/module/LdWallpaperDialog.h"

#include "framework/CommandIds.h"
#include "framework/ControlId.h"
#include "framework/DataExchange.h"
#include "framework/DibImage.h"
#include "framework/MessageBox.h"
#include "tasks/module/LdModuleHelp.h"
#include "tasks/module/LdWallpaperPreview.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The preview control: its own painting is the dialog's.
class PreviewBox : public QFrame {
public:
    PreviewBox(CLdWallpaperDialog* dialog) : QFrame(dialog), dialog_(dialog)
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The proportions of a 4:3 screen.
        setFixedSize(200, 150);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        // contentsRect leaves out the sunken frame, so the picture never covers it.
        dialog_->PaintPreview(painter, contentsRect());
        // Ended before QFrame::paintEvent draws the frame with its own painter on the same widget.
        painter.end();
        QFrame::paintEvent(event);
    }

private:
    CLdWallpaperDialog* dialog_;
};

}  // namespace

CLdWallpaperDialog::CLdWallpaperDialog(const void* dib, uint32_t dibSize, CLdWallpaperSetter& setter,
                                       QWidget* parent)
    : CLdHelpDlg(IDD, parent, LdModuleDialogStyle()), setter_(setter)
{
    setWindowTitle("Set Wallpaper");
    helpId = kHelpId;
    // A null or empty picture, or bytes DibToImage rejects, leave picture_ null, and the preview
    // then stays black.
    if (dib && dibSize) {
        const auto* bytes = static_cast<const uint8_t*>(dib);
        if (const auto image = fw::DibToImage({bytes, dibSize}))
            picture_ = *image;
    }
}

void CLdWallpaperDialog::CreateControls()
{
    auto* layout = new QGridLayout(this);
    preview_ = new PreviewBox(this);
    fw::SetControlId(preview_, IDC_PREVIEW);
    layout->addWidget(preview_, 0, 0, 1, 2, Qt::AlignHCenter);

    auto* centred = new QRadioButton("&Centered", this);
    fw::SetControlId(centred, IDC_CENTERED);
    auto* tiled = new QRadioButton("&Tiled", this);
    fw::SetControlId(tiled, IDC_TILED);
    auto* usePicture = new QCheckBox("&Use picture", this);
    fw::SetControlId(usePicture, IDC_USE_PICTURE);
    layout->addWidget(centred, 1, 0);
    layout->addWidget(tiled, 1, 1);
    layout->addWidget(usePicture, 2, 0, 1, 2);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(AddButton(fw::IDOK, "OK"));
    buttons->addWidget(AddButton(fw::IDCANCEL, "Cancel"));
    buttons->addWidget(AddButton(IDC_APPLY, "&Apply"));
    buttons->addWidget(AddButton(fw::ID_HELP, "&Help"));
    buttons->addStretch();
    layout->addLayout(buttons, 0, 2, 3, 1);
}

bool CLdWallpaperDialog::OnInitDialog()
{
    setter_.Open();
    // 640x480 is used when there is no primary screen; availableGeometry leaves out panels, so the
    // size is the usable area.
    QSize screen(640, 480);
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        screen = primary->availableGeometry().size();
    screenWidth = screen.width();
    screenHeight = screen.height();
    CLdHelpDlg::OnInitDialog();
    // Above the editor, which is minimised meanwhile, and in front.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    activateWindow();
    return true;
}

void CLdWallpaperDialog::DoDataExchange(fw::DataExchange& dx)
{
    // The radio group starts at IDC_CENTERED; the setter reads tiled as 0 for centred and non-zero
    // for tiled.
    fw::DDX_Radio(dx, IDC_CENTERED, setter_.tiled);
    fw::DDX_Check(dx, IDC_USE_PICTURE, setter_.usePicture);
}

void CLdWallpaperDialog::OnCommand(uint32_t id)
{
    switch (id) {
    case IDC_APPLY:
        SetDesktopWallpaper();
        break;
    case IDC_CENTERED:
    case IDC_TILED:
    case IDC_USE_PICTURE:
        // PaintPreview reads setter_ and not the controls, so the choice has to reach the setter
        // before the repaint.
        UpdateData(true);
        preview_->update();
        break;
    default:
        CLdHelpDlg::OnCommand(id);
    }
}

bool CLdWallpaperDialog::SetDesktopWallpaper()
{
    // A data exchange that fails stops here, before any file is written or the desktop is touched.
    if (!UpdateData(true))
        return false;
    if (setter_.SetDesktopWallpaper())
        return true;
    // The message names the picture file written, which stays on disk even though the desktop
    // refused it.
    fw::MessageBox(setter_.NotSetMessage(), fw::MB_OK | fw::MB_ICONEXCLAMATION);
    return false;
}

void CLdWallpaperDialog::OnOK()
{
    // A picture that cannot be written raises, and a desktop that does not
    // take it is told, before the dialog ends: the user can try again or
    // cancel.
    if (SetDesktopWallpaper())
        EndDialog(fw::IDOK);
}

void CLdWallpaperDialog::OnCancel()
{
    // Restore puts tiled back to the found value even when nothing was applied, so
    // UpdateData(false) resets the controls either way; the dialog ends whether or not the desktop
    // took its old wallpaper back.
    const bool restored = setter_.Restore();
    UpdateData(false);
    if (!restored)
        fw::MessageBox(CLdWallpaperSetter::NotRestoredMessage(), fw::MB_OK | fw::MB_ICONEXCLAMATION);
    EndDialog(fw::IDCANCEL);
}

void CLdWallpaperDialog::PaintPreview(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, Qt::black);
    if (!setter_.usePicture || picture_.isNull())
        return;
    // Clipping keeps tiles that run past the edge inside the preview.
    painter.setClipRect(area);
    const QSize screen(screenWidth, screenHeight);
    // Every tile is drawn with one pixmap, scaled to the first tile's size, so the rectangles from
    // Tiles are taken to share that size.
    const std::vector<QRect> tiles = CLdWallpaperPreview::Tiles(area, picture_.size(), screen, setter_.tiled != 0);
    if (tiles.empty())
        return;
    // The cached pixmap is rescaled only when the tile size differs from the last one; otherwise
    // each repaint reuses it.
    if (scaled_.size() != tiles.front().size())
        scaled_ = QPixmap::fromImage(
            picture_.scaled(tiles.front().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    for (const QRect& tile : tiles)
        painter.drawPixmap(tile.topLeft(), scaled_);
}
