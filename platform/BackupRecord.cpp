/*
 * Writes and reads the fixed-size record kept at offset 0 of a backup, and provides the content
 * hash its file states use. WriteBackupRecord lays out a marker, the old size, the from and to
 * states, a flag word and a check hash over all bytes before the check, then writes them in one
 * pwrite. ReadBackupRecord accepts a record only when it is read whole, its marker and check
 * match, and both states are Possible for its old size. ContentHash folds data in blocks across
 * several lanes and keeps a partial block pending, so Add may take pieces of any size.
 */
#include "platform/BackupRecord.h"

#include "base/QnLittleEndian.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

// One step of the hash: a bijection of the word for any state, so two
// contents that differ in one word never meet.
uint64_t Mix(uint64_t state, uint64_t word)
{
    uint64_t h = state ^ word;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h + 0x9e3779b97f4a7c15ull;
}

uint64_t Word(const uint8_t* bytes) { return QnGetLE64(bytes); }

constexpr char kMagic[8] = {'Q', 'n', 'B', 'a', 'c', 'k', 'u', 'p'};

// Where the fields lie in the record.
enum Offset : size_t {
    kOldSize = 8,
    kFrom = 16,
    kTo = 40,
    kFlags = 64,
    kCheck = 72,
};
// Each state takes three 64-bit words (size, fresh, hash), as PutState lays them out, and the
// check is the record's last word.
static_assert(kTo == kFrom + 3 * sizeof(uint64_t));
static_assert(kFlags == kTo + 3 * sizeof(uint64_t));
static_assert(kCheck + sizeof(uint64_t) == kBackupRecordSize);

constexpr uint32_t kPutBack = 1;

void PutState(uint8_t* at, const FileState& state)
{
    QnPutLE64(at, state.size);
    QnPutLE64(at + 8, state.fresh);
    QnPutLE64(at + 16, state.hash);
}

FileState GetState(const uint8_t* at) { return {QnGetLE64(at), QnGetLE64(at + 8), QnGetLE64(at + 16)}; }

uint64_t CheckOf(const uint8_t* record)
{
    ContentHash check;
    check.Add(record, kCheck);
    return check.Value();
}

// A state that a write or a putting back can make of a file.
bool Possible(const FileState& state, uint64_t oldSize)
{
    // Fresh bytes never exceed the size, and only an all-new file may be longer than the old
    // content: size 10, fresh 4 with oldSize 8 is refused.
    return state.fresh <= state.size && (state.fresh == state.size || state.size <= oldSize);
}

} // namespace

void ContentHash::AddBlock(const uint8_t* block)
{
    for (size_t lane = 0; lane < kLanes; ++lane)
        lanes_[lane] = Mix(lanes_[lane], Word(block + lane * sizeof(uint64_t)));
}

void ContentHash::Add(const uint8_t* data, size_t size)
{
    // length_ counts every byte added, and Value mixes it in, so contents that differ only by the
    // zeros padding adds still hash apart.
    length_ += size;
    if (pendingSize_ > 0) {
        const size_t take = size < kBlock - pendingSize_ ? size : kBlock - pendingSize_;
        std::memcpy(pending_ + pendingSize_, data, take);
        pendingSize_ += take;
        data += take;
        size -= take;
        if (pendingSize_ < kBlock)
            return;
        AddBlock(pending_);
        pendingSize_ = 0;
    }
    for (; size >= kBlock; data += kBlock, size -= kBlock)
        AddBlock(data);
    std::memcpy(pending_, data, size);
    pendingSize_ = size;
}

uint64_t ContentHash::Value() const
{
    // Padding is done on a copy, so the pending bytes stay as they are and Add may go on after
    // Value.
    ContentHash last = *this;
    if (pendingSize_ > 0) {
        std::memset(last.pending_ + pendingSize_, 0, kBlock - pendingSize_);
        last.AddBlock(last.pending_);
    }
    uint64_t value = length_;
    for (const uint64_t lane : last.lanes_)
        value = Mix(value, lane);
    return value;
}

int WriteBackupRecord(int fd, const BackupRecord& record)
{
    uint8_t bytes[kBackupRecordSize] = {};
    std::memcpy(bytes, kMagic, sizeof kMagic);
    QnPutLE64(bytes + kOldSize, record.oldSize);
    PutState(bytes + kFrom, record.from);
    PutState(bytes + kTo, record.to);
    QnPutLE32(bytes + kFlags, record.putBack ? kPutBack : 0);
    QnPutLE64(bytes + kCheck, CheckOf(bytes));
    // Within one block: a kill never leaves half of it written.
    for (;;) {
        // A short write is reported as EIO rather than finished with a second call.
        const ssize_t put = pwrite(fd, bytes, sizeof bytes, 0);
        if (put == ssize_t(sizeof bytes))
            return 0;
        if (put >= 0)
            return EIO;
        if (errno != EINTR)
            return errno;
    }
}

bool ReadBackupRecord(int fd, BackupRecord* record)
{
    uint8_t bytes[kBackupRecordSize];
    ssize_t got;
    while ((got = pread(fd, bytes, sizeof bytes, 0)) < 0 && errno == EINTR) {
    }
    if (got != ssize_t(sizeof bytes) || std::memcmp(bytes, kMagic, sizeof kMagic) != 0 ||
        QnGetLE64(bytes + kCheck) != CheckOf(bytes))
        return false;
    record->oldSize = QnGetLE64(bytes + kOldSize);
    record->from = GetState(bytes + kFrom);
    record->to = GetState(bytes + kTo);
    record->putBack = (QnGetLE32(bytes + kFlags) & kPutBack) != 0;
    // A record whose check matches but whose states no write could make is refused as well.
    return Possible(record->from, record->oldSize) && Possible(record->to, record->oldSize);
}

} // namespace platform
