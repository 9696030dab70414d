/*
 * Runs the calendar dialog: a framed view of the page beside buttons and fields that change it.
 * The year field, spin button and month list feed year and month into page_, and the view is
 * repainted; templates and the portrait box change the layout, menus change the grid style, the
 * stacking and the white level. The page is saved to and loaded from .cal files and printed.
 * CreateControls must run before OnInitDialog, which sets ready only at its end, so year edits
 * before then are ignored.
 */
#include "tasks/module/calendar/LdCalendarDialog.h"

#include "editor/loadable/LdLoadable.h"
#include "editor/loadable/LdModule.h"
#include "framework/App.h"
#include "framework/CommandIds.h"
#include "framework/ControlId.h"
#include "framework/DataExchange.h"
#include "framework/DibImage.h"
#include "framework/Exception.h"
#include "framework/FileDialog.h"
#include "framework/MessageBox.h"
#include "framework/PopupMenu.h"
#include "framework/PrintDialog.h"
#include "framework/PrintInfo.h"
#include "framework/SpinButton.h"
#include "tasks/module/LdBitmapMenu.h"
#include "tasks/module/LdModuleHelp.h"
#include "tasks/module/calendar/LdCalendarFile.h"
#include "tasks/module/calendar/LdCalendarPrint.h"
#include "tasks/module/calendar/LdCalendarView.h"
#include "tasks/sketch/CVShape.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <ctime>

namespace {

// Local time now; tm_mon counts from 0 and tm_year from 1900, so callers add 1900 for the year.
std::tm Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Names come from consecutive strings: month slot i reads kFirstMonthString + i and day slot i
// reads kFirstDayString + i, for every slot the Names arrays hold.
CLdCalendarPage::Names NamesOf(const CLdLoadable& tool)
{
    CLdCalendarPage::Names names;
    for (size_t i = 0; i < names.months.size(); ++i)
        names.months[i] = tool.LoadResString(CLdCalendarDialog::kFirstMonthString + int32_t(i));
    for (size_t i = 0; i < names.days.size(); ++i)
        names.days[i] = tool.LoadResString(CLdCalendarDialog::kFirstDayString + int32_t(i));
    return names;
}

// The frame the view is placed in: the template's 221 x 229 dialog units.
constexpr int kFrameWidth = 332;
constexpr int kFrameHeight = 372;

}  // namespace

// page_ gets the picture and names before any control exists, starting at today's month and year;
// OnInitDialog sets both again.
CLdCalendarDialog::CLdCalendarDialog(const CLdLoadable& tool, const void* dib, uint32_t size, QWidget* parent)
    : CLdHelpDlg(IDD, parent, LdModuleDialogStyle()), tool_(tool), page_(dib, size, NamesOf(tool), Today().tm_mon, Today().tm_year + 1900)
{
    setWindowTitle("Calendar");
    helpId = kHelpContext;
}

CLdCalendarDialog::~CLdCalendarDialog() = default;

