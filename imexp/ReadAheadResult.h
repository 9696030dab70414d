// What a read-ahead (ReadAhead.h) leaves for the reader that takes it: the
// file as it was read, its bytes, and the reduced decode recorded as the
// calls it made on its work area, to be made again on the real one.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/QnHugePages.h"
#include "imexp/WorkArea.h"

namespace imexp {

class ReadTarget;

// Which file an open descriptor reads, and as of when: the same path may
// name another file, or the file may have changed, by the time it is read
// again.
struct FileIdentity {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;

    static FileIdentity Of(int fd);
    bool operator==(const FileIdentity&) const = default;
};

// A work area that keeps what a reader announced and the rows in the order
// they came (room for them is taken with the first); it refuses further
// rows once the flag it is told to watch is set.
class RecordedPicture : public CAbstractReadWA {
public:
    void StopWhen(const std::atomic<bool>* stop) { stop_ = stop; }

    int SetImageNum(int) override { return 0; }
    int SetLayersNum(int, int) override { return 0; }
    int SetSize(int, int, int width, int height) override;
    int SetType(int, int, int type) override;
    int SetPalette(int, int, PALETTEENTRY* entries, int count) override;
    int SetRes(int, int, int h, int v) override;
    int SetRow(int, int, int row, const unsigned char* data) override;

    // Announces the picture to target and hands it the rows in the order
    // they came, as the reader did.
    void Replay(ReadTarget& target) const;

private:
    const std::atomic<bool>* stop_ = nullptr;
    int32_t width_ = 0, height_ = 0;
    int type_ = 0;
    std::vector<PALETTEENTRY> palette_;
    int hdpi_ = 0, vdpi_ = 0;
    size_t rowBytes_ = 0;
    // Written once as the decoder goes, on the read-ahead's thread: in huge
    // pages, the rows take a page fault each 2 MB rather than each 4 KB.
    QnHugePageBuffer bits_;
    std::vector<int32_t> order_;
};

struct ReadAheadResult {
    FileIdentity file;
    std::vector<uint8_t> bytes;
    // The reduction the preview was decoded at; 0 when there is none.
    int32_t by = 0;
    RecordedPicture preview;
};

// The finished read-ahead of the file open as fd, once its thread is done,
// when that file is still as it was read; nothing when no read-ahead of it
// is under way, the file changed or it could not be read. Taken once.
std::optional<ReadAheadResult> TakeReadAhead(int fd);

} // namespace imexp
