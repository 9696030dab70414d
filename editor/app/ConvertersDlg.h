// Options > Configure converters...: the picture formats the program opens
// and saves, and the options its saves start from, the JPEG quality and
// the TIFF compression. The converters are built into the program, so
// these options are what there is to set of them.
#pragma once

#include <functional>

#include "editor/app/SaveOptionControls.h"
#include "framework/Dialog.h"
#include "imexp/ImExp.h"

class QTreeWidget;

class CConvertersDlg : public fw::Dialog {
public:
    explicit CConvertersDlg(const imexp::WriteOptions& defaults, QWidget* parent = nullptr);

    // The options as the controls show them.
    imexp::WriteOptions Options() const { return controls_.Read(defaults_); }

    QTreeWidget* Formats() const { return formats_; }
    QSpinBox* Quality() const { return controls_.Quality(); }
    QComboBox* Compression() const { return controls_.Compression(); }

protected:
    void CreateControls() override;

private:
    imexp::WriteOptions defaults_;
    CSaveOptionControls controls_;
    QTreeWidget* formats_ = nullptr;
};

// Installs the dialog as the library's configurer, owned by the widget
// owner() gives when it is shown; saved gets the options the user
// confirmed.
void LdInstallConvertersConfigurer(std::function<QWidget*()> owner,
                                   std::function<void(const imexp::WriteOptions&)> saved);
