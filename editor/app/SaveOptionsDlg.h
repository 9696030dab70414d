// The options a picture format takes when it is saved under a new name:
// the JPEG quality or the TIFF compression. The import/export library asks
// for them through the asker the program installs.
#pragma once

#include <QDialog>

#include "editor/app/SaveOptionControls.h"
#include "imexp/ImExp.h"

class CSaveOptionsDlg : public QDialog {
public:
    CSaveOptionsDlg(imexp::Format format, const imexp::WriteOptions& options, QWidget* parent = nullptr);

    // The options as the controls show them, over the ones given.
    imexp::WriteOptions Options() const;

    QSpinBox* Quality() const { return controls_.Quality(); }
    QComboBox* Compression() const { return controls_.Compression(); }

private:
    imexp::WriteOptions options_;
    CSaveOptionControls controls_;
};

// Installs the dialog as the library's asker, owned by the widget that
// owner() gives at the time of asking.
void LdInstallSaveOptionsAsker(std::function<QWidget*()> owner);
