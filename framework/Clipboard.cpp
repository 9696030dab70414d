#include "framework/Clipboard.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPointer>

#include "framework/DibImage.h"
#include "platform/Dib.h"

namespace fw::Clipboard {
namespace {

// Our own lossless form, beside the image forms other programs read.
constexpr const char* kDibMime = "application/x-qn-dib";

// Answers each form from the provider's DIB, made on the first request.
class DelayedDibData : public QMimeData {
public:
    explicit DelayedDibData(std::function<std::vector<uint8_t>()> provider) : provider_(std::move(provider)) {}

    QStringList formats() const override
    {
        return {kDibMime, "application/x-qt-image", "image/png", "image/bmp"};
    }
    bool hasFormat(const QString& mime) const override { return formats().contains(mime); }

protected:
    QVariant retrieveData(const QString& mime, QMetaType type) const override
    {
        (void)type;
        if (!made_) {
            made_ = true;
            try {
                dib_ = provider_();
            } catch (...) {
                dib_.clear();  // a failed rendering pastes nothing
            }
        }
        if (dib_.empty())
            return {};
        if (mime == kDibMime)
            return QByteArray(reinterpret_cast<const char*>(dib_.data()), static_cast<qsizetype>(dib_.size()));
        const auto image = DibToImage(dib_);
        if (!image)
            return {};
        if (mime == "application/x-qt-image")
            return *image;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image->save(&buffer, mime == "image/png" ? "PNG" : "BMP");
        return bytes;
    }

private:
    std::function<std::vector<uint8_t>()> provider_;
    mutable bool made_ = false;
    mutable std::vector<uint8_t> dib_;
};

QClipboard* TheClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Whether the clipboard holds a picture, as last asked. The commands' states
// ask after every burst of events, and on X11 each question costs round
// trips to the server; so the clipboard is asked again only once it has said
// that it changed (another program took it, or this one set or cleared it:
// Qt says so on every system, on some when the program comes to the front).
struct DibPresence {
    QPointer<QClipboard> watched;
    std::optional<bool> known;
};

DibPresence& Presence()
{
    static DibPresence presence;
    return presence;
}

// Follows the clipboard of the running application: a new application
// (tests make one after another) comes with a new clipboard.
void Watch(QClipboard* clipboard)
{
    DibPresence& presence = Presence();
    if (presence.watched == clipboard)
        return;
    presence.watched = clipboard;
    presence.known.reset();
    QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] { Presence().known.reset(); });
}

}  // namespace

bool HasDib()
{
    QClipboard* clipboard = TheClipboard();
    if (!clipboard)
        return false;
    Watch(clipboard);
    std::optional<bool>& known = Presence().known;
    if (!known) {
        // An empty clipboard answers at once: asked for an image, the
        // clipboard is asked for each image format in turn.
        const QMimeData* data = clipboard->mimeData();
        known = data && !data->formats().isEmpty() && (data->hasFormat(kDibMime) || data->hasImage());
    }
    return *known;
}

std::optional<std::vector<uint8_t>> GetDib()
{
    QClipboard* clipboard = TheClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data)
        return std::nullopt;
    if (data->hasFormat(kDibMime)) {
        const QByteArray bytes = data->data(kDibMime);
        std::vector<uint8_t> dib(bytes.begin(), bytes.end());
        // Our own form may be 8-bit; callers get 24-bit as promised.
        if (const auto h = platform::BITMAPINFOHEADER::Read(dib); h && h->biBitCount == 24 && h->biCompression == 0)
            return dib;
        if (const auto image = DibToImage(dib))
            return ImageToDib24(*image);
        return std::nullopt;
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            return ImageToDib24(image);
    }
    return std::nullopt;
}

bool SetDib(const std::vector<uint8_t>& dib)
{
    if (!DibToImage(dib))
        return false;
    return SetDibProvider([dib] { return dib; });
}

bool SetDibProvider(std::function<std::vector<uint8_t>()> provider)
{
    QClipboard* clipboard = TheClipboard();
    if (!clipboard)
        return false;
    clipboard->setMimeData(new DelayedDibData(std::move(provider)));
    return true;
}

}  // namespace fw::Clipboard
