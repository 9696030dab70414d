/*
 * Builds the JPEG quality or TIFF compression rows into a form and later reads them back into a
 * set of write options. AddRows must run before Read; a format with no rows leaves both pointers
 * null, so Read then returns the options it is given unchanged. The widgets go to the form's
 * layout, which the caller places in its dialog.
 */
#include "editor/app/SaveOptionControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>

namespace {

// The TIFF compressions the library writes, with the names users know.
const struct {
    const char* label;
    const char* value;
} kCompressions[] = {
    {"None", "none"}, {"LZW", "lzw"}, {"PackBits", "packbits"}, {"Deflate (ZIP)", "deflate"}, {"JPEG", "jpeg"},
};

} // namespace

void CSaveOptionControls::AddRows(QFormLayout& form, imexp::Format format, const imexp::WriteOptions& options)
{
    if (format == imexp::Format::Jpeg) {
        quality_ = new QSpinBox;
        quality_->setRange(1, 100);
        // A stored quality outside 1 to 100 is brought into range, e.g. 0 shows as 1 and 150 as
        // 100.
        quality_->setValue(std::clamp(options.jpegQuality, 1, 100));
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setRange(1, 100);
        slider->setValue(quality_->value());
        // The two connections keep slider and number in step; setValue with the value already
        // shown emits no valueChanged, so the pair does not call each other endlessly.
        QObject::connect(slider, &QSlider::valueChanged, quality_, &QSpinBox::setValue);
        QObject::connect(quality_, &QSpinBox::valueChanged, slider, &QSlider::setValue);
        auto* row = new QHBoxLayout;
        row->addWidget(slider, 1);
        row->addWidget(quality_);
        // A label over a layout gets no buddy of its own: without one its
        // "&" would show as it is.
        auto* label = new QLabel("&Quality:");
        label->setBuddy(quality_);
        form.addRow(label, row);
    } else if (format == imexp::Format::Tiff) {
        compression_ = new QComboBox;
        for (const auto& c : kCompressions) {
            compression_->addItem(c.label, QString(c.value));
            // A stored compression that matches no entry leaves the box on its first item, "None".
            if (options.tiffCompression == c.value)
                compression_->setCurrentIndex(compression_->count() - 1);
        }
        form.addRow("&Compression:", compression_);
    }
}

imexp::WriteOptions CSaveOptionControls::Read(imexp::WriteOptions options) const
{
    if (quality_)
        options.jpegQuality = quality_->value();
    if (compression_)
        options.tiffCompression = compression_->currentData().toString().toStdString();
    return options;
}
