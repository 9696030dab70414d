/*
 * Builds the row of picture frames the brush panels share and turns clicks on them into brush
 * values. The constructor records the fields; CreateControls puts a caption over a CellFrame for
 * each. OnInitDialog loads each field's strip, a column of square cells as wide as the strip. A
 * CellFrame only paints, so a press reaches mousePressEvent, which finds the frame under it and
 * drops a CLdBitmapMenu of that strip. The chosen id returns through OnCommand, which writes the
 * cell index into params_ and repaints every frame from the brush.
 */
#include "tasks/module/panels/LdBrushFramesPanel.h"

#include "editor/loadable/ToolParams.h"
#include "framework/ControlId.h"
#include "framework/EventGuard.h"
#include "framework/PopupMenu.h"
#include "tasks/module/LdBitmapMenu.h"
#include "tasks/module/panels/LdEditorResources.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <functional>

namespace {

// A sunken frame that shows one picture cell inside it. Clicks pass through
// to the panel, which tells the frames apart.
class CellFrame : public QFrame {
public:
    using PaintCell = std::function<void(QPainter&, const QRect&)>;

    CellFrame(QWidget* parent, PaintCell paintCell) : QFrame(parent), paintCell_(std::move(paintCell))
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The press goes straight to the panel in the panel's coordinates, where mousePressEvent
        // tests it against each frame's geometry.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // 35 x 31 dialog units.
        setFixedSize(53, 50);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        // Inset by 2 pixels on each side: for the fixed 53 x 50 size the cell is scaled into 49 x
        // 46.
        paintCell_(painter, rect().adjusted(2, 2, -2, -2));
    }

private:
    PaintCell paintCell_;
};

// The context-help id of a field's frame.
uint32_t FrameHelpId(LdBrushField field)
{
    switch (field) {
    case LdBrushField::Shape:
        return 72;
    case LdBrushField::Size:
        return 73;
    case LdBrushField::Smooth:
        return 74;
    case LdBrushField::Type:
        return 221;
    }
    return 0;
}

const char* Caption(LdBrushField field)
{
    switch (field) {
    case LdBrushField::Shape:
        // The ampersand marks the mnemonic letter; with the label's buddy set in CreateControls,
        // it moves focus to the frame. Type has none.
        return "S&hape:";
    case LdBrushField::Size:
        return "S&ize:";
    case LdBrushField::Smooth:
        return "S&mooth:";
    case LdBrushField::Type:
        return "Type:";
    }
    return "";
}

}  // namespace

CLdBrushFramesPanel::CLdBrushFramesPanel(std::vector<LdBrushField> fields, QSize size, uint32_t helpId,
                                         QWidget* parent)
    : CLdOptionsPanel(parent), panelHelpId_(helpId)
{
    // frames_ grows only here: CreateControls gives each frame's paint lambda a reference into
    // this vector, which a later push_back could leave dangling.
    for (LdBrushField field : fields)
        frames_.push_back({field, QImage(), 0, nullptr});
    setFixedSize(size);
}

void CLdBrushFramesPanel::CreateControls()
{
    // The captions sit above their frames, so that the row of frames leaves
    // the panel's width to what follows it.
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(6, 3, 6, 3);
    grid_->setHorizontalSpacing(10);
    grid_->setVerticalSpacing(2);
    int column = 0;
    for (Frame& frame : frames_) {
        auto* label = new QLabel(Caption(frame.field), this);
        frame.widget = new CellFrame(this, [this, &frame](QPainter& painter, const QRect& rect) {
            PaintCell(frame, painter, rect);
        });
        fw::SetControlId(frame.widget, FrameId(frame.field));
        label->setBuddy(frame.widget);
        // Captions hug the bottom of row 0 and frames the top of row 1, so each caption sits just
        // above its frame.
        grid_->addWidget(label, 0, column, Qt::AlignLeft | Qt::AlignBottom);
        grid_->addWidget(frame.widget, 1, column, Qt::AlignLeft | Qt::AlignTop);
        ++column;
    }
    // Whatever width is left stays right of the frames.
    grid_->setColumnStretch(column, 1);
}

void CLdBrushFramesPanel::AddBesideFrames(QWidget* control)
{
    // Column frames_.size() is the one CreateControls stretched. grid_ is null until
    // CreateControls has run.
    grid_->addWidget(control, 1, int(frames_.size()));
}

bool CLdBrushFramesPanel::OnInitDialog()
{
    fw::SetHelpId(this, panelHelpId_);
    for (Frame& frame : frames_) {
        fw::SetHelpId(frame.widget, FrameHelpId(frame.field));
        // A missing or unreadable bitmap gives a null image, so cellSize is 0 and PaintCell draws
        // nothing in that frame.
        frame.strip = LdLoadEditorBitmap(LdBrushStripOf(frame.field).bitmapId);
        frame.cellSize = frame.strip.width();
    }
    return CLdOptionsPanel::OnInitDialog();
}

void CLdBrushFramesPanel::PaintCell(const Frame& frame, QPainter& painter, const QRect& rect) const
{
    if (!params_ || frame.strip.isNull())
        return;
    const int index = LdBrushValueIndex(*params_, frame.field);
    // Cells are counted from the top of the strip: with a 32-pixel-wide strip, index 3 is rows 96
    // to 127, stretched to rect.
    painter.drawImage(rect, frame.strip, QRect(0, index * frame.cellSize, frame.cellSize, frame.cellSize));
}

void CLdBrushFramesPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        for (const Frame& frame : frames_) {
            if (!frame.widget->geometry().contains(event->position().toPoint()))
                continue;
            fw::GuardedCall([&] {
                CLdBitmapMenu menu(this);
                // Create fails, and no menu opens, for a null strip, a zero count or a strip too
                // short for count cells. Track answers 0 when nothing is chosen, so nothing is
                // written.
                if (menu.Create(frame.strip, FirstChoiceId(frame.field), LdBrushStripOf(frame.field).count))
                    if (const uint32_t id = menu.Track(fw::DropDownPoint(*frame.widget)))
                        OnCommand(id);
            });
            return;
        }
    }
    CLdOptionsPanel::mousePressEvent(event);
}

void CLdBrushFramesPanel::OnCommand(uint32_t id)
{
    for (const Frame& frame : frames_) {
        const uint32_t first = FirstChoiceId(frame.field);
        const int count = LdBrushStripOf(frame.field).count;
        // Each field owns ids first to first + count - 1: with first 1100 and 5 cells, id 1103
        // gives index 3. The first frame whose range holds id takes it.
        if (id < first || id >= first + uint32_t(count))
            continue;
        const int index = int(id - first);
        if (params_)
            LdSetBrushValueIndex(*params_, frame.field, index);
        OnValueChosen(frame.field, index);
        UpdateData(false);
        // Every frame repaints, not only the chosen one, so each shows the brush as OnValueChosen
        // left it.
        for (const Frame& shown : frames_)
            shown.widget->update();
        return;
    }
    // Ids outside every frame's range go to the base class.
    CLdOptionsPanel::OnCommand(id);
}