void CLdCalendarDialog::CreateControls()
{
    // Each control gets the id that GetDlgItem, DoDataExchange and OnCommand look up; the view
    // itself is made later, in OnInitDialog, inside frame_.
    auto* layout = new QHBoxLayout(this);
    frame_ = new QFrame(this);
    frame_->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A fixed frame, so PlaceView's insets always start from the same size.
    frame_->setFixedSize(kFrameWidth, kFrameHeight);
    fw::SetControlId(frame_, IDC_FRAME);
    layout->addWidget(frame_, 0, Qt::AlignTop);

    auto* side = new QVBoxLayout;
    side->addWidget(AddButton(fw::IDCANCEL, "&Exit"));
    side->addWidget(AddButton(fw::ID_HELP, "&Help"));
    side->addWidget(AddButton(IDC_FONT, "&Font"));
    side->addWidget(AddButton(IDC_COLOR, "&Color"));
    auto* yearRow = new QHBoxLayout;
    auto* yearLabel = new QLabel("&Year", this);
    yearEdit_ = new QLineEdit(this);
    fw::SetControlId(yearEdit_, IDC_YEAR);
    yearLabel->setBuddy(yearEdit_);
    yearSpin_ = new fw::SpinButton(this);
    fw::SetControlId(yearSpin_, IDC_YEAR_SPIN);
    yearSpin_->SetBuddy(yearEdit_);
    yearRow->addWidget(yearLabel);
    yearRow->addWidget(yearEdit_);
    yearRow->addWidget(yearSpin_);
    side->addLayout(yearRow);
    monthCombo_ = new QComboBox(this);
    fw::SetControlId(monthCombo_, IDC_MONTH);
    side->addWidget(monthCombo_);
    auto* portraitBox = new QCheckBox("P&ortrait", this);
    fw::SetControlId(portraitBox, IDC_PORTRAIT);
    side->addWidget(portraitBox);
    side->addWidget(AddButton(IDC_STYLE, "&Style"));
    side->addWidget(AddButton(IDC_TEMPLATE, "&Template"));
    side->addWidget(AddButton(IDC_TOP, "&Bring to top"));
    side->addWidget(AddButton(IDC_WHITE, "&White"));
    side->addWidget(AddButton(IDC_SAVE, "Save..."));
    side->addWidget(AddButton(IDC_LOAD, "Load..."));
    // The default button: Enter prints.
    QPushButton* print = AddButton(IDC_PRINT, "&Print...");
    print->setDefault(true);
    side->addWidget(print);
    side->addStretch();
    layout->addLayout(side);

    // Month choices apply at once; year text goes to OnYearChanged, and losing focus is caught by
    // the event filter.
    QObject::connect(monthCombo_, &QComboBox::currentIndexChanged, this, [this] { OnMonthChanged(); });
    QObject::connect(yearEdit_, &QLineEdit::textChanged, this, [this] { OnYearChanged(); });
    yearEdit_->installEventFilter(this);
}

bool CLdCalendarDialog::OnInitDialog()
{
    const std::tm today = Today();
    year = today.tm_year + 1900;
    // The spin range is kFirstYear to kLastYear, passed as int16_t.
    yearSpin_->SetRange(int16_t(kFirstYear), int16_t(kLastYear));
    yearSpin_->SetPos(year);
    month = today.tm_mon;
    page_.SetYear(year);
    page_.SetMonth(month);
    // The list is filled before the view is made, so the change signals this raises return early
    // in OnMonthChanged.
    for (const std::string& name : page_.GetNames().months)
        monthCombo_->addItem(QString::fromStdString(name));

    view_ = new CLdCalendarView(page_.Sketch(), this, frame_);
    fw::SetControlId(view_, CLdCalendarView::kControlId);
    fw::SetHelpId(view_, kViewHelpId);
    // A placeholder size; Layout's PlaceView gives the real one.
    view_->setGeometry(0, 0, 1, 1);
    view_->show();

    // The page is laid out before a start page is loaded, so what the file gives is not laid over
    // again.
    Layout();
    if (!startPage_.empty())
        LoadCalendarFile(startPage_);
    UpdateStyleButtons();
    // From here year edits reach the page.
    ready = 1;
    CLdHelpDlg::OnInitDialog();
    return true;
}

void CLdCalendarDialog::DoDataExchange(fw::DataExchange& dx)
{
    fw::DDX_Text(dx, IDC_YEAR, year);
    fw::DDX_CBIndex(dx, IDC_MONTH, month);
    fw::DDX_Check(dx, IDC_PORTRAIT, portrait);
}

void CLdCalendarDialog::PlaceView()
{
    // Portrait takes an eighth of the width off each side and 3 pixels off top and bottom;
    // landscape the reverse. With a 332 x 372 frame, portrait gives 250 x 366 at (41, 3),
    // landscape 326 x 280 at (3, 46).
    const QRect f = frame_->rect();
    QRect r = f;
    if (portrait)
        r.adjust(f.width() / 8, 3, -(f.width() / 8), -3);
    else
        r.adjust(3, f.height() / 8, -3, -(f.height() / 8));
    view_->setGeometry(r);
    view_->update();
}

void CLdCalendarDialog::Layout()
{
    PlaceView();
    page_.Layout(view_->width(), view_->height(), layoutTemplate);
    // After any new layout the Bring to top menu checks Month.
    topIndex = CLdCalendarPage::kTopMonth;
}

void CLdCalendarDialog::UpdateStyleButtons()
{
    const CVShape* selected = page_.Sketch().GetSelected();
    // Font and Color show only while the year, month or calendar shape is selected; no selection,
    // or the picture, hides them.
    const bool styled = selected && (selected == page_.ShapeOf(CLdCalendarPage::kTopYear) ||
                                     selected == page_.ShapeOf(CLdCalendarPage::kTopMonth) ||
                                     selected == page_.ShapeOf(CLdCalendarPage::kTopCalendar));
    GetDlgItem(IDC_FONT)->setVisible(styled);
    GetDlgItem(IDC_COLOR)->setVisible(styled);
}

