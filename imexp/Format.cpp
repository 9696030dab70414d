/*
 * Identifies a picture format either from the file's first bytes or from a file name's extension,
 * and lists the known formats with the extensions that ask for them. DetectFormat tests magic
 * numbers in a fixed order. A packed DIB is tried last because it has no magic and is known only
 * by its header fields. FormatFromExtension and WritableExtensions both walk the blank-separated
 * extension lists of kFormats, the latter keeping only formats CanWrite accepts. Dib has no entry
 * in kFormats, so no extension ever selects it.
 */
#include "imexp/ImExp.h"

#include "base/QnLittleEndian.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace imexp {

namespace {

bool StartsWith(std::span<const uint8_t> head, const char* magic, size_t n)
{
    return head.size() >= n && std::memcmp(head.data(), magic, n) == 0;
}

bool KnownBits(unsigned bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// A packed DIB has no magic: its header size, one plane and a known bit
// count are what tell it from other data.
bool LooksLikeDib(std::span<const uint8_t> head)
{
    // The check reads up to offset 15 (the bit count at 14), so fewer than 16 bytes can't be
    // judged.
    if (head.size() < 16)
        return false;
    const uint32_t size = QnGetLE32(head.data());
    // A 12-byte header keeps width and height in 16 bits each, so planes sit at offset 8 and the
    // bit count at 10. Every longer header holds them in 32 bits, which moves both fields to 12
    // and 14.
    if (size == 12)
        return QnGetLE16(head.data() + 8) == 1 && KnownBits(QnGetLE16(head.data() + 10));
    const bool knownSize = size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
    return knownSize && QnGetLE16(head.data() + 12) == 1 && KnownBits(QnGetLE16(head.data() + 14));
}

// Each format once, with the extensions that ask for it.
constexpr FormatInfo kFormats[] = {
    {Format::Bmp, "Windows Bitmap", "bmp dib rle"},
    {Format::Jpeg, "JPEG", "jpg jpeg jpe jfif"},
    {Format::Png, "PNG", "png"},
    {Format::Tiff, "TIFF", "tif tiff"},
    {Format::Gif, "GIF", "gif"},
};

// Whether ext is one of the blank-separated words of list.
bool ListHolds(const char* list, const std::string& ext)
{
    for (const char* at = list; *at;) {
        const char* end = std::strchr(at, ' ');
        const size_t n = end ? size_t(end - at) : std::strlen(at);
        if (n == ext.size() && std::memcmp(at, ext.data(), n) == 0)
            return true;
        // Steps over the blank after a word. After the last word it stops on the terminating NUL,
        // which ends the loop. For list "jpg jpeg" and ext "jpeg": "jpg" has n=3 and fails, at
        // moves 4, then "jpeg" matches.
        at += end ? n + 1 : n;
    }
    return false;
}

} // namespace

std::span<const FormatInfo> KnownFormats()
{
    return kFormats;
}

std::vector<std::string> WritableExtensions()
{
    std::vector<std::string> extensions;
    for (const FormatInfo& info : kFormats) {
        if (!CanWrite(info.format))
            continue;
        for (const char* at = info.extensions; *at;) {
            // strcspn gives the length of the current word, or of the rest of the string after the
            // last blank.
            const size_t n = std::strcspn(at, " ");
            std::string extension(1, '.');
            extension.append(at, n);
            extensions.push_back(std::move(extension));
            at += at[n] ? n + 1 : n;
        }
    }
    return extensions;
}

const char* FormatName(Format format)
{
    switch (format) {
    case Format::Bmp: return "BMP";
    case Format::Dib: return "DIB";
    case Format::Jpeg: return "JPEG";
    case Format::Png: return "PNG";
    case Format::Tiff: return "TIFF";
    case Format::Gif: return "GIF";
    default: return "unknown";
    }
}

Format DetectFormat(std::span<const uint8_t> head)
{
    // Requires 18 bytes besides the "BM", so that the 14-byte file header and the size field of
    // the header after it are present. Shorter data starting with "BM" falls through to the later
    // tests.
    if (StartsWith(head, "BM", 2) && head.size() >= 18)
        return Format::Bmp;
    if (StartsWith(head, "\xFF\xD8\xFF", 3))
        return Format::Jpeg;
    if (StartsWith(head, "\x89PNG\r\n\x1A\n", 8))
        return Format::Png;
    // Both byte orders of classic TIFF (42) and BigTIFF (43).
    if (StartsWith(head, "II*\0", 4) || StartsWith(head, "MM\0*", 4) || StartsWith(head, "II+\0", 4) ||
        StartsWith(head, "MM\0+", 4))
        return Format::Tiff;
    if (StartsWith(head, "GIF87a", 6) || StartsWith(head, "GIF89a", 6))
        return Format::Gif;
    // Kept last because it has no magic: any format with a signature matched above wins.
    if (LooksLikeDib(head))
        return Format::Dib;
    return Format::Unknown;
}

Format FormatFromExtension(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last '/' belongs to a directory, so "a.d/file" has no extension. Only '/'
    // is treated as a separator.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return Format::Unknown;
    std::string ext = path.substr(dot + 1);
    // Lower-cased because the lists are lower case, so ".TIF" finds "tif".
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const FormatInfo& info : kFormats)
        if (ListHolds(info.extensions, ext))
            return info.format;
    return Format::Unknown;
}

bool CanWrite(Format format)
{
    // Dib is writable but has no kFormats entry, so WritableExtensions offers no extension for it.
    return format == Format::Bmp || format == Format::Dib || format == Format::Jpeg || format == Format::Png ||
           format == Format::Tiff;
}

} // namespace imexp
