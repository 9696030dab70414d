#include "tasks/module/Tool_Fax.h"

#include "editor/loadable/LdModule.h"
#include "editor/mail/MailState.h"
#include "editor/mail/XdgEmail.h"
#include "framework/EventGuard.h"
#include "framework/MessageBox.h"
#include "platform/TempFile.h"
#include "tasks/module/LdEditorHost.h"
#include "tasks/module/LdFaxDialog.h"
#include "tasks/module/LdPictureFile.h"
#include "tasks/module/LdSourceDialog.h"
#include "tasks/module/LdWizardServices.h"

#include <ctime>
#include <filesystem>

FW_IMPLEMENT_DYNCREATE(CTool_Fax, CLdTool)

// Caption, tool tip and comment strings, button bitmap, help id.
CTool_Fax::CTool_Fax() : CWrenkitPictureTool("Fax", 13, 14, 15, 134, 69) {}

int CTool_Fax::Execute()
{
    if (!HasPicture())
        CLdSourceDialog::AskForPicture(CLdWizardServices::Editor());
    else
        SendFax();
    return 0;
}

std::string CTool_Fax::FaxFileTitle(const std::string& modulePath)
{
    const std::string stem = std::filesystem::path(modulePath).stem().string();
    return (stem.empty() ? std::string("Wrenkit") : stem) + ".BMP";
}

void CTool_Fax::SendFax()
{
    // Before anything is written: without xdg-email there is nobody to
    // write for.
    const std::string program = CLdXdgEmail::Find();
    if (program.empty()) {
        fw::MessageBox(LoadResString(IDS_MAPI_NOT_INSTALLED), fw::MB_OK);
        return;
    }
    // Cancel in the "Fax" dialog sends nothing, and writes nothing either.
    CLdFaxDialog dialog(CLdWizardServices::Editor().MainWindow());
    if (dialog.DoModal() != fw::IDOK)
        return;
    fw::GuardedCall([&] {
        // The user's picture goes in the temporary folder, never beside the
        // installed module; the mail state keeps it for the composer until
        // the editor ends, or removes it at once when the hand-over fails.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        CLdMailAttachment attachment = CLdMailAttachment::MakeTemporary(
            platform::TempFile::TempFolder(), "", local, FaxFileTitle(module_ ? module_->Path() : std::string()));
        CLdPictureFile::Write(attachment.Path(), dib_, dibSize_);

        const CLdMailState::Report report =
            CLdMailState::Tell({{CLdXdgEmail::NoMailSystem, LoadResString(IDS_MAPI_NOT_INSTALLED)},
                                {CLdXdgEmail::InvalidMailSystem, LoadResString(IDS_LOGON_ERROR)},
                                {CLdXdgEmail::SendFailed, LoadResString(IDS_ADDRESS_ERROR)}});
        CLdMailState::Get().Send(program, std::move(attachment), report, {dialog.subject, dialog.notes});
    });
}
