/*
 * Turns a packed DIB into a BMP file by putting a file header in front of it, and writes that file
 * to a temporary file whose name is returned. WriteClipboardDibToTempFile fetches the clipboard's
 * DIB and passes it to LdWriteDibToTempFile, which checks the DIB's layout first.
 */
#include "editor/app/ClipboardDib.h"

#include "base/QnExcept.h"
#include "editor/document/DocStrings.h"
#include "framework/Clipboard.h"
#include "picture/TemporaryFile.h"
#include "platform/Dib.h"
#include "platform/FileCopy.h"

std::string LdWriteDibToTempFile(const std::vector<uint8_t>& dib)
{
    std::string error;
    const auto layout = platform::ReadDibLayout(dib, &error);
    if (!layout)
        QnExcept(("The picture on the clipboard is damaged: " + error).c_str(), "Lodo40", __LINE__).raise();
    // The file header points past the header and colour table the DIB has.
    const size_t offset = platform::BITMAPFILEHEADER::kSize + layout->bitsOffset;
    std::vector<uint8_t> file(platform::BITMAPFILEHEADER::kSize);
    platform::BITMAPFILEHEADER header;
    // The file size counts the file header plus every DIB byte, whatever the DIB's header claims.
    header.bfSize = uint32_t(platform::BITMAPFILEHEADER::kSize + dib.size());
    header.bfOffBits = uint32_t(offset);
    header.Write(file.data());
    file.insert(file.end(), dib.begin(), dib.end());

    return QnWriteTemporaryFile([&](int fd) { return platform::WriteAt(fd, file.data(), file.size(), 0); });
}

std::string WriteClipboardDibToTempFile()
{
    const auto dib = fw::Clipboard::GetDib();
    if (!dib)
        QnExcept(DocString(IDS_NO_CLIPBOARD_DATA).c_str(), "Lodo40", 1222).raise();
    return LdWriteDibToTempFile(*dib);
}
