/*
 * Builds the Configure Converters dialog from two parts. The first is a fixed table of the known
 * formats, showing for each whether it opens and saves. The second is one group of save options
 * for JPEG and one for TIFF, both filled from the defaults given. LdInstallConvertersConfigurer
 * registers a callback with imexp that runs the dialog modally. On OK only, the callback writes
 * the dialog's options back into the caller's defaults and passes them to saved.
 */
#include "editor/app/ConvertersDlg.h"

#include "framework/MessageBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CConvertersDlg::CConvertersDlg(const imexp::WriteOptions& defaults, QWidget* parent)
    : fw::Dialog(parent), defaults_(defaults)
{
    setWindowTitle("Configure Converters");
}

void CConvertersDlg::CreateControls()
{
    formats_ = new QTreeWidget(this);
    formats_->setHeaderLabels({"Format", "Extensions", "Open", "Save"});
    formats_->setRootIsDecorated(false);
    formats_->setSelectionMode(QAbstractItemView::NoSelection);
    for (const imexp::FormatInfo& info : imexp::KnownFormats())
        new QTreeWidgetItem(formats_, {info.description, QString(info.extensions).replace(' ', ", "), "Yes",
                                       imexp::CanWrite(info.format) ? "Yes" : "No"});
    formats_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The whole table shows: every column, every format.
    formats_->header()->resizeSections(QHeaderView::ResizeToContents);
    const int frame = 2 * formats_->frameWidth();
    formats_->setMinimumWidth(formats_->header()->length() + frame + 8);
    // The height assumes every row is as tall as row 0. For example, a header of 24, a frame of 1
    // on each side and 10 rows of 20 give 24 + 2 + 200 + 4 = 230.
    formats_->setFixedHeight(formats_->header()->sizeHint().height() + frame +
                             formats_->topLevelItemCount() * formats_->sizeHintForRow(0) + 4);
    formats_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    formats_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(formats_);
    for (const imexp::Format format : {imexp::Format::Jpeg, imexp::Format::Tiff}) {
        auto* group = new QGroupBox(QString(imexp::FormatName(format)) + " files are saved with", this);
        auto* form = new QFormLayout(group);
        // The same controls_ object adds the rows of each format in turn.
        controls_.AddRows(*form, format, defaults_);
        layout->addWidget(group);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = AddButton(fw::IDOK, "OK");
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(AddButton(fw::IDCANCEL, "Cancel"));
    layout->addLayout(buttons);
}

void LdInstallConvertersConfigurer(std::function<QWidget*()> owner,
                                   std::function<void(const imexp::WriteOptions&)> saved)
{
    imexp::SetConvertersConfigurer([owner, saved](imexp::WriteOptions& defaults) {
        CConvertersDlg dialog(defaults, owner ? owner() : nullptr);
        // On Cancel the defaults stay as they were and false is returned, so saved is not called.
        if (dialog.DoModal() != fw::IDOK)
            return false;
        defaults = dialog.Options();
        if (saved)
            saved(defaults);
        return true;
    });
}
