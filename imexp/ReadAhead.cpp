#include "imexp/ReadAhead.h"

#include "imexp/InputFile.h"
#include "imexp/ReadAheadResult.h"
#include "imexp/ReadTarget.h"
#include "imexp/Readers.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <unistd.h>

namespace imexp {

FileIdentity FileIdentity::Of(int fd)
{
    struct stat info;
    if (fstat(fd, &info) != 0)
        return FileIdentity{};
    return FileIdentity{uint64_t(info.st_dev), uint64_t(info.st_ino), uint64_t(info.st_size),
                        int64_t(info.st_mtim.tv_sec), int64_t(info.st_mtim.tv_nsec)};
}

int RecordedPicture::SetSize(int, int, int width, int height)
{
    width_ = width;
    height_ = height;
    return 0;
}

int RecordedPicture::SetType(int, int, int type)
{
    type_ = type;
    return 0;
}

int RecordedPicture::SetPalette(int, int, PALETTEENTRY* entries, int count)
{
    palette_.assign(entries, entries + count);
    return 0;
}

int RecordedPicture::SetRes(int, int, int h, int v)
{
    hdpi_ = h;
    vdpi_ = v;
    return 0;
}

int RecordedPicture::SetRow(int, int, int row, const unsigned char* data)
{
    if ((stop_ && stop_->load(std::memory_order_relaxed)) || row < 0 || row >= height_)
        return 1;
    if (!bits_) {
        // The size and type are announced by now, in whichever order.
        rowBytes_ = size_t(platform::DibRowBytes(uint64_t(width_), unsigned(WaBitsPerPixel(type_))));
        bits_ = QnHugePageBuffer(rowBytes_ * size_t(height_));
        order_.reserve(size_t(height_));
    }
    std::memcpy(bits_.Data() + size_t(row) * rowBytes_, data, rowBytes_);
    order_.push_back(row);
    return 0;
}

void RecordedPicture::Replay(ReadTarget& target) const
{
    target.Begin(width_, height_, type_, palette_.data(), int(palette_.size()), hdpi_, vdpi_);
    for (const int32_t row : order_)
        target.PutRow(row, bits_.Data() + size_t(row) * rowBytes_);
}

namespace {

// The read-ahead under way: its thread fills result, which is read only
// once the thread has been joined.
struct Work {
    std::string path;
    // The file the path named when the read-ahead started.
    uint64_t device = 0, inode = 0;
    std::atomic<bool> stop{false};
    bool read = false;
    ReadAheadResult result;
    std::thread thread;

    Work() { result.preview.StopWhen(&stop); }
    ~Work()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
    }
};

std::mutex workMutex;
// Destroyed at exit after every other use: a thread still running then is
// stopped and joined.
std::unique_ptr<Work>& Current()
{
    static std::unique_ptr<Work> work;
    return work;
}

// On the thread: what ReadPictureOrPreview does with a JPEG before it hands
// rows to its preview, with the rows kept here. Failures leave the reader
// to do the work and meet them itself.
void Run(Work& work, const ReductionChooser& reduction)
{
    try {
        const OpenFile file(work.path);
        work.result.file = FileIdentity::Of(file.fd);
        work.result.bytes = ReadWholeFile(file.fd, file.size);
        work.read = work.result.bytes.size() == work.result.file.size;
        if (!work.read || DetectFormat(work.result.bytes) != Format::Jpeg)
            return;
        RecordedPicture header;
        int32_t width = 0, height = 0;
        {
            ReadTarget target(header, nullptr);
            ReadJpegHeader(work.result.bytes, target);
            width = target.Width();
            height = target.Height();
        }
        const int32_t by = reduction(width, height);
        if (by <= 1 || work.stop)
            return;
        ReadTarget small(work.result.preview, nullptr);
        small.AllowReductionTo((width + by - 1) / by, (height + by - 1) / by);
        ReadJpeg(work.result.bytes, small);
        work.result.by = by;
    } catch (...) {
        work.result.by = 0;
    }
}

} // namespace

void ReadAhead(const std::string& path, ReductionChooser reduction)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    auto work = std::make_unique<Work>();
    work->path = path;
    work->device = uint64_t(info.st_dev);
    work->inode = uint64_t(info.st_ino);
    Work& started = *work;
    work->thread = std::thread([&started, reduction = std::move(reduction)] { Run(started, reduction); });
    std::unique_ptr<Work> old;
    {
        std::lock_guard lock(workMutex);
        old = std::exchange(Current(), std::move(work));
    }
}

void DropReadAhead()
{
    std::unique_ptr<Work> old;
    {
        std::lock_guard lock(workMutex);
        old = std::move(Current());
    }
}

std::optional<ReadAheadResult> TakeReadAhead(int fd)
{
    const FileIdentity opened = FileIdentity::Of(fd);
    std::unique_ptr<Work> work;
    {
        std::lock_guard lock(workMutex);
        // The same file under whatever name it was given.
        if (!Current() || Current()->device != opened.device || Current()->inode != opened.inode)
            return std::nullopt;
        work = std::move(Current());
    }
    work->thread.join();
    if (!work->read || work->result.file != opened)
        return std::nullopt;
    ReadAheadResult result = std::move(work->result);
    result.preview.StopWhen(nullptr);
    return result;
}

} // namespace imexp
