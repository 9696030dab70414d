/*
 * A dialog that lets the user pick one string from a list. Strings queued in pendingStrings before
 * the dialog opens are moved into the list during OnInitDialog. The chosen entry comes back into
 * selection through DoDataExchange. Double-clicking an entry takes it and closes the dialog as OK.
 */
#include "editor/dialogs/ChooseStringDlg.h"

#include "framework/DataExchange.h"
#include "framework/EventGuard.h"
#include "framework/MessageBox.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

CChooseStringDlg::CChooseStringDlg(QWidget* parent) : CLdHelpDlg(IDD, parent)
{
    setWindowTitle("Choose");
}

void CChooseStringDlg::CreateControls()
{
    auto* row = new QHBoxLayout(this);
    auto* list = AddControl<QListWidget>(IDC_LIST);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { fw::GuardedCall([&] { OnDblClkList(); }); });
    row->addWidget(list);
    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    AddStandardButtons(buttons);
}

bool CChooseStringDlg::OnInitDialog()
{
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(IDC_LIST));
    // Drains the queue, so it is empty afterwards. Exact duplicates are dropped and the first one
    // keeps its place: "a", "A", "a" gives the list "a", "A".
    while (!pendingStrings.empty()) {
        const QString text = QString::fromStdString(pendingStrings.front());
        pendingStrings.pop_front();
        // Compared byte for byte: texts that differ only in case are two.
        if (list->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
            list->addItem(text);
    }
    return CLdHelpDlg::OnInitDialog();
}

void CChooseStringDlg::DoDataExchange(fw::DataExchange& dx)
{
    fw::DDX_LBString(dx, IDC_LIST, selection);
}

void CChooseStringDlg::OnDblClkList()
{
    // Copies the list's selection into selection first, so the caller finds the double-clicked
    // entry once the dialog ends as OK.
    UpdateData(true);
    EndDialog(fw::IDOK);
}