void CLdCalendarDialog::RepaintView()
{
    if (view_)
        view_->update();
}

void CLdCalendarDialog::OnMonthChanged()
{
    if (!view_)
        return;
    month = monthCombo_->currentIndex();
    // currentIndex is -1 while the list is empty.
    if (month < 0)
        return;
    page_.SetMonth(month);
    RepaintView();
}

bool CLdCalendarDialog::ReadYear()
{
    bool ok = false;
    // Spaces are trimmed; a non-number leaves year as it was and answers false. A number out of
    // range still passes here.
    const int32_t typed = yearEdit_->text().trimmed().toInt(&ok);
    if (ok)
        year = typed;
    return ok;
}

void CLdCalendarDialog::OnYearChanged()
{
    if (!ready || !ReadYear())
        return;
    // A year the page does not take leaves the page as it was until the field loses focus.
    if (IsPageYear(year)) {
        page_.SetYear(year);
        RepaintView();
    }
}

void CLdCalendarDialog::OnYearLeft()
{
    if (!ready)
        return;
    // A readable year in range is kept; anything else is replaced by today's year.
    if (ReadYear() && IsPageYear(year))
        return;
    // The editor's message for a number out of its range.
    char text[128];
    std::snprintf(text, sizeof text, "The number has to be between %i and %i.", kFirstYear, kLastYear);
    year = Today().tm_year + 1900;
    // ready is dropped while UpdateData writes the year into the field, so the textChanged this
    // raises does not reach OnYearChanged.
    ready = 0;
    UpdateData(false);
    ready = 1;
    page_.SetYear(year);
    RepaintView();
    // The message comes after the page already shows today's year.
    fw::MessageBox(text, fw::MB_OK | fw::MB_ICONEXCLAMATION);
}

bool CLdCalendarDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == yearEdit_ && event->type() == QEvent::FocusOut)
        OnYearLeft();
    // The focus change still goes on to the base filter.
    return CLdHelpDlg::eventFilter(watched, event);
}

int CLdCalendarDialog::RunCellMenu(int32_t bitmapId, int cells)
{
    // Item i carries command i + 1, so that 0 stays "nothing chosen".
    CLdBitmapMenu menu(this);
    const CLdModule* module = tool_.GetModule();
    // Without a module or bitmap the strip is an empty image, left for Create to refuse.
    const QImage strip =
        module ? fw::DibToImage(module->FindBitmap(bitmapId)).value_or(QImage()) : QImage();
    if (!menu.Create(strip, 1, cells))
        return -1;
    // Track answers 0 for nothing chosen, so the result is -1 then, and e.g. 3 gives cell 2.
    return int(menu.Track(QCursor::pos())) - 1;
}

int CLdCalendarDialog::RunTextMenu(const std::vector<std::string>& items, int checked)
{
    QMenu menu(this);
    for (size_t i = 0; i < items.size(); ++i) {
        QAction* action = menu.addAction(QString::fromStdString(items[i]));
        action->setData(int(i));
        action->setCheckable(true);
        // The check shows the current choice; the index in the action's data is the answer, -1
        // when the menu is dismissed.
        action->setChecked(int(i) == checked);
    }
    const QAction* chosen = fw::TrackPopupMenu(menu, QCursor::pos());
    return chosen ? chosen->data().toInt() : -1;
}

void CLdCalendarDialog::OnStyle()
{
    const int style = RunCellMenu(kStyleBitmap, CLdCalendarPage::kGridStyles);
    if (style < 0)
        return;
    // The cell index is the grid style itself.
    page_.SetGridStyle(style);
    RepaintView();
}

void CLdCalendarDialog::OnTemplate()
{
    // Two cells, cut from the portrait or the landscape strip as the box stands.
    const int chosen = RunCellMenu(portrait ? kPortraitTemplates : kLandscapeTemplates, 2);
    if (chosen < 0)
        return;
    layoutTemplate = chosen;
    Layout();
    // A new layout may change what is selected, so the style buttons are shown or hidden again.
    UpdateStyleButtons();
    RepaintView();
}

