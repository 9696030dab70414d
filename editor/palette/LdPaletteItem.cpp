/*
 * Keeps one shared path to the picture that tool previews are rendered from, builds paths in the
 * program and user-settings folders, and implements the base palette item. A base item holds a
 * command id, a display name, colours and a stored preview image, and its Apply returns the
 * picture unchanged. Each item stores the shared picture path alongside its own fields. Loading an
 * item resets the shared path to the one that item stored, so after a load the path comes from the
 * last item read.
 */
#include "editor/palette/LdPaletteItem.h"

#include "framework/Archive.h"
#include "platform/ProgramLocation.h"
#include "platform/SettingsLocation.h"

FW_IMPLEMENT_SERIAL(CLdPaletteItem, fw::Object, 1)

namespace {

std::string& ImageSource()
{
    // A function-local static gives every caller one string, made on first use.
    static std::string path;
    return path;
}

} // namespace

const std::string& LdImageSourcePath() { return ImageSource(); }
void LdSetImageSourcePath(const std::string& path) { ImageSource() = path; }

std::string LdProgramFolderFile(const std::string& name)
{
    // The name is appended directly; no separator is inserted.
    return platform::ProgramLocation::ProgramFolder() + name;
}

std::string LdUserDataFile(const std::string& name)
{
    return platform::SettingsLocation::ConfigFolder(platform::ProgramLocation::ProgramName()) + name;
}

std::string LdDefaultImagePath() { return LdProgramFolderFile("Palette.bmp"); }

std::string LdPaletteItemName(const std::string& menuText)
{
    // The '&' and '.' characters are dropped, so "&Blur..." becomes "Blur".
    std::string name;
    for (char c : menuText)
        if (c != '&' && c != '.')
            name += c;
    return name;
}

CLdPaletteItem::CLdPaletteItem(uint32_t commandId, std::string name, uint32_t background, uint32_t foreground)
    : commandId_(commandId), name_(std::move(name)), background_(background), foreground_(foreground)
{
    // The first item made while the path is empty sets it to the program's Palette.bmp.
    if (LdImageSourcePath().empty())
        LdSetImageSourcePath(LdDefaultImagePath());
}

PpQnExpr CLdPaletteItem::Apply(const PpQnExpr& picture, const PpQnExpr&) const { return picture; }

void CLdPaletteItem::SetColours(uint32_t background, uint32_t foreground)
{
    background_ = background;
    foreground_ = foreground;
}

void CLdPaletteItem::Serialize(fw::Archive& ar)
{
    if (ar.IsStoring()) {
        // Field order: command id, name, shared picture path, image size, background, foreground,
        // then the raw image bytes; the load branch reads them in the same order.
        ar << commandId_ << name_ << LdImageSourcePath() << uint32_t(image_.size()) << background_ << foreground_;
        if (!image_.empty())
            ar.Write(image_.data(), image_.size());
        return;
    }
    uint32_t command = 0, size = 0, background = 0, foreground = 0;
    std::string name, source;
    ar >> command >> name >> source >> size >> background >> foreground;
    // A damaged size must not make the reader allocate what the file
    // cannot hold.
    ar.RequireStored(size);
    std::vector<uint8_t> image(size);
    if (size)
        ar.ReadExact(image.data(), size);
    // Members change only after every read has returned.
    commandId_ = command;
    name_ = std::move(name);
    background_ = background;
    foreground_ = foreground;
    image_ = std::move(image);
    // The path this item was stored with becomes the shared one for all items.
    LdSetImageSourcePath(source);
}
