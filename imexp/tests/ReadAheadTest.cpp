// A file read ahead on a thread of its own: the reader that then asks for
// it sees the very calls, rows and progress it would have seen reading the
// file itself, takes the thread's decode only when it asks for the same
// reduction of the same file, and meets a damaged file's error itself.
#include <gtest/gtest.h>

#include "MemoryPicture.h"
#include "imexp/ImExp.h"
#include "imexp/ReadAhead.h"
#include "imexp/ReadAheadResult.h"
#include "platform/tests/TestFolder.h"

#include <atomic>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// Every step of the progress, in order.
class Steps : public CProgress {
public:
    void Start() override { log += "S;"; }
    void End() override { log += "E;"; }
    int Step(int32_t done, int32_t total) override
    {
        log += std::to_string(done) + "/" + std::to_string(total) + ";";
        return 1;
    }
    std::string log;
};

struct Read {
    imexp::Status status = imexp::Status::Ok();
    MemoryPicture full, preview;
    Steps progress;
    std::vector<uint8_t> bytes;
};

std::unique_ptr<Read> ReadReduced(const std::string& path, int32_t by)
{
    auto r = std::make_unique<Read>();
    r->status = imexp::ReadPictureOrPreview(path, r->full, r->preview, [by](int32_t, int32_t) { return by; },
                                            r->bytes, &r->progress);
    return r;
}

void ExpectSame(const Read& a, const Read& b)
{
    EXPECT_EQ(bool(a.status), bool(b.status));
    EXPECT_EQ(a.status.error, b.status.error);
    for (const auto& [x, y] : {std::pair{&a.full, &b.full}, std::pair{&a.preview, &b.preview}}) {
        EXPECT_EQ(x->calls, y->calls);
        EXPECT_EQ(x->width, y->width);
        EXPECT_EQ(x->height, y->height);
        EXPECT_EQ(x->type, y->type);
        EXPECT_EQ(x->hdpi, y->hdpi);
        EXPECT_EQ(x->rowsSeen, y->rowsSeen);
        EXPECT_TRUE(x->bits == y->bits);
    }
    EXPECT_EQ(a.progress.log, b.progress.log);
    EXPECT_EQ(a.bytes, b.bytes);
}

std::string SavedJpeg(const TestFolder& folder, const char* name, int type, int32_t w, int32_t h)
{
    const std::string path = folder / name;
    EXPECT_TRUE(imexp::WritePicture(path, MemoryPicture(w, h, type)));
    return path;
}

// Whether a read-ahead of path is still waiting to be taken.
bool Waiting(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    const bool waiting = imexp::TakeReadAhead(fd).has_value();
    close(fd);
    return waiting;
}

TEST(ReadAhead, TheReaderSeesWhatItWouldHaveSeenReadingTheFileItself)
{
    TestFolder folder;
    for (const int type : {WA_RGB24, WA_GRAY}) {
        const std::string path = SavedJpeg(folder, "a.jpg", type, 203, 150);
        const auto direct = ReadReduced(path, 4);
        std::atomic<int> asked{0};
        imexp::ReadAhead(path, [&asked](int32_t width, int32_t height) {
            EXPECT_EQ(width, 203);
            EXPECT_EQ(height, 150);
            ++asked;
            return 4;
        });
        // Asked for under another name of the same file.
        const auto ahead = ReadReduced(folder / "./a.jpg", 4);
        EXPECT_EQ(asked, 1);
        ASSERT_TRUE(ahead->status) << ahead->status.error;
        EXPECT_EQ(ahead->preview.width, 51);
        ExpectSame(*direct, *ahead);
        // Taken once: nothing waits any more.
        EXPECT_FALSE(Waiting(path));
    }
}

TEST(ReadAhead, AnotherReductionOrAnotherFileIsReadAsAlways)
{
    TestFolder folder;
    const std::string path = SavedJpeg(folder, "a.jpg", WA_RGB24, 160, 120);
    const std::string other = SavedJpeg(folder, "b.jpg", WA_RGB24, 96, 64);
    const auto direct = ReadReduced(path, 2);
    imexp::ReadAhead(path, [](int32_t, int32_t) { return 4; });
    // Another file leaves the read-ahead waiting for its own.
    ExpectSame(*ReadReduced(other, 2), *ReadReduced(other, 2));
    const auto ahead = ReadReduced(path, 2);
    ExpectSame(*direct, *ahead);
    EXPECT_EQ(ahead->preview.width, 80);
    EXPECT_FALSE(Waiting(path));
}

TEST(ReadAhead, AFileChangedSinceIsReadAgain)
{
    TestFolder folder;
    const std::string path = SavedJpeg(folder, "a.jpg", WA_RGB24, 160, 120);
    const std::string replacement = SavedJpeg(folder, "b.jpg", WA_GRAY, 120, 90);
    // The chooser is asked once the thread holds the file's bytes: the file
    // is written over in place (the same file, other bytes) after that.
    std::atomic<bool> read{false};
    imexp::ReadAhead(path, [&read](int32_t, int32_t) {
        read = true;
        return 2;
    });
    while (!read)
        std::this_thread::yield();
    TestFolder::Write(path, TestFolder::Read(replacement));
    const auto ahead = ReadReduced(path, 2);
    ASSERT_TRUE(ahead->status) << ahead->status.error;
    EXPECT_EQ(ahead->preview.width, 60);
    EXPECT_EQ(ahead->preview.type, WA_GRAY);
    ExpectSame(*ReadReduced(replacement, 2), *ahead);
}

TEST(ReadAhead, ADamagedFileFailsAsItWouldHaveFailed)
{
    TestFolder folder;
    std::string bytes = TestFolder::Read(SavedJpeg(folder, "a.jpg", WA_RGB24, 160, 120));
    bytes.resize(bytes.size() * 2 / 3);
    const std::string path = folder / "cut.jpg";
    TestFolder::Write(path, bytes);
    const auto direct = ReadReduced(path, 2);
    EXPECT_FALSE(direct->status);
    imexp::ReadAhead(path, [](int32_t, int32_t) { return 2; });
    ExpectSame(*direct, *ReadReduced(path, 2));
}

TEST(ReadAhead, ADroppedReadAheadLeavesNothingBehind)
{
    TestFolder folder;
    const std::string path = SavedJpeg(folder, "a.jpg", WA_RGB24, 1600, 1200);
    const auto direct = ReadReduced(path, 2);
    imexp::ReadAhead(path, [](int32_t, int32_t) { return 2; });
    imexp::DropReadAhead();
    EXPECT_FALSE(Waiting(path));
    ExpectSame(*direct, *ReadReduced(path, 2));
    // A missing file is not read ahead at all.
    imexp::ReadAhead(folder / "missing.jpg", [](int32_t, int32_t) { return 2; });
    EXPECT_FALSE(ReadReduced(folder / "missing.jpg", 2)->status);
}

}  // namespace
