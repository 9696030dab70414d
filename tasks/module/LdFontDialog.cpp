/*
 * Lets the user pick a face, italic and bold for the sketch font, showing the sample text in a
 * sunken box. The box's paint calls PaintSample, which sizes the font so the sample fits the box's
 * inner width, and a left press on it calls OnSamplePressed. That opens a grid menu of faces in
 * columns, or, when a hook is set, asks the hook for the chosen index instead. The face list is
 * filled in OnInitDialog from the font database. LdInstallFontDialog registers a runner that
 * copies a SketchFontChoice into the dialog, runs it modally and copies the choice back only on
 * OK.
 */
#include "tasks/module/LdFontDialog.h"

#include "framework/App.h"
#include "framework/CommandIds.h"
#include "framework/CommandRun.h"
#include "framework/ControlId.h"
#include "framework/DataExchange.h"
#include "framework/EventGuard.h"
#include "framework/FrameWnd.h"
#include "framework/MessageBox.h"
#include "tasks/module/LdModuleHelp.h"
#include "tasks/module/LdFontFaces.h"
#include "tasks/sketch/SketchDialogs.h"
#include "tasks/sketch/SketchFont.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// A function-local static, so the hook exists on first use whatever the order of static
// initialisation; it stays empty, and the real menu is shown, until a hook is set.
CLdFontDialog::FaceMenuHook& Hook()
{
    static CLdFontDialog::FaceMenuHook hook;
    return hook;
}

// The sunken box the sample is drawn in; a press on it opens the face menu.
class SampleBox : public QFrame {
public:
    explicit SampleBox(CLdFontDialog* dialog) : QFrame(dialog), dialog_(dialog)
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        fw::GuardedCall([&] { dialog_->PaintSample(painter); });
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Only a left press opens the face menu; other buttons get the frame's usual handling.
        if (event->button() != Qt::LeftButton) {
            QFrame::mousePressEvent(event);
            return;
        }
        // The screen position is passed on because the menu opens at a point on the screen, not at
        // a point in the box.
        fw::GuardedCall([&] { dialog_->OnSamplePressed(event->globalPosition().toPoint()); });
    }

private:
    CLdFontDialog* dialog_;
};

}  // namespace

// The new hook goes in and the old one comes out, so a caller can put the earlier hook back when
// it is done.
CLdFontDialog::FaceMenuHook CLdFontDialog::SetFaceMenuHook(FaceMenuHook hook)
{
    std::swap(Hook(), hook);
    return hook;
}

CLdFontDialog::CLdFontDialog(QWidget* parent) : CLdHelpDlg(IDD, parent, LdModuleDialogStyle())
{
    setWindowTitle("Choose font");
    helpId = kHelpContext;
    setFont(SketchLogFont::FromPointSize(80, "Arial").MakeFont());
}

