// The library's boundary: every exception of the readers, writers, work
// areas and the system stops here and becomes the text of a Status.
#include "imexp/ImExp.h"

#include "imexp/Fail.h"
#include "imexp/InputFile.h"
#include "imexp/OutputFile.h"
#include "imexp/ReadAheadResult.h"
#include "imexp/ReadTarget.h"
#include "imexp/Readers.h"
#include "imexp/WriteSource.h"
#include "imexp/Writers.h"

#include "base/QnExcept.h"
#include "platform/AtomicWriter.h"
#include "platform/GlobalBlock.h"
#include "platform/NulInName.h"
#include "platform/SystemError.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace imexp {

namespace {

// Runs work and answers its failure as text after prefix.
template <class Work>
Status Guard(const std::string& prefix, Work&& work)
{
    try {
        work();
        return Status::Ok();
    } catch (const QnExcept& e) {
        return Status::Failed(prefix + e.what());
    } catch (const std::bad_alloc&) {
        return Status::Failed(prefix + "not enough memory");
    } catch (const std::exception& e) {
        return Status::Failed(prefix + e.what());
    } catch (...) {
        return Status::Failed(prefix + "unexpected failure");
    }
}

// The format the first bytes of the open file show.
Format HeadFormat(const OpenFile& file)
{
    // Zeroed so that a short file leaves no stray bytes. pread at offset 0 leaves the file
    // position alone. A failed or empty read (got <= 0) gives an empty span, which DetectFormat
    // answers with Unknown.
    uint8_t head[16] = {};
    const ssize_t got = pread(file.fd, head, sizeof head, 0);
    return DetectFormat({head, got > 0 ? size_t(got) : 0});
}

// Decodes the bytes of the format (Unknown: the one they show) into target.
void Decode(std::span<const uint8_t> bytes, Format format, ReadTarget& target)
{
    if (format == Format::Unknown)
        format = DetectFormat(bytes);
    switch (format) {
    case Format::Bmp: ReadBmp(bytes, target, false); break;
    case Format::Dib: ReadBmp(bytes, target, true); break;
    case Format::Jpeg: ReadJpeg(bytes, target); break;
    case Format::Png: ReadPng(bytes, target); break;
    case Format::Tiff: ReadTiff(bytes, target); break;
    case Format::Gif: ReadGif(bytes, target); break;
    // Reached for Unknown after detection, or for any format without a reader. An empty input gets
    // its own message.
    default: Fail(bytes.empty() ? "the file is empty" : "not a picture file of a known format");
    }
}

// Reads the open file of the given format into target; TIFF keeps its
// strips where its directory says and is read from the file as needed.
void ReadOpenFile(const OpenFile& file, Format format, ReadTarget& target)
{
    if (format == Format::Tiff) {
        ReadTiffFile(file.fd, file.size, target);
        return;
    }
    // Formats other than TIFF are decoded from the whole file in memory. Format is detected again
    // from those bytes.
    Decode(ReadWholeFile(file.fd, file.size), Format::Unknown, target);
}

// The status of a read, with what its target left out.
Status WithDropped(Status status, const std::string& dropped)
{
    // The dropped text is attached only to a success; a failed read reports no dropped features.
    if (status)
        status.dropped = dropped;
    return status;
}

} // namespace

Status ReadPicture(const std::string& path, CAbstractReadWA& sink, CProgress* progress)
{
    return ReadPictureAtLeast(path, sink, 0, 0, progress);
}

Status ReadPictureAtLeast(const std::string& path, CAbstractReadWA& sink, int32_t minWidth, int32_t minHeight,
                          CProgress* progress)
{
    std::string dropped;
    // WithDropped takes dropped by reference and reads it only when it runs, which is after Guard
    // has finished. The text set inside the lambda is therefore seen whichever argument is
    // evaluated first.
    return WithDropped(Guard("Can't open picture " + platform::ShownName(path) + ": ",
                             [&] {
                                 OpenFile file(path);
                                 ReadTarget target(sink, progress);
                                 target.AllowReductionTo(minWidth, minHeight);
                                 ReadOpenFile(file, HeadFormat(file), target);
                                 dropped = target.DroppedText();
                             }),
                       dropped);
}

