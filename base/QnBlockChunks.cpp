/*
 * Serves blocks of fixed size classes from chunks aligned to their own size, each starting with a
 * Chunk header. Alloc takes the head of its class's withRoom_ list, reusing a freed block before
 * bumping into untouched space, and unlinks the chunk once it is full. Free finds the chunk by
 * masking the block's address, pushes the block on the chunk's free list and relinks the chunk. An
 * emptied chunk joins the shared empty_ list while that list is under keepEmpty; otherwise it is
 * unmapped unless its class has no other chunk with room. Every change to shared state runs under
 * the busy_ spin flag.
 */
#include "base/QnBlockChunks.h"

#include <cstdint>
#include <new>
#include <thread>

// A freed block's own first bytes hold the link to its chunk's next freed block.
struct QnBlockChunks::FreeBlock {
    FreeBlock* next;
};

// Sits at the start of its chunk, so a block finds it by rounding down.
struct alignas(64) QnBlockChunks::Chunk {
    Chunk* prev;
    Chunk* next;     // in the class's list of chunks with room
    FreeBlock* free; // blocks given back
    char* bump;      // first block never handed out
    char* end;
    size_t live;
    size_t bytes; // block size of the chunk's class
    bool listed;

    // alignas(64) makes sizeof(Chunk) a multiple of 64, so blocks after the header stay 16-byte
    // aligned in an aligned chunk.
    char* Start() { return reinterpret_cast<char*>(this) + sizeof(Chunk); }
    // With 48-byte blocks and 40 bytes left past bump, a chunk with no freed block is full.
    bool Full() { return !free && size_t(end - bump) < bytes; }
};

QnBlockChunks::Guard::Guard(std::atomic<bool>& busy) : busy_(busy)
{
    // exchange claims the flag; while it is held, the loop only reads and yields, so waiting
    // threads do not keep writing to it.
    while (busy_.exchange(true, std::memory_order_acquire)) {
        while (busy_.load(std::memory_order_relaxed))
            std::this_thread::yield();
    }
}

QnBlockChunks::QnBlockChunks(size_t chunkBytes, size_t minSize, size_t maxSize, size_t grain, Source source)
    : chunkBytes_(chunkBytes), minSize_(minSize), maxSize_(maxSize), grain_(grain), source_(source),
      withRoom_(new Chunk*[(maxSize - minSize) / grain + 1]())
{
}

void QnBlockChunks::Link(Chunk* c, size_t cls)
{
    c->prev = nullptr;
    c->next = withRoom_[cls];
    if (c->next)
        c->next->prev = c;
    withRoom_[cls] = c;
    c->listed = true;
}

void QnBlockChunks::Unlink(Chunk* c, size_t cls)
{
    (c->prev ? c->prev->next : withRoom_[cls]) = c->next;
    if (c->next)
        c->next->prev = c->prev;
    c->prev = c->next = nullptr;
    c->listed = false;
}

QnBlockChunks::Chunk* QnBlockChunks::NewChunk(size_t cls)
{
    // A kept empty chunk may have served another class, so the placement new below clears its old
    // header; chunks_ grows only for newly mapped memory.
    void* at = empty_;
    if (at) {
        empty_ = empty_->next;
        --emptyCount_;
    } else {
        if (!(at = source_.map(chunkBytes_)))
            return nullptr;
        ++chunks_;
    }
    auto* c = new (at) Chunk{};
    c->bump = c->Start();
    c->end = static_cast<char*>(at) + chunkBytes_;
    // ClassOf rounds up: a 40-byte request with minSize 16 and grain 16 gives class 2, so 48-byte
    // blocks.
    c->bytes = minSize_ + cls * grain_;
    Link(c, cls);
    return c;
}

void* QnBlockChunks::Alloc(size_t size)
{
    const size_t cls = ClassOf(size);
    Guard guard(busy_);
    Chunk* c = withRoom_[cls];
    if (!c && !(c = NewChunk(cls)))
        return nullptr;
    void* block;
    if (c->free) {
        block = c->free;
        c->free = c->free->next;
    } else {
        block = c->bump;
        c->bump += c->bytes;
    }
    ++c->live;
    if (c->Full())
        Unlink(c, cls);
    return block;
}

void QnBlockChunks::Free(void* block, size_t size)
{
    if (!block)
        return;
    const size_t cls = ClassOf(size);
    // Rounding down needs chunkBytes to be a power of two and every chunk mapped at a multiple of
    // it.
    auto* c = reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(block) & ~(chunkBytes_ - 1));
    Guard guard(busy_);
    auto* f = static_cast<FreeBlock*>(block);
    f->next = c->free;
    c->free = f;
    --c->live;
    if (c->live == 0 && emptyCount_ < source_.keepEmpty) {
        if (c->listed)
            Unlink(c, cls);
        c->next = empty_;
        empty_ = c;
        ++emptyCount_;
        return;
    }
    if (c->live == 0) {
        // Only an empty chunk whose class list holds another chunk is unmapped; otherwise it is
        // reset and relinked below.
        const bool another = withRoom_[cls] && (withRoom_[cls] != c || c->next);
        if (another) {
            if (c->listed)
                Unlink(c, cls);
            source_.unmap(c, chunkBytes_);
            --chunks_;
            return;
        }
        // The one empty chunk of its class starts afresh.
        c->free = nullptr;
        c->bump = c->Start();
    }
    if (!c->listed)
        Link(c, cls);
}

void QnBlockChunks::Prepare(size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        {
            Guard guard(busy_);
            // This check runs under the guard, but mapping and touching the pages run outside it.
            if (emptyCount_ >= source_.keepEmpty)
                return;
        }
        void* at = source_.map(chunkBytes_);
        if (!at)
            return;
        // A page at a time, so that every page takes its fault here.
        for (size_t offset = 0; offset < chunkBytes_; offset += 4096)
            static_cast<volatile char*>(at)[offset] = 0;
        auto* c = new (at) Chunk{};
        Guard guard(busy_);
        // Another thread may have filled the reserve while this chunk was being touched.
        if (emptyCount_ >= source_.keepEmpty) {
            source_.unmap(at, chunkBytes_);
            return;
        }
        c->next = empty_;
        empty_ = c;
        ++emptyCount_;
        ++chunks_;
    }
}

size_t QnBlockChunks::ReleaseEmpty()
{
    Chunk* released;
    size_t count;
    {
        Guard guard(busy_);
        released = empty_;
        empty_ = nullptr;
        count = emptyCount_;
        // chunks_ drops by exactly the number of chunks taken off the list.
        chunks_ -= emptyCount_;
        emptyCount_ = 0;
    }
    // Unlinked, so the system calls run without the guard.
    while (Chunk* c = released) {
        released = c->next;
        source_.unmap(c, chunkBytes_);
    }
    return count;
}

size_t QnBlockChunks::Chunks()
{
    Guard guard(busy_);
    return chunks_;
}
