/*
 * A modal dialog around the shared option controls, and the asker that shows it for the
 * import/export library. Accepting writes the edited options back into the library's record;
 * Cancel leaves it as given.
 */
#include "editor/app/SaveOptionsDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

CSaveOptionsDlg::CSaveOptionsDlg(imexp::Format format, const imexp::WriteOptions& options, QWidget* parent)
    : QDialog(parent), options_(options)
{
    // Any format other than JPEG is titled as TIFF.
    setWindowTitle(format == imexp::Format::Jpeg ? "JPEG Options" : "TIFF Options");
    auto* form = new QFormLayout;
    controls_.AddRows(*form, format, options);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

imexp::WriteOptions CSaveOptionsDlg::Options() const
{
    // Read starts from the options given at construction, so fields the rows do not show pass
    // through unchanged.
    return controls_.Read(options_);
}

void LdInstallSaveOptionsAsker(std::function<QWidget*()> owner)
{
    imexp::SetSaveOptionsAsker([owner](imexp::Format format, imexp::WriteOptions& options) {
        // owner is called at each asking, so the dialog takes whichever widget is current then as
        // parent; an empty owner gives a dialog with no parent.
        CSaveOptionsDlg dialog(format, options, owner ? owner() : nullptr);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        options = dialog.Options();
        return true;
    });
}