void CLdFontDialog::CreateControls()
{
    // 186 x 122 dialog units of the 8-point dialog font.
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    auto* italicBox = new QCheckBox("&Italic", this);
    fw::SetControlId(italicBox, IDC_ITALIC);
    auto* boldBox = new QCheckBox("&Bold", this);
    fw::SetControlId(boldBox, IDC_BOLD);
    checks->addWidget(italicBox);
    checks->addWidget(boldBox);
    checks->addStretch(1);
    top->addLayout(checks, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(AddButton(fw::IDOK, "OK"));
    buttons->addWidget(AddButton(fw::IDCANCEL, "Cancel"));
    buttons->addWidget(AddButton(fw::ID_HELP, "&Help"));
    top->addLayout(buttons);
    layout->addLayout(top);
    sample_ = new SampleBox(this);
    fw::SetControlId(sample_, IDC_SAMPLE);
    sample_->setFixedSize(258, 65);
    layout->addWidget(sample_);
    // A click on either box reads both boxes back into italic and bold and repaints the sample at
    // once, before OK is pressed.
    auto reread = [this] {
        fw::GuardedCall([this] {
            UpdateData(true);
            sample_->update();
        });
    };
    connect(italicBox, &QCheckBox::clicked, this, reread);
    connect(boldBox, &QCheckBox::clicked, this, reread);
}

bool CLdFontDialog::OnInitDialog()
{
    // Each family in the font database goes through LdInsertFace into faces, before the base
    // class's initialisation runs.
    for (const QString& family : QFontDatabase::families())
        LdInsertFace(faces, family.toStdString());
    return CLdHelpDlg::OnInitDialog();
}

void CLdFontDialog::DoDataExchange(fw::DataExchange& dx)
{
    fw::DDX_Check(dx, IDC_ITALIC, italic);
    fw::DDX_Check(dx, IDC_BOLD, bold);
}

void CLdFontDialog::OnOK()
{
    // The dialog closes with OK only when reading the controls back succeeds; otherwise it stays
    // open.
    if (UpdateData(true))
        EndDialog(fw::IDOK);
}

QRect CLdFontDialog::SampleRect() const
{
    // The sample is drawn 3 pixels inside each edge of the box, so the text stays clear of the
    // sunken frame.
    return sample_->rect().adjusted(3, 3, -3, -3);
}

QFont CLdFontDialog::SampleFont() const
{
    const QString text = QString::fromStdString(sampleText);
    // The text is measured in the chosen face at a fixed reference size. LdSampleFontHeight is
    // then given the inner width, the text's advance and the line height at that size to derive
    // the height used.
    const QFontMetrics measure(SketchLogFont::FromPointSize(80, faceName).MakeFont());
    SketchLogFont font;
    font.face = faceName;
    font.height = LdSampleFontHeight(SampleRect().width(), measure.horizontalAdvance(text), measure.height());
    font.italic = italic != 0;
    font.weight = bold ? 700 : 400;
    return font.MakeFont();
}

void CLdFontDialog::PaintSample(QPainter& painter) const
{
    painter.setFont(SampleFont());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(SampleRect(), Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(sampleText));
}

void CLdFontDialog::OnSamplePressed(const QPoint& screenPoint)
{
    const int chosen = RunFaceMenu(screenPoint);
    // Items past the 256th are listed but choose nothing.
    if (chosen < 0 || chosen >= kLdFaceMenuChoices || chosen >= int(faces.size()))
        return;
    // Only the face changes; italic and bold keep their current values, and the repaint shows the
    // new face.
    faceName = faces[size_t(chosen)];
    sample_->update();
}

int CLdFontDialog::RunFaceMenu(const QPoint& screenPoint)
{
    // One column per face, from its index; the hook gets the same list, so a test sees the layout
    // the real menu would use.
    std::vector<int32_t> columns;
    for (size_t i = 0; i < faces.size(); ++i)
        columns.push_back(LdFaceMenuColumn(int32_t(i)));
    // A set hook stands in for the menu: it gets the faces and their columns, and its return value
    // is taken as the chosen index.
    if (Hook())
        return Hook()(faces, columns);
    // A menu of columns: each face a flat button in its row and column.
    QMenu menu(this);
    auto* grid = new QWidget(&menu);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(0);
    int chosen = -1;
    for (size_t i = 0; i < faces.size(); ++i) {
        auto* item = new QPushButton(QString::fromStdString(faces[i]), grid);
        item->setFlat(true);
        item->setStyleSheet("text-align: left; padding: 1px 6px;");
        // The row wraps every kLdFaceMenuRows faces, while the column comes from LdFaceMenuColumn.
        layout->addWidget(item, int(i) % kLdFaceMenuRows, columns[i]);
        // The capture of menu and chosen by reference holds, because exec below does not return
        // until the menu has closed.
        connect(item, &QPushButton::clicked, &menu, [&menu, &chosen, i] {
            chosen = int(i);
            menu.close();
        });
    }
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(grid);
    menu.addAction(action);
    // The menu's loop runs in the middle of the command that shows it.
    const fw::CommandRun run([&menu] { menu.close(); });
    menu.exec(screenPoint);
    // Stays -1 when the menu closes without a face being clicked; OnSamplePressed ignores that.
    return chosen;
}

void LdInstallFontDialog()
{
    // On anything but OK the choice is left untouched and false is returned; on OK the face,
    // italic and bold are copied back, while the sample text is only read.
    SetSketchFontDialogRunner([](SketchFontChoice& choice) {
        fw::App* app = fw::App::Get();
        // The dialog is parented to the main window when there is an application, and to nothing
        // otherwise.
        QWidget* parent = app ? app->GetMainWnd() : nullptr;
        CLdFontDialog dialog(parent);
        dialog.faceName = choice.face;
        dialog.italic = choice.italic ? 1 : 0;
        dialog.bold = choice.bold ? 1 : 0;
        dialog.sampleText = choice.sample;
        if (dialog.DoModal() != fw::IDOK)
            return false;
        choice.face = dialog.faceName;
        choice.italic = dialog.italic != 0;
        choice.bold = dialog.bold != 0;
        return true;
    });
}
