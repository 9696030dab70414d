/*
 * Loads and saves the editor's settings through fw::ProfileStore, one pair of functions per
 * section. Each loader passes its default as the store's fallback for every key, and each saver
 * writes back the same keys its loader reads. Colours are kept as three integer keys, one per
 * channel, and packed into a single 0x00BBGGRR value in memory. The plug-in folder is only read,
 * and it is resolved against the program's folder.
 */
#include "editor/app/AppSettings.h"

#include "framework/ProfileBatch.h"
#include "framework/ProfileStore.h"

#include <algorithm>

namespace {

uint32_t ReadColour(fw::ProfileStore& profile, const char* section, const char* r, const char* g, const char* b,
                    int32_t fallback)
{
    // The fallback is used for each channel separately, and only the low byte of what is read is
    // kept: a stored 300 gives 44. A fallback of 255 gives white (0xFFFFFF), and 0 gives black.
    const auto byte = [&](const char* key) { return uint32_t(profile.GetInt(section, key, fallback)) & 0xFF; };
    // Red goes in bits 0-7, green in 8-15 and blue in 16-23, so R=1, G=2, B=3 packs to 0x030201.
    return byte(r) | byte(g) << 8 | byte(b) << 16;
}

void WriteColour(fw::ProfileStore& profile, const char* section, const char* r, const char* g, const char* b,
                 uint32_t colour)
{
    // This undoes ReadColour's packing, and any bits above 23 are not written.
    profile.WriteInt(section, r, int32_t(colour & 0xFF));
    profile.WriteInt(section, g, int32_t(colour >> 8 & 0xFF));
    profile.WriteInt(section, b, int32_t(colour >> 16 & 0xFF));
}

constexpr const char* kInterface = "INTERFACE";
constexpr const char* kConverters = "Converters";

}  // namespace

void LdAppSettings::LoadColors(fw::ProfileStore& profile)
{
    foreground = ReadColour(profile, "COLOR", "Fore_R", "Fore_G", "Fore_B", 255);
    background = ReadColour(profile, "COLOR", "Back_R", "Back_G", "Back_B", 0);
}

void LdAppSettings::SaveColors(fw::ProfileStore& profile) const
{
    WriteColour(profile, "COLOR", "Fore_R", "Fore_G", "Fore_B", foreground);
    WriteColour(profile, "COLOR", "Back_R", "Back_G", "Back_B", background);
}

void LdAppSettings::LoadInterface(fw::ProfileStore& profile)
{
    sound = profile.GetInt(kInterface, "Sound", 1);
    animation = profile.GetInt(kInterface, "Animation", 1);
    palette = profile.GetInt(kInterface, "Palette", 1);
    paletteX = profile.GetInt(kInterface, "PaletteX", -1);
    paletteY = profile.GetInt(kInterface, "PaletteY", -1);
    paletteW = profile.GetInt(kInterface, "PaletteW", -1);
    paletteH = profile.GetInt(kInterface, "PaletteH", -1);
    fill = profile.GetInt(kInterface, "Fill", 0);
    undoDepth = profile.GetInt(kInterface, "UndoDepth", 5);
}

void LdAppSettings::SaveInterface(fw::ProfileStore& profile) const
{
    profile.WriteInt(kInterface, "Sound", sound);
    profile.WriteInt(kInterface, "Animation", animation);
    profile.WriteInt(kInterface, "Palette", palette);
    profile.WriteInt(kInterface, "PaletteX", paletteX);
    profile.WriteInt(kInterface, "PaletteY", paletteY);
    profile.WriteInt(kInterface, "PaletteW", paletteW);
    profile.WriteInt(kInterface, "PaletteH", paletteH);
    profile.WriteInt(kInterface, "Fill", fill);
    profile.WriteInt(kInterface, "UndoDepth", undoDepth);
}

void LdLoadBrushParams(fw::ProfileStore& profile, CBrushParams& brush)
{
    brush.shape = profile.GetInt("BRUSH", "Shape", 0);
    brush.smooth = profile.GetInt("BRUSH", "Smooth", 0);
    brush.size = profile.GetInt("BRUSH", "Size", 15);
    brush.color = ReadColour(profile, "BRUSH", "R", "G", "B", 0);
}

void LdSaveBrushParams(fw::ProfileStore& profile, const CBrushParams& brush)
{
    profile.WriteInt("BRUSH", "Shape", brush.shape);
    profile.WriteInt("BRUSH", "Smooth", brush.smooth);
    profile.WriteInt("BRUSH", "Size", brush.size);
    WriteColour(profile, "BRUSH", "R", "G", "B", brush.color);
}

std::string LdPlugInFolder(fw::ProfileStore& profile, const std::string& programFolder)
{
    const std::string dir = profile.GetString("PLUGIN_DIR", "dir", "");
    std::string folder = programFolder;
    // The separator is added so that "/opt/app" becomes "/opt/app/Plugins". An empty program
    // folder stays empty, which leaves a bare relative "Plugins".
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    if (dir.empty())
        return folder + "Plugins";
    // A leading '/' makes the folder absolute, so programFolder is ignored.
    if (dir.front() == '/')
        return dir;
    return folder + dir;
}

imexp::WriteOptions LdLoadConverterSettings(fw::ProfileStore& profile)
{
    imexp::WriteOptions options;
    // The WriteOptions default serves as the fallback, and the value is clamped to 1..100: a
    // stored 0 becomes 1 and 250 becomes 100.
    options.jpegQuality = std::clamp(profile.GetInt(kConverters, "JPEGQuality", options.jpegQuality), 1, 100);
    options.tiffCompression = profile.GetString(kConverters, "TIFFCompression", options.tiffCompression);
    return options;
}

void LdSaveConverterSettings(fw::ProfileStore& profile, const imexp::WriteOptions& options)
{
    // The batch is held for the whole function, so both writes fall within its lifetime.
    const fw::ProfileBatch batch(profile);
    profile.WriteInt(kConverters, "JPEGQuality", options.jpegQuality);
    profile.WriteString(kConverters, "TIFFCompression", options.tiffCompression);
}
