#include "tasks/module/panels/LdPanelPlacement.h"

#include "tasks/module/panels/LdOptionsPanel.h"

#include <QComboBox>
#include <QPoint>
#include <QProxyStyle>

namespace {

// Drops a combo box's list down under the box, whichever item is chosen,
// where the desktop's style may lay it over the box with the chosen item
// on the box's text.
class DropUnderStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

QWidget* LdPlacePanel(std::unique_ptr<CLdOptionsPanel> panel, QWidget* parent, const QPoint* at)
{
    // A child widget, not a dialog window: it lives inside the bar.
    CLdOptionsPanel* placed = panel.release();
    placed->setParent(parent, Qt::Widget);
    placed->Create(parent);
    // The bar's drop-downs open under their boxes, as the brush panels'
    // pictures drop down under their frames. A widget does not own its
    // style: the panel owns the one its lists share, so that it goes with
    // them (a style kept for the program's life would outlive the module
    // its code is in).
    if (const QList<QComboBox*> lists = placed->findChildren<QComboBox*>(); !lists.isEmpty()) {
        auto* style = new DropUnderStyle;
        style->setParent(placed);
        for (QComboBox* list : lists)
            list->setStyle(style);
    }
    placed->adjustSize();
    if (at)
        placed->move(*at);
    placed->show();
    return placed;
}