Status ReadPictureOrPreview(const std::string& path, CAbstractReadWA& sink, CAbstractReadWA& preview,
                            const ReductionChooser& reduction, std::vector<uint8_t>& bytes, CProgress* progress)
{
    bytes.clear();
    std::optional<ReadAheadResult> ahead;
    std::string dropped;
    const Status status = Guard("Can't open picture " + platform::ShownName(path) + ": ", [&] {
        OpenFile file(path);
        // What a read-ahead of this file did is taken while the file is
        // still as it was read; the rest is done here.
        ahead = TakeReadAhead(file.fd);
        const Format format = HeadFormat(file);
        // Non-JPEG files go whole into sink, and bytes stays empty.
        if (format != Format::Jpeg) {
            ReadTarget target(sink, progress);
            ReadOpenFile(file, format, target);
            dropped = target.DroppedText();
            return;
        }
        // The read-ahead's bytes are moved out when present, which avoids a second read of the
        // file.
        std::vector<uint8_t> jpeg = ahead ? std::move(ahead->bytes) : ReadWholeFile(file.fd, file.size);
        int32_t width = 0, height = 0;
        {
            // The header is read at once and shows no progress: a progress
            // started here would end and start again with the decode.
            ReadTarget target(sink, nullptr);
            ReadJpegHeader(jpeg, target);
            width = target.Width();
            height = target.Height();
            dropped = target.DroppedText();
        }
        // A reduction of 1 or less means a full decode straight into sink. bytes stays empty
        // because it is only set at the end of the preview path.
        const int32_t by = reduction(width, height);
        if (by <= 1) {
            ReadTarget target(sink, progress);
            Decode(jpeg, format, target);
            return;
        }
        ReadTarget small(preview, progress);
        // The decoder rounds a reduced size up.
        small.AllowReductionTo((width + by - 1) / by, (height + by - 1) / by);
        // A read-ahead's preview is replayed only if it was made at the same reduction; otherwise
        // the JPEG is decoded again at this one.
        if (ahead && ahead->by == by)
            ahead->preview.Replay(small);
        else
            ReadJpeg(jpeg, small);
        // Handed back only after the preview decode has finished without throwing.
        bytes = std::move(jpeg);
    });
    // A failed read hands back no bytes.
    if (!status)
        bytes.clear();
    return WithDropped(status, dropped);
}

Status ReadPictureFromMemory(std::span<const uint8_t> bytes, CAbstractReadWA& sink, CProgress* progress,
                             Format format, int32_t minWidth, int32_t minHeight)
{
    std::string dropped;
    return WithDropped(Guard("Can't read the picture: ",
                             [&] {
                                 ReadTarget target(sink, progress);
                                 target.AllowReductionTo(minWidth, minHeight);
                                 Decode(bytes, format, target);
                                 dropped = target.DroppedText();
                             }),
                       dropped);
}

Status WritePicture(const std::string& path, const CAbstractWriteWA& source, const WriteOptions& options,
                    CProgress* progress)
{
    return Guard("Can't save picture " + platform::ShownName(path) + ": ", [&] {
        if (platform::HoldsNul(path))
            Fail(platform::kNulInName);
        // An explicit format in the options wins over the file name.
        const Format format = options.format != Format::Unknown ? options.format : FormatFromExtension(path);
        // GIF is caught first so the message names it, rather than the generic one from CanWrite.
        if (format == Format::Gif)
            Fail("GIF pictures can be read but not written");
        if (!CanWrite(format))
            Fail("the file name does not say which format to write (use .bmp, .jpg, .png or .tif)");
        WriteSource rows(source, progress);
        platform::AtomicWriter file(path);
        OutputFile out(file.Fd());
        switch (format) {
        case Format::Jpeg: WriteJpeg(out, rows, options); break;
        case Format::Png: WritePng(out, rows); break;
        case Format::Tiff: WriteTiff(out, rows, options); break;
        // Bmp and Dib both go through WriteBmp.
        default: WriteBmp(out, rows); break;
        }
        // A failed flush throws before Commit, so the file at path is not replaced.
        if (!out.Flush())
            Fail(out.Error());
        file.Commit();
    });
}

WriteOptions WriteOptions::FromText(const char* text, const WriteOptions& base)
{
    WriteOptions options = base;
    if (!text)
        return options;
    std::string all(text);
    // Every accepted separator becomes a blank, so a single split serves all of them. For example,
    // "Quality=90;compression=deflate" gives jpegQuality 90 and tiffCompression "deflate".
    for (char& c : all)
        if (c == ',' || c == ';' || c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    size_t at = 0;
    while (at < all.size()) {
        const size_t end = std::min(all.find(' ', at), all.size());
        const std::string word = all.substr(at, end - at);
        // Consecutive separators yield empty words. These hold no '=' and are skipped, like any
        // other word without one.
        at = end + 1;
        const size_t eq = word.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = word.substr(0, eq);
        // Only the key is lower-cased; the value is kept exactly as written.
        for (char& c : key)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        const std::string value = word.substr(eq + 1);
        if (key == "quality")
            options.jpegQuality = std::atoi(value.c_str());
        else if (key == "compression")
            options.tiffCompression = value;
    }
    return options;
}

std::string WriteOptions::ToText() const
{
    // Produces the two keys FromText recognises, so parsing this text over any base restores both
    // fields.
    return "quality=" + std::to_string(jpegQuality) + " compression=" + tiffCompression;
}

namespace {

SaveOptionsAsker& Asker()
{
    // A function-local static, built on first use, shared by the setter and ImExp_WriteFile.
    static SaveOptionsAsker asker;
    return asker;
}

WriteOptions& Defaults()
{
    static WriteOptions defaults;
    return defaults;
}

ConvertersConfigurer& Configurer()
{
    static ConvertersConfigurer configurer;
    return configurer;
}

} // namespace

void SetSaveOptionsAsker(SaveOptionsAsker asker) { Asker() = std::move(asker); }

WriteOptions DefaultWriteOptions() { return Defaults(); }

void SetDefaultWriteOptions(const WriteOptions& options) { Defaults() = options; }

void SetConvertersConfigurer(ConvertersConfigurer configurer) { Configurer() = std::move(configurer); }

bool IsCancel(const Status& status)
{
    // The text is matched as a suffix because Guard and ImExp_WriteFile put a "Can't ..." prefix
    // before it.
    const std::string_view cancelled(kCancelled);
    return !status.ok && status.error.size() >= cancelled.size() &&
           status.error.compare(status.error.size() - cancelled.size(), cancelled.size(), cancelled) == 0;
}

} // namespace imexp

