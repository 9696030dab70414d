/*
 * Builds a cursor from the first directory entry of a cursor file, decoding that entry's image as
 * PNG and taking its hot spot. It also looks such bytes up among the program's resources, falling
 * back to a standard shape.
 */
#include "editor/progress/ProgramCursor.h"

#include "editor/bars/ProgramEnvironment.h"

#include <QImage>
#include <QPixmap>

namespace {

uint32_t Le16(const uint8_t* p)
{
    // Little-endian: the low byte comes first, so the bytes 0x34 0x12 give 0x1234.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

uint32_t Le32(const uint8_t* p)
{
    return Le16(p) | Le16(p + 2) << 16;
}

}  // namespace

std::optional<QCursor> LdCursorFromFile(std::span<const uint8_t> bytes)
{
    // Directory: reserved 0, type 2 (cursor), image count; then 16-byte
    // entries: width, height, colours, reserved, hot spot x and y, image
    // size and image offset.
    constexpr size_t kDirectory = 6, kEntry = 16;
    if (bytes.size() < kDirectory + kEntry || Le16(&bytes[0]) != 0 || Le16(&bytes[2]) != 2 || Le16(&bytes[4]) < 1)
        return std::nullopt;
    const uint8_t* entry = &bytes[kDirectory];
    const uint32_t hotX = Le16(entry + 4), hotY = Le16(entry + 6);
    const uint32_t size = Le32(entry + 8), offset = Le32(entry + 12);
    // Written as a subtraction so offset plus size cannot overflow; an image that ends exactly at
    // the last byte passes.
    if (offset > bytes.size() || size > bytes.size() - offset)
        return std::nullopt;
    const QImage image = QImage::fromData(bytes.data() + offset, int(size), "PNG");
    // A hot spot outside the decoded image rejects the file.
    if (image.isNull() || hotX >= uint32_t(image.width()) || hotY >= uint32_t(image.height()))
        return std::nullopt;
    return QCursor(QPixmap::fromImage(image), int(hotX), int(hotY));
}

std::optional<QCursor> LdLoadProgramCursor(uint32_t id)
{
    const auto bytes = LdProgramResources().Find(platform::ResourceName("CURSOR"), id);
    if (!bytes)
        return std::nullopt;
    return LdCursorFromFile(*bytes);
}

QCursor LdProgramCursor(uint32_t id, Qt::CursorShape fallback)
{
    if (auto cursor = LdLoadProgramCursor(id))
        return *cursor;
    return QCursor(fallback);
}
