/*
 * OnFileSendMail checks for xdg-email before any file is written, then ChooseAttachment picks the
 * document's own file or writes a temporary one through DoSave, and the shared CLdMailState sends
 * it with the messages Report gives its failures. The clock given at construction is used only for
 * a temporary attachment's name, so another clock passed in fixes that name.
 */
#include "editor/document/SendMail.h"

#include "base/QnExcept.h"
#include "editor/progress/CursorProgInd.h"
#include "editor/mail/MailState.h"
#include "editor/bars/UiStrings.h"
#include "editor/mail/XdgEmail.h"
#include "framework/CmdUI.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/MessageBox.h"
#include "platform/TempFile.h"

namespace {

void Tell(int id)
{
    fw::MessageBox(LdUiString(id), fw::MB_OK);
}

// Each failure kind xdg-email can end in maps to its UI string; NoMailSystem gets the same message
// OnFileSendMail shows when Find comes back empty.
CLdMailState::Report Report()
{
    return CLdMailState::Tell({{CLdXdgEmail::NoMailSystem, LdUiString(IDP_FAILED_MAPI_LOAD)},
                               {CLdXdgEmail::InvalidMailSystem, LdUiString(IDP_INVALID_MAPI_DLL)},
                               {CLdXdgEmail::SendFailed, LdUiString(IDP_FAILED_MAPI_SEND)}});
}

// Empty when the document has no template or the template gives no filter extension; MakeTitle
// then gets an empty extension.
std::string DefaultExtension(const fw::Document& doc)
{
    std::string ext;
    if (const fw::DocTemplate* t = doc.GetDocTemplate())
        t->GetDocString(ext, fw::DocTemplate::filterExt);
    return ext;
}

} // namespace

std::tm CLdSendMail::LocalTime()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

void CLdSendMail::OnFileSendMail(fw::Document& doc)
{
    CursorProgInd wait;
    wait.Show(1);
    // Before anything is written: without xdg-email there is nobody to
    // write for.
    const std::string program = CLdXdgEmail::Find();
    if (program.empty()) {
        Tell(IDP_FAILED_MAPI_LOAD);
        return;
    }
    std::optional<CLdMailAttachment> attachment = ChooseAttachment(doc);
    if (!attachment)
        return;
    CLdMailState::Get().Send(program, std::move(*attachment), Report());
}

void CLdSendMail::OnUpdateFileSendMail(fw::CmdUI* ui)
{
    // Find runs at every update, so the item follows xdg-email appearing or going away while the
    // program runs.
    ui->Enable(!CLdXdgEmail::Find().empty());
}

std::optional<CLdMailAttachment> CLdSendMail::ChooseAttachment(fw::Document& doc) const
{
    const std::string path = doc.GetPathName();
    std::string title = CLdMailAttachment::MakeTitle(doc.GetTitle(), !path.empty(), DefaultExtension(doc));
    // All three must hold; a saved but changed document, or one whose file no longer holds it,
    // falls through to a temporary copy.
    if (!path.empty() && !doc.IsModified() && doc.FileHoldsDocument())
        return CLdMailAttachment::OfFile(path, std::move(title));

    CLdMailAttachment temporary;
    try {
        temporary = CLdMailAttachment::MakeTemporary(platform::TempFile::TempFolder(), path, now_(), std::move(title));
    } catch (const QnExcept& e) {
        fw::MessageBox(e.what(), fw::MB_OK | fw::MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    // The copy for the mail is no save of the user's: the document stays as
    // changed as it was.
    const bool modified = doc.IsModified();
    // DoSave with a path and no replace tells the user of a failure itself, so a false result
    // returns nothing without another message.
    const bool saved = doc.DoSave(temporary.Path(), false);
    // Restored whether or not the save succeeded.
    doc.SetModifiedFlag(modified);
    if (!saved)
        return std::nullopt;
    return temporary;
}