namespace {

// Per thread, so one thread's call never overwrites the error another thread is about to read.
thread_local std::string g_lastError;
thread_local bool g_lastCancelled = false;

// Every entry point answers through here. A success stores its empty error, which clears the last
// failure.
int Answer(const imexp::Status& status)
{
    g_lastError = status.error;
    g_lastCancelled = imexp::IsCancel(status);
    return status.ok ? 1 : 0;
}

// Puts text in place of the caller's option block, in a block of the same kind.
void ReplaceOptions(char** options, const std::string& text)
{
    // The new block is allocated before the old one is freed. If allocation fails, the caller's
    // options are left as they were.
    platform::GlobalBlock* block = platform::GlobalBlock::Alloc(platform::GlobalBlock::Moveable, text.size() + 1);
    if (!block)
        throw std::bad_alloc();
    // The new block stays locked: the caller receives the locked pointer, just as it handed one
    // in.
    char* fresh = static_cast<char*>(platform::GlobalBlock::Lock(block));
    std::memcpy(fresh, text.c_str(), text.size() + 1);
    if (*options) {
        // The old block is released only when its pointer maps back to a block handle.
        if (platform::GlobalBlock* old = platform::GlobalBlock::Handle(*options)) {
            platform::GlobalBlock::Unlock(old);
            platform::GlobalBlock::Free(old);
        }
    }
    *options = fresh;
}

} // namespace

// The format, options and flag arguments are ignored; ReadPicture detects the format from the
// content.
int ImExp_ReadFile(CAbstractReadWA* sink, HWND, char* file, int, CProgress* progress, char**, int)
{
    if (!sink || !file)
        return Answer(imexp::Status::Failed("Can't open picture: no file or work area given"));
    return Answer(imexp::ReadPicture(file, *sink, progress));
}

int ImExp_WriteFile(const CAbstractWriteWA* source, HWND, char* file, int* format, CProgress* progress,
                    char** options, int flag)
{
    if (!source || !file)
        return Answer(imexp::Status::Failed("Can't save picture: no file or work area given"));
    imexp::WriteOptions parsed =
        imexp::WriteOptions::FromText(options ? *options : nullptr, imexp::DefaultWriteOptions());
    const imexp::Format chosen = imexp::FormatFromExtension(file);
    // Whether to ask depends on the extension alone. The asker runs only if the flag is set, one
    // has been installed, and the name asks for JPEG or TIFF.
    if (flag && imexp::Asker() && (chosen == imexp::Format::Jpeg || chosen == imexp::Format::Tiff)) {
        if (!imexp::Asker()(chosen, parsed))
            return Answer(imexp::Status::Failed(std::string("Can't save picture ") + file + ": " + imexp::kCancelled));
        if (options)
            ReplaceOptions(options, parsed.ToText());
    }
    const imexp::Status status = imexp::WritePicture(file, *source, parsed, progress);
    // *format is written only after a successful save. It receives the format the extension names.
    if (status.ok && format)
        *format = int(imexp::FormatFromExtension(file));
    return Answer(status);
}

int ImExp_ConfigureConverters(HWND)
{
    imexp::WriteOptions defaults = imexp::DefaultWriteOptions();
    // With no configurer, or when the user cancels, the call answers 0 and the defaults stay as
    // they were.
    if (!imexp::Configurer() || !imexp::Configurer()(defaults))
        return 0;
    imexp::SetDefaultWriteOptions(defaults);
    return 1;
}

const char* ImExp_GetLastError() { return g_lastError.c_str(); }

int ImExp_LastErrorIsCancel() { return g_lastCancelled ? 1 : 0; }
