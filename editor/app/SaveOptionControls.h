// The controls of the options picture formats take on saving: the JPEG
// quality (a slider beside its number) and the TIFF compression. The save
// options dialog shows one format's, the converters' settings both.
#pragma once

#include "imexp/ImExp.h"

class QComboBox;
class QFormLayout;
class QSpinBox;

class CSaveOptionControls {
public:
    // Adds the rows of format (JPEG or TIFF; others have none) to form,
    // showing options.
    void AddRows(QFormLayout& form, imexp::Format format, const imexp::WriteOptions& options);
    // options with what the rows added show.
    imexp::WriteOptions Read(imexp::WriteOptions options) const;

    QSpinBox* Quality() const { return quality_; }
    QComboBox* Compression() const { return compression_; }

private:
    QSpinBox* quality_ = nullptr;
    QComboBox* compression_ = nullptr;
};
