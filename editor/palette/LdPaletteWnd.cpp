/*
 * Draws the current pane's tools as a grid of cells beside a vertical scroll bar, and runs tool
 * commands. Commands come from a double-click, the Delete key and a context menu. The current pane
 * index and the selected item index (-1 for none) pick what is shown and acted on; grid_ supplies
 * the cell rectangles, the hit tests and the scroll total. Commands edit the layout's panes in
 * place, then recompute the scroll range and repaint. PickImage grabs the mouse. The next left
 * press then finds the document view under the pointer, writes its picture to Custom.bmp and
 * re-renders every preview from that file.
 */
#include "editor/palette/LdPaletteWnd.h"

#include "editor/document/DocStrings.h"
#include "editor/document/Lodo40Doc.h"
#include "editor/document/StringDlg.h"
#include "editor/palette/CustomImage.h"
#include "editor/palette/PaletteCommands.h"
#include "editor/palette/PaletteMenus.h"
#include "editor/palette/PalettePreview.h"
#include "editor/dialogs/ChooseStringDlg.h"
#include "editor/bars/SysColor.h"
#include "editor/helpdlg/SystemFont.h"
#include "editor/bars/TexturedBackground.h"
#include "editor/view/Lodo40View.h"
#include "framework/CommandRun.h"
#include "framework/Dialog.h"
#include "framework/DibImage.h"
#include "framework/EventGuard.h"
#include "framework/MenuResource.h"
#include "framework/MessageBox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <filesystem>
#include <map>

CLdPaletteWnd::CLdPaletteWnd(CLdPaletteLayout& layout, CLdPaletteHost& host, QWidget* parent)
    : QWidget(parent), layout_(layout), host_(host)
{
    setObjectName("PalWnd");
    setFocusPolicy(Qt::ClickFocus);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setSingleStep(1);
    // The background origin moves up with the scroll value, so the textured background scrolls
    // with the cells.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        backgroundOrigin_.setY(-value);
        update();
    });
    UpdateScrollRange();
}

int CLdPaletteWnd::ScrollPosition() const { return scrollBar_->value(); }

// Cells are laid out in the width left of the scroll bar.
int CLdPaletteWnd::GridWidth() const { return width() - scrollBar_->sizeHint().width(); }

CLdPaletteLayout::Pane* CLdPaletteWnd::Pane()
{
    auto& panes = layout_.Panes();
    // Any index outside the panes, -1 included, gives null.
    return currentPane_ >= 0 && currentPane_ < int(panes.size()) ? &panes[size_t(currentPane_)] : nullptr;
}

CLdPaletteItem* CLdPaletteWnd::Selected()
{
    CLdPaletteLayout::Pane* pane = Pane();
    return pane && selectedItem_ >= 0 && selectedItem_ < int(pane->size()) ? (*pane)[size_t(selectedItem_)].get()
                                                                            : nullptr;
}

void CLdPaletteWnd::SelectPane(int pane)
{
    if (pane == currentPane_)
        return;
    currentPane_ = pane;
    // A new pane starts with nothing selected and scrolled to the top, since the old indices and
    // offset belong to the old pane.
    selectedItem_ = -1;
    scrollBar_->setValue(0);
    UpdateScrollRange();
    update();
}

void CLdPaletteWnd::SelectItem(int item)
{
    if (item != selectedItem_) {
        selectedItem_ = item;
        update();
    }
}

void CLdPaletteWnd::UpdateScrollRange()
{
    CLdPaletteLayout::Pane* pane = Pane();
    // With no pane or an empty one, the bar keeps whatever range it had.
    if (!pane || pane->empty())
        return;
    const int total = grid_.ScrollTotal(int(pane->size()), GridWidth());
    scrollBar_->setRange(0, total);
    // The page step is a tenth of the total, but at least 1: a total of 250 gives 25, and a total
    // of 5 gives 1.
    scrollBar_->setPageStep(std::max(total / 10, 1));
}

void CLdPaletteWnd::resizeEvent(QResizeEvent*)
{
    const int bar = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(width() - bar, 0, bar, height());
    // The grid's row layout depends on the width, so the scroll offset is reset and the range
    // recomputed.
    scrollBar_->setValue(0);
    UpdateScrollRange();
    update();
}