void CLdCalendarDialog::OnBringToTop()
{
    // Items 0 to 3 are passed to BringToTop as they are; when the page refuses, topIndex and the
    // view stay as they were.
    const int item = RunTextMenu({"Year", "Month", "Calendar", "Picture"}, topIndex);
    if (item < 0 || !page_.BringToTop(item))
        return;
    topIndex = item;
    RepaintView();
}

void CLdCalendarDialog::OnWhite()
{
    std::vector<std::string> levels;
    // Level i reads i * 10 percent, e.g. 3 is "30%"; the index is what the page stores.
    for (int i = 0; i <= CLdCalendarPage::kMaxWhiteLevel; ++i)
        levels.push_back(std::to_string(i * 10) + "%");
    const int level = RunTextMenu(levels, page_.WhiteLevel());
    if (level < 0)
        return;
    page_.SetWhiteLevel(level);
    RepaintView();
}

std::optional<std::string> CLdCalendarDialog::ChooseFile(bool open)
{
    fw::FileDialogRequest request;
    request.open = open;
    request.fileName = "*.cal";
    request.filters = {"Calendar Files (*.cal)"};
    request.defaultExtension = ".cal";
    // Opening needs an existing file; an empty answer means the user cancelled.
    request.mustExist = open;
    request.owner = this;
    return fw::RunFileDialog(request);
}

void CLdCalendarDialog::SaveCalendar()
{
    const auto path = ChooseFile(false);
    if (!path)
        return;
    try {
        CLdCalendarFile::Save(*path, page_);
    } catch (const fw::Exception& e) {
        // A failed save is reported and the dialog stays open with the page unchanged.
        e.ReportError();
    }
}

void CLdCalendarDialog::LoadCalendar()
{
    if (const auto path = ChooseFile(true))
        LoadCalendarFile(*path);
}

void CLdCalendarDialog::LoadCalendarFile(const std::string& path)
{
    try {
        CLdCalendarFile::Load(path, page_);
    } catch (const fw::Exception& e) {
        e.ReportError();
    }
    // Buttons and view are refreshed whether or not the load threw.
    UpdateStyleButtons();
    RepaintView();
}

void CLdCalendarDialog::Print()
{
    // The printer is printer_ when set, else the application's, else one the dialog makes once and
    // keeps, so its settings last from one print to the next.
    QPrinter* printer = printer_;
    if (!printer) {
        if (fw::App* app = fw::App::Get()) {
            printer = &app->GetPrinter();
        } else {
            if (!ownPrinter_)
                ownPrinter_ = std::make_unique<QPrinter>();
            printer = ownPrinter_.get();
        }
    }
    fw::PrintInfo info;
    info.minPage = 1;
    info.maxPage = 1;
    // One page only; cancelling the print dialog prints nothing.
    if (!fw::RunPrintDialog(*printer, info, this))
        return;
    // The job name falls back to "Calendar" when the module's string is empty.
    std::string name = tool_.LoadResString(kCalendarString);
    if (name.empty())
        name = "Calendar";
    // The sketch goes to the printer with the view's size and the orientation.
    LdPrintCalendar(*printer, page_.Sketch(), view_->size(), portrait != 0, name);
}

void CLdCalendarDialog::OnCommand(uint32_t id)
{
    switch (id) {
    case IDC_COLOR:
    case IDC_FONT:
        // With nothing selected only the repaint happens.
        if (CVShape* selected = page_.Sketch().GetSelected()) {
            if (id == IDC_COLOR)
                selected->EditColor();
            else
                selected->EditFont();
        }
        RepaintView();
        break;
    case IDC_STYLE: OnStyle(); break;
    case IDC_TEMPLATE: OnTemplate(); break;
    case IDC_TOP: OnBringToTop(); break;
    case IDC_WHITE: OnWhite(); break;
    case IDC_PORTRAIT:
        // The page takes the view's new shape: laid out for the other one,
        // it would run past the view's edge.
        UpdateData(true);
        PlaceView();
        // Arrange rather than Layout, so topIndex keeps its value.
        page_.Arrange(view_->width(), view_->height(), layoutTemplate);
        RepaintView();
        break;
    case IDC_SAVE: SaveCalendar(); break;
    case IDC_LOAD: LoadCalendar(); break;
    case IDC_PRINT: Print(); break;
    // Exit, Help and any other id go to the base dialog.
    default: CLdHelpDlg::OnCommand(id);
    }
}
