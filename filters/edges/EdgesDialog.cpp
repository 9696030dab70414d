/*
 * Builds and runs the modal "Edge style" dialog: a gallery of edge masks over the thumbnail in the
 * chosen colour, a light control for the shadow, and Previous/Next buttons that page the gallery
 * by rows. CreateControls makes the widgets and links them, so a gallery change refreshes the page
 * buttons and a light change passes the shadow to the gallery. OnInitDialog restores page, first
 * row, selection and shadow from the profile, and OnOK fills the mask and shadow fields and stores
 * the choice. RunEdgeStyleDialog opens the dialog when a GUI is available and hands back mask and
 * shadow only on OK.
 */
#include "filters/edges/EdgesDialog.h"

#include "base/QnExcept.h"
#include "filters/edges/EdgeStyleRun.h"
#include "filters/edges/EdgesOptions.h"
#include "filters/edges/GalleryWindow.h"
#include "filters/edges/LightControl.h"
#include "filters/edges/Thumbnail.h"
#include "filters/frame/FilterModuleApp.h"
#include "filters/frame/FrameUi.h"
#include "framework/App.h"
#include "framework/ControlId.h"
#include "framework/DialogHelp.h"
#include "framework/MessageBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The colour as the planes of the thumbnail hold it.
EdgesColour Unpacked(uint32_t colour, int32_t planes)
{
    // Plane 0 takes bits 16 to 23, plane 1 bits 8 to 15 and plane 2 bits 0 to 7, and with one
    // plane, plane 0 becomes their average: 0x1EA05A gives 30, 160, 90, and grey (30 + 160 + 90) /
    // 3 = 93.
    EdgesColour c;
    c.plane[0] = int32_t(colour >> 16 & 0xFF);
    c.plane[1] = int32_t(colour >> 8 & 0xFF);
    c.plane[2] = int32_t(colour & 0xFF);
    if (planes == 1)
        c.plane[0] = (c.plane[0] + c.plane[1] + c.plane[2]) / 3;
    return c;
}

fw::DialogHelpRules EdgesHelpRules()
{
    fw::DialogHelpRules rules;
    rules.helpFile = FilterModuleApp::Get().HelpFile();
    // Help away from a control's topic is the Help button's: the contents.
    rules.elsewhere = fw::DialogHelpRules::Elsewhere::Contents;
    // The Help button maps to topic 0 instead of a control topic, while every other id gets the
    // topic registered for it under the dialog's IDD.
    rules.controlTopic = [](uint32_t id) {
        return id == EdgesDialog::ID_HELP ? 0 : fw::ControlHelpTopic(EdgesDialog::IDD, id);
    };
    return rules;
}

} // namespace

// The colour is unpacked once for the thumbnail's plane count, and the help helper is bound to
// this dialog with the rules above.
EdgesDialog::EdgesDialog(const Thumbnail& thumbnail, uint32_t colour, QWidget* parent)
    : fw::Dialog(parent), thumbnail_(thumbnail), colour_(Unpacked(colour, thumbnail.Planes())),
      help_(new fw::DialogHelp(*this, EdgesHelpRules()))
{
}

void EdgesDialog::CreateControls()
{
    setWindowTitle("Edge style");
    auto* layout = new QHBoxLayout(this);
    gallery_ = new GalleryWindow(thumbnail_, colour_, this);
    fw::SetControlId(gallery_, IDC_GALLERY);
    fw::SetControlId(gallery_->Tabs(), IDC_TABS);
    // Four columns of three rows of cells under the tab strip.
    gallery_->setFixedSize(4 * GalleryLayout::kCellWidth, GalleryLayout::kTabHeight + 3 * GalleryLayout::kCellHeight);
    layout->addWidget(gallery_);

    auto* side = new QVBoxLayout;
    side->addWidget(AddButton(fw::IDOK, "OK"));
    side->addWidget(AddButton(fw::IDCANCEL, "Cancel"));
    side->addWidget(AddButton(ID_HELP, "&Help"));
    side->addStretch();
    // The label's buddy lets its mnemonic move focus to the light control.
    auto* lightLabel = new QLabel("&Lightning:", this);
    side->addWidget(lightLabel);
    light_ = new LightControl(this);
    fw::SetControlId(light_, IDC_LIGHT);
    light_->setFixedSize(72, 72);
    lightLabel->setBuddy(light_);
    side->addWidget(light_, 0, Qt::AlignHCenter);
    side->addStretch();
    previous_ = AddButton(IDC_PREVIOUS, "< &Previous");
    next_ = AddButton(IDC_NEXT, "&Next >");
    side->addWidget(previous_);
    side->addWidget(next_);
    layout->addLayout(side);

    gallery_->onChange = [this] { UpdatePageButtons(); };
    light_->onChange = [this] { gallery_->SetShadow(light_->Shadow()); };
}

bool EdgesDialog::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    help_->PrepareControls();
    const EdgesOptions options = EdgesOptions::Read(FilterModuleApp::Get().Profile());
    // The gallery gets the shadow as the light control holds it, not the raw stored value.
    light_->SetShadow(options.shadow);
    gallery_->SetShadow(light_->Shadow());
    // The page buttons are refreshed after Show because their state depends on the first row and
    // item count of the page now shown.
    gallery_->Show(options.page, options.firstRow, options.cursel);
    UpdatePageButtons();
    return true;
}

void EdgesDialog::UpdatePageButtons()
{
    const GalleryLayout layout = gallery_->Layout();
    previous_->setEnabled(layout.CanPrevious(gallery_->FirstRow()));
    next_->setEnabled(layout.CanNext(gallery_->FirstRow(), gallery_->ItemCount()));
}

void EdgesDialog::OnCommand(uint32_t id)
{
    const GalleryLayout layout = gallery_->Layout();
    if (id == IDC_PREVIOUS || id == IDC_NEXT) {
        // Paging moves only the first visible row, and the tab and the selection are kept.
        const int32_t first = id == IDC_PREVIOUS ? layout.Previous(gallery_->FirstRow())
                                                 : layout.Next(gallery_->FirstRow(), gallery_->ItemCount());
        gallery_->Show(gallery_->Page(), first, gallery_->Cursel());
        UpdatePageButtons();
        return;
    }
    if (id == ID_HELP) {
        help_->ShowDialogHelp();
        return;
    }
    // OK, Cancel and every other id go to the base dialog.
    fw::Dialog::OnCommand(id);
}

void EdgesDialog::OnOK()
{
    // The result fields are filled before the base OnOK ends the dialog, and RunEdgeStyleDialog
    // reads them afterwards.
    mask = gallery_->SelectedMask();
    shadow = light_->Shadow();
    EdgesOptions options;
    options.page = gallery_->Page();
    options.cursel = gallery_->Cursel();
    options.firstRow = gallery_->FirstRow();
    options.shadow = shadow;
    // When they cannot be stored the choice holds for this run.
    FilterModuleApp::Get().StoreSettings(options.Settings());
    fw::Dialog::OnOK();
}

bool RunEdgeStyleDialog(const Thumbnail& thumbnail, uint32_t colour, int32_t& mask, int32_t& shadow)
{
    // On false, mask and shadow are left untouched, whether no GUI is available or the dialog
    // ended without OK.
    if (!FrameGuiAvailable())
        return false;
    EdgesDialog dialog(thumbnail, colour, QApplication::activeWindow());
    if (dialog.DoModal() != fw::IDOK)
        return false;
    mask = dialog.mask;
    shadow = dialog.shadow;
    return true;
}
