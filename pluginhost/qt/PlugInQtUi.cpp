/*
 * Gives the plug-in host its Qt dialogs and cursor: a counted wait cursor, a modeless registration
 * window, and modal folder and colour choosers. ShowRegistration makes the window on its first
 * call and puts up a wait cursor that registrationCursor_ ties to it; the Set and Step calls only
 * forward to a window that exists, and HideRegistration deletes it and ends that one cursor. The
 * destructor hides the window first, then ends every cursor still counted.
 */
#include "pluginhost/qt/PlugInQtUi.h"

#include "pluginhost/qt/PlugInFoldersDialog.h"
#include "pluginhost/qt/PlugInRegistrationDialog.h"

#include "framework/ColorDialog.h"
#include "framework/MessageBox.h"

#include <QGuiApplication>

PlugInQtUi::PlugInQtUi() = default;

PlugInQtUi::~PlugInQtUi()
{
    HideRegistration();
    while (waitCursors_ > 0)
        EndWaitCursor();
}

PlugInRegistrationDialog* PlugInQtUi::Registration() const { return registration_; }

void PlugInQtUi::BeginWaitCursor()
{
    // With no QGuiApplication nothing is pushed and the count stays, so a later EndWaitCursor has
    // nothing to pop.
    if (!qGuiApp)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++waitCursors_;
}

void PlugInQtUi::EndWaitCursor()
{
    if (waitCursors_ == 0)
        return;
    --waitCursors_;
    // Cursors outlive no application: with it gone there is none to restore.
    if (qGuiApp)
        QGuiApplication::restoreOverrideCursor();
}

void PlugInQtUi::ShowRegistration(int32_t total, const std::string& text)
{
    if (!qGuiApp)
        return;
    // Only the first call makes the window and uses text; later calls only pass on a new total.
    if (!registration_) {
        registration_ = new PlugInRegistrationDialog;
        registration_->Open(text);
        BeginWaitCursor();
        registrationCursor_ = true;
    }
    registration_->SetTotal(total);
}

void PlugInQtUi::SetRegistrationModule(const std::string& path)
{
    if (registration_)
        registration_->SetModule(path);
}

void PlugInQtUi::SetRegistrationName(const std::string& name)
{
    if (registration_)
        registration_->SetName(name);
}

void PlugInQtUi::StepRegistration(int32_t done)
{
    if (registration_)
        registration_->Step(done);
}

void PlugInQtUi::HideRegistration()
{
    // The window may have gone with the window that owned it; the cursor
    // put up with it is taken down all the same.
    delete registration_.data();
    if (registrationCursor_) {
        registrationCursor_ = false;
        EndWaitCursor();
    }
}

bool PlugInQtUi::EditFolders(void* owner, PlugInFolderList& folders)
{
    PlugInFoldersDialog dialog(folders, static_cast<QWidget*>(owner));
    // Only a dialog ended with OK answers true; Cancel answers false.
    return dialog.DoModal() == fw::IDOK;
}

bool PlugInQtUi::ChooseColour(void* owner, uint32_t start, uint32_t& chosen)
{
    const std::optional<fw::ColorRef> colour = fw::RunColorDialog(start, static_cast<QWidget*>(owner));
    // A cancelled chooser leaves chosen as it was.
    if (!colour)
        return false;
    chosen = *colour;
    return true;
}
