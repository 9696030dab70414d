/*
 * Builds and runs "Select source". Each of its three buttons ends the modal loop with its own
 * control id, and AskForPicture turns that id into an editor command. Any other command goes on to
 * CLdHelpDlg.
 */
#include "tasks/module/LdSourceDialog.h"

#include "framework/ControlId.h"
#include "tasks/module/LdEditorHost.h"
#include "tasks/module/LdModuleHelp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CLdSourceDialog::CLdSourceDialog(QWidget* parent) : CLdHelpDlg(IDD, parent, LdModuleDialogStyle())
{
    setWindowTitle("Select source");
}

void CLdSourceDialog::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("There is no working picture.\nSelect the picture source.", this));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton(IDC_FROM_FILE, "From File"));
    buttons->addWidget(AddButton(IDC_FROM_ALBUM, "From Album"));
    buttons->addWidget(AddButton(IDC_CANCEL, "Cancel"));
    layout->addLayout(buttons);
}

void CLdSourceDialog::OnCommand(uint32_t id)
{
    // The button's control id is the dialog's result, so AskForPicture can switch on DoModal's
    // return directly.
    if (id == IDC_FROM_FILE || id == IDC_FROM_ALBUM || id == IDC_CANCEL)
        EndDialog(int(id));
    else
        CLdHelpDlg::OnCommand(id);
}

bool CLdSourceDialog::AskForPicture(CLdEditorHost& editor)
{
    CLdSourceDialog dialog(editor.MainWindow());
    switch (dialog.DoModal()) {
    case IDC_FROM_FILE:
        // File > Open returns with the picture open, or with none when the
        // user cancelled its dialog or the file could not be read.
        editor.SendCommand(ID_FILE_OPEN);
        return editor.HasActivePicture();
    case IDC_FROM_ALBUM:
        editor.SendCommand(ID_FILE_OPEN_FROM_ALBUM);
        // The album hands its picture over later, so sending the command counts as success.
        return true;
    default:
        return false;
    }
}