void CLdPaletteWnd::paintEvent(QPaintEvent* event)
{
    fw::GuardedCall([&] {
        QPainter painter(this);
        PaintTexturedBackground(this, painter, event->rect(), backgroundOrigin_);
        CLdPaletteLayout::Pane* pane = Pane();
        if (!pane)
            return;
        CLdLogFont small = LdPointFont(72, "Small Fonts");
        painter.setFont(LdMakeFont(small));
        const int scroll = ScrollPosition();
        for (size_t i = 0; i < pane->size(); ++i) {
            const CLdPaletteItem& item = *(*pane)[i];
            // Each cell is moved up by the scroll offset and inset 2 pixels on every side.
            const QRect r = grid_.CellRect(int(i), GridWidth()).translated(0, -scroll).adjusted(2, 2, -2, -2);
            painter.fillRect(r, LdQColor(LdGetSysColor(LD_COLOR_BTNFACE)));
            // The selected cell is drawn raised, every other cell bumped.
            LdDrawEdge(painter, r, int(i) == selectedItem_ ? LD_EDGE_RAISED : LD_EDGE_BUMP);
            const QImage preview = fw::DibToImage(item.Image()).value_or(QImage());
            // The preview is centred across the cell, 3 pixels below its top. For a cell with left
            // 2 and right 97 and an image 64 wide, x = (98 - 64 - 2) / 2 + 2 = 18, which leaves 16
            // pixels on each side.
            if (!preview.isNull())
                painter.drawImage(QPoint((r.right() + 1 - preview.width() - r.left()) / 2 + r.left(), r.top() + 3),
                                  preview);
            // A tool this program cannot run is shown greyed.
            painter.setPen(LdQColor(LdGetSysColor(item.CanApply() ? LD_COLOR_BTNTEXT : LD_COLOR_GRAYTEXT)));
            // The name sits 4 pixels above the cell's bottom and is not clipped to the cell.
            painter.drawText(r.adjusted(0, 0, 0, -4), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine |
                                                          Qt::TextDontClip,
                             QString::fromStdString(item.Name()));
        }
    });
}

void CLdPaletteWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // While picking, the first left press ends picking, wherever it lands. The walk runs from the
    // widget under the pointer up through its parents to the first document view. When there is
    // none, nothing is used.
    if (pickingImage_) {
        pickingImage_ = false;
        releaseMouse();
        unsetCursor();
        // The global position is used because the mouse is grabbed, so the press may lie outside
        // this widget.
        for (QWidget* w = QApplication::widgetAt(event->globalPosition().toPoint()); w; w = w->parentWidget())
            if (auto* view = dynamic_cast<CLodo40View*>(w)) {
                if (CLodo40Doc* doc = view->GetDocument())
                    fw::GuardedCall([&] { UseImageOf(*doc); });
                break;
            }
        return;
    }
    setFocus();
    CLdPaletteLayout::Pane* pane = Pane();
    const QPoint p = event->position().toPoint();
    // The hit-test result becomes the selection; with no pane, the selection becomes -1.
    SelectItem(pane ? grid_.HitTest(p, ScrollPosition(), int(pane->size()), GridWidth()) : -1);
}

void CLdPaletteWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Nothing runs without both a selected tool and an active document.
    if (event->button() == Qt::LeftButton && selectedItem_ != -1 && host_.ActiveDocument())
        fw::GuardedCall([&] { Apply(); });
}

void CLdPaletteWnd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        // Delete removes a tool only on the last pane; the key is consumed either way.
        if (Selected() && OnLastPane())
            DeleteSelected();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Wheel events go to the scroll bar, so the wheel scrolls the grid.
void CLdPaletteWnd::wheelEvent(QWheelEvent* event) { scrollBar_->event(event); }

void CLdPaletteWnd::contextMenuEvent(QContextMenuEvent* event)
{
    fw::GuardedCall([&] {
        setFocus();
        CLdPaletteLayout::Pane* pane = Pane();
        const int hit = pane ? grid_.HitTest(event->pos(), ScrollPosition(), int(pane->size()), GridWidth()) : -1;
        // A right-click on a cell selects it; a click between cells leaves the selection as it
        // was.
        if (hit != -1)
            SelectItem(hit);
        LdPaletteMenuState state;
        state.onTool = hit != -1;
        state.lastPane = OnLastPane();
        state.hasDocument = host_.ActiveDocument() != nullptr;
        // The customize and apply flags are set only when the click is on a tool; otherwise they
        // keep LdPaletteMenuState's defaults.
        if (CLdPaletteItem* item = hit != -1 ? Selected() : nullptr) {
            state.canCustomize = item->CanCustomize();
            state.canApply = item->CanApply();
        }
        QMenu menu(this);
        for (const LdPaletteMenuEntry& entry : LdPaletteMenu(fw::LoadMenuTemplate(IDR_PALETTE_POPUPS), state)) {
            // An entry with id 0 becomes a separator.
            if (entry.id == 0) {
                menu.addSeparator();
                continue;
            }
            QAction* action = menu.addAction(QString::fromStdString(entry.text));
            action->setEnabled(entry.enabled);
            // The id is copied, so each action's handler keeps its own id after the loop moves on.
            const uint32_t id = entry.id;
            connect(action, &QAction::triggered, this, [this, id] { fw::GuardedCall([&] { OnCommand(id); }); });
        }
        // The menu's loop runs in the middle of this command.
        const fw::CommandRun run([&menu] { menu.close(); });
        menu.exec(event->globalPos());
    });
}

