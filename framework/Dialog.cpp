/*
 * Runs dialogs either modally or modelessly on top of QDialog. Prepare builds the controls once
 * and wires each button that has a nonzero control id, so that its click reaches OnCommand.
 * OnCommand sends IDOK to OnOK, IDCANCEL to OnCancel and any other id to the command map. DoModal
 * keeps the dialog on a stack for as long as it runs, so that Running can name the innermost one,
 * and hands the run to an installed hook instead of QDialog::exec when a hook is set. The run and
 * EndDialog share open_ and result_, and EndDialog may be called before, during or after the event
 * loop.
 */
#include "framework/Dialog.h"

#include <QAbstractButton>
#include <QPushButton>
#include <vector>

#include "framework/App.h"
#include "framework/ControlId.h"
#include "framework/DataExchange.h"
#include "framework/EventGuard.h"
#include "framework/Exception.h"
#include "framework/MessageBox.h"

namespace fw {

FW_IMPLEMENT_RUNTIMECLASS_NAMED(Dialog, "CDialog", CmdTarget, RuntimeClass::kNoSchema, nullptr)

namespace {
// A dynamic property marks a button that is already wired, so calling ConnectButtons again from
// Prepare or AddButton never connects a click twice.
constexpr const char* kConnected = "fwDialogConnected";
DialogHook& Hook()
{
    static DialogHook hook;
    return hook;
}
// The dialogs in DoModal, the innermost last.
std::vector<Dialog*>& RunningDialogs()
{
    static std::vector<Dialog*> running;
    return running;
}
}  // namespace

DialogHook SetDialogHook(DialogHook hook)
{
    // The new hook is installed and the previous one is returned, so a caller can put it back
    // afterwards.
    std::swap(Hook(), hook);
    return hook;
}

Dialog::Dialog(QWidget* parent) : QDialog(parent)
{
    // A dialog given no parent is placed over the application's main widget, when there is an
    // application.
    if (!parent)
        if (App* app = App::Get())
            setParent(app->GetMainWidget(), windowFlags());
}

void Dialog::Prepare()
{
    if (!prepared_) {
        prepared_ = true;
        CreateControls();
    }
    ConnectButtons();
}

void Dialog::ConnectButtons()
{
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (button->property(kConnected).toBool() || ControlId(button) == 0)
            continue;
        button->setProperty(kConnected, true);
        // Only the IDOK button is made auto-default; every other push button is explicitly made
        // not to be.
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setAutoDefault(ControlId(button) == IDOK);
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            // The id is read when the click happens, so a later SetControlId on the button takes
            // effect.
            const uint32_t id = ControlId(button);
            GuardedCall([&] { OnCommand(id); });
        });
    }
}

Dialog* Dialog::Running()
{
    auto& running = RunningDialogs();
    return running.empty() ? nullptr : running.back();
}

int Dialog::DoModal()
{
    Prepare();
    RunningDialogs().push_back(this);
    // Removes this dialog from the running stack on every way out, including the early returns and
    // exceptions.
    const struct Ended {
        Dialog* dialog;
        ~Ended() { std::erase(RunningDialogs(), dialog); }
    } ended{this};
    open_ = true;
    // Cancel is the result unless something ends the dialog another way.
    result_ = IDCANCEL;
    bool initialised = false;
    GuardedCall([&] {
        OnInitDialog();
        initialised = true;
    });
    // initialised stays false when OnInitDialog did not run to its end inside GuardedCall; the run
    // then reports -1.
    if (!initialised) {
        open_ = false;
        return -1;
    }
    if (!open_)
        return result_;  // ended while it was being set up
    if (Hook()) {
        // The hook is copied before it is called, so it can replace itself through SetDialogHook
        // while it runs.
        const DialogHook hook = Hook();
        hook(*this);
        if (open_)
            EndDialog(IDCANCEL);
        return result_;
    }
    QDialog::exec();
    if (open_)
        open_ = false;
    return result_;
}

bool Dialog::Create(QWidget* parent)
{
    if (parent)
        setParent(parent, windowFlags());
    Prepare();
    open_ = true;
    GuardedCall([&] { OnInitDialog(); });
    show();
    return true;
}

bool Dialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

bool Dialog::UpdateData(bool saveAndValidate)
{
    DataExchange dx(*this, saveAndValidate);
    try {
        DoDataExchange(dx);
        return true;
    } catch (const UserException&) {
        return false;  // the field was refused and the user told
    }
}

void Dialog::OnOK()
{
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void Dialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void Dialog::EndDialog(int result)
{
    result_ = result;
    open_ = false;
    // done is called only for a visible dialog; before exec starts, or under a hook, the result is
    // simply recorded and DoModal returns it.
    if (isVisible())
        done(result);
}

QWidget* Dialog::GetDlgItem(uint32_t id) const
{
    return FindControl(this, id);
}

QPushButton* Dialog::AddButton(uint32_t id, const QString& text)
{
    auto* button = new QPushButton(text, this);
    SetControlId(button, id);
    ConnectButtons();
    return button;
}

bool Dialog::PressButton(uint32_t id)
{
    Prepare();
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

void Dialog::OnCommand(uint32_t id)
{
    if (id == IDOK) {
        OnOK();
        return;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return;
    }
    OnCmdMsg(id, CmdCode::Command, nullptr);
}

void Dialog::reject()
{
    // Escape and the close box are Cancel.
    GuardedCall([&] { OnCancel(); });
}

void Dialog::accept()
{
    GuardedCall([&] { OnOK(); });
}

}  // namespace fw
