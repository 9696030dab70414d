/*
 * Implements an in-memory descriptor and its streams. The descriptor logs each call into events.
 * Open hands out QnMemLsmHandle streams that share the descriptor's Storage through a shared_ptr,
 * so bytes written through one stream are seen by Bytes() and by every other stream on the same
 * descriptor. Each handle keeps its own position and a writable flag fixed when it is opened, and
 * Dup copies both.
 */
#include "lang/testsupport/MemLsmDsc.h"

#include "base/QnExcept.h"

#include <algorithm>
#include <cstring>

PpQnMemLsmDsc QnMemLsmDsc::Make(const std::string& name, int unique) { return QnCreate<QnMemLsmDsc>(name, unique); }

QnMemLsmDsc::QnMemLsmDsc(std::string name, int unique)
    : QnLsmDsc(unique), name_(std::move(name)), storage_(std::make_shared<Storage>())
{
}

QnLsmHandle* QnMemLsmDsc::Open(dh_mode mode)
{
    // The event is logged before any check, so a refused open still appears in events, while opens
    // counts only the opens that return a handle.
    events.push_back("Open " + std::to_string(mode));
    if (failOpen_) {
        QnExcept e(("Can't open " + name_).c_str(), "MemLsmDsc", __LINE__);
        e.raise();
    }
    // Only DH_CREATE may open storage that does not exist yet, and it also empties any bytes
    // already there, so a create after SetBytes starts from length zero.
    if (mode != DH_CREATE && !storage_->exists) {
        QnExcept e((name_ + " does not exist").c_str(), "MemLsmDsc", __LINE__);
        e.raise();
    }
    if (mode == DH_CREATE) {
        storage_->bytes.clear();
        storage_->exists = true;
    }
    ++opens;
    // Every mode other than DH_READ gives a writable stream.
    return new QnMemLsmHandle(storage_, mode != DH_READ);
}

void QnMemLsmDsc::BeginLoad(int bound) { events.push_back("BeginLoad " + std::to_string(bound)); }
void QnMemLsmDsc::EndLoad(int error) { events.push_back("EndLoad " + std::to_string(error)); }
int QnMemLsmDsc::KeepWhatWasLoaded()
{
    events.push_back("Keep");
    return keeps;
}

void QnMemLsmDsc::BeginSave(int bound) { events.push_back("BeginSave " + std::to_string(bound)); }

void QnMemLsmDsc::EndSave(int error, int lossy)
{
    events.push_back("EndSave " + std::to_string(error) + " " + std::to_string(lossy));
}

int QnMemLsmDsc::Compare(const PpQnFlVal& other) const
{
    const std::string& theirs = static_cast<const QnMemLsmDsc*>(other.Get())->name_;
    const int r = name_.compare(theirs);
    // The result of compare is folded to -1, 0 or 1. The static_cast requires other to be a
    // QnMemLsmDsc.
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

void QnMemLsmDsc::SetBytes(std::vector<uint8_t> bytes)
{
    storage_->bytes = std::move(bytes);
    storage_->exists = true;
}

QnMemLsmHandle::QnMemLsmHandle(std::shared_ptr<QnMemLsmDsc::Storage> storage, bool writable, uint64_t position)
    : storage_(std::move(storage)), writable_(writable), position_(position)
{
}

QnLsmHandle* QnMemLsmHandle::Dup() { return new QnMemLsmHandle(storage_, writable_, position_); }

uint64_t QnMemLsmHandle::Read(void* buf, uint64_t n)
{
    const uint64_t size = storage_->bytes.size();
    // A position at or past the end reads nothing. For example, with size 10, position 8 and n 5,
    // it copies 2 bytes and moves to 10; at position 12 it copies 0 and the position stays 12.
    const uint64_t got = position_ >= size ? 0 : std::min(n, size - position_);
    if (got)
        std::memcpy(buf, storage_->bytes.data() + position_, got);
    position_ += got;
    return got;
}

void QnMemLsmHandle::Write(const void* buf, uint64_t n)
{
    if (!writable_) {
        QnExcept e("Stream opened for reading only", "MemLsmDsc", __LINE__);
        e.raise();
    }
    std::vector<uint8_t>& bytes = storage_->bytes;
    // Writing past the end grows the vector and zero-fills any gap left by a Seek beyond the end.
    // For example, size 4, position 6 and n 2 give size 8, with bytes 4 and 5 zero.
    if (position_ + n > bytes.size())
        bytes.resize(position_ + n);
    if (n)
        std::memcpy(bytes.data() + position_, buf, n);
    position_ += n;
}

uint64_t QnMemLsmHandle::Seek(int64_t offset, hp_from from)
{
    // A target past the end is accepted; only a negative target raises.
    const int64_t base = from == HP_BEGIN ? 0 : from == HP_CURRENT ? int64_t(position_) : int64_t(storage_->bytes.size());
    const int64_t target = base + offset;
    if (target < 0) {
        QnExcept e("Seek before the beginning of the stream", "MemLsmDsc", __LINE__);
        e.raise();
    }
    position_ = uint64_t(target);
    return position_;
}

uint64_t QnMemLsmHandle::GetLength() const { return storage_->bytes.size(); }

void QnMemLsmHandle::SetLength(uint64_t length)
{
    if (!writable_) {
        QnExcept e("Stream opened for reading only", "MemLsmDsc", __LINE__);
        e.raise();
    }
    // Truncating does not move the position, so a later Read there returns 0 and a Write there
    // zero-fills up to it.
    storage_->bytes.resize(length);
}