void CLdPaletteWnd::OnCommand(uint32_t id)
{
    switch (id) {
    case ID_PALETTE_APPLY: Apply(); break;
    case ID_PALETTE_CUSTOMIZE: Customize(); break;
    case ID_PALETTE_RENAME: Rename(); break;
    case ID_PALETTE_DELETE_TOOL: DeleteSelected(); break;
    case ID_PALETTE_ADD_TOOL: AddTool(); break;
    case ID_PALETTE_NEW_IMAGE: PickImage(); break;
    case ID_PALETTE_DEFAULT_IMAGE: UseDefaultImage(); break;
    // Unknown ids are ignored.
    default: break;
    }
}

void CLdPaletteWnd::Apply()
{
    CLdPaletteItem* item = Selected();
    CLodo40Doc* doc = host_.ActiveDocument();
    if (item && doc)
        doc->ApplyPaletteItem(*item);
}

void CLdPaletteWnd::Rename()
{
    CLdPaletteItem* item = Selected();
    if (!item)
        return;
    CStringDlg dialog(this);
    dialog.m_text = item->Name();
    // The name changes only when the dialog returns OK.
    if (dialog.DoModal() == fw::IDOK) {
        item->SetName(dialog.m_text);
        update();
    }
}

void CLdPaletteWnd::DeleteSelected()
{
    CLdPaletteLayout::Pane* pane = Pane();
    if (!pane || !Selected())
        return;
    // The selected index is used to erase, and afterwards the later indices shift down, so the
    // selection is cleared.
    pane->erase(pane->begin() + selectedItem_);
    selectedItem_ = -1;
    UpdateScrollRange();
    update();
}

void CLdPaletteWnd::AddTool()
{
    CChooseStringDlg dialog(this);
    // A later command with the same name takes its place in the table.
    std::map<std::string, uint32_t> commands;
    for (const LdPaletteEffect& effect : LdPaletteEffects()) {
        const std::string name = LdPaletteItemName(effect.menuText);
        dialog.AddString(name);
        commands[name] = effect.commandId;
    }
    if (dialog.DoModal() != fw::IDOK)
        return;
    const auto found = commands.find(dialog.selection);
    // A choice with no command, or no current pane, adds nothing.
    if (found == commands.end() || !Pane())
        return;
    CLdPaletteItem& added =
        layout_.AddEffectItem(size_t(currentPane_), found->second, host_.Background(), host_.Foreground());
    // The tool stays added even when its preview fails to render; the result is not checked.
    LdRenderPreview(added);
    UpdateScrollRange();
    update();
}

void CLdPaletteWnd::PickImage()
{
    pickingImage_ = true;
    setCursor(Qt::CrossCursor);
    // Grabbing the mouse sends the next press here, even over another window of the program.
    grabMouse();
}

void CLdPaletteWnd::UseImageOf(CLodo40Doc& document)
{
    const std::vector<uint8_t> image =
        LdMakeCustomImage(document.RenderToDib(), kPreviewWidth, kPreviewHeight);
    // An empty rendering leaves Custom.bmp and the previews as they were.
    if (image.empty())
        return;
    const std::string path = LdUserDataFile("Custom.bmp");
    LdWriteBitmapFile(path, image);
    // Every tool in every pane is re-rendered from the new file, not only the selected one.
    RenderAllFrom(path);
}

void CLdPaletteWnd::UseDefaultImage() { RenderAllFrom(LdDefaultImagePath()); }

void CLdPaletteWnd::RenderAllFrom(const std::string& path)
{
    LdRenderAllPreviews(layout_, path);
    update();
}

void CLdPaletteWnd::Customize()
{
    CLdPaletteItem* item = Selected();
    if (!item)
        return;
    std::error_code failed;
    // The error_code form answers false instead of throwing when the path cannot be checked.
    if (!std::filesystem::is_regular_file(LdImageSourcePath(), failed)) {
        // Cancel leaves the tool untouched. OK switches to the default picture and re-renders all
        // previews before the customizing render.
        if (fw::MessageBox(DocString(IDS_NO_VALID_DATA_FILE), fw::MB_OKCANCEL | fw::MB_ICONEXCLAMATION) != fw::IDOK)
            return;
        UseDefaultImage();
    }
    // LdUpdateImage renders with the host's current colours; when that fails, it puts back the
    // item's old colours and, for an effect item, its old instance.
    LdUpdateImage(*item, host_.Background(), host_.Foreground());
    update();
}
