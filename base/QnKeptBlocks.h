// Blocks of megabytes, each mapped on its own, kept for reuse when freed: the
// next block of about the same size takes memory already touched instead of
// fresh pages, whose first touches cost more than the work that fills them.
// When no kept block fits, a smaller one is extended to the size: the room
// added is fresh, but a list seldom fills all the room it asks for. What is
// kept is bounded, and a block not taken again for a while goes back to the
// system: at the next call, or, when none comes, from a watcher thread that
// sleeps until the oldest block has waited that long. A child forked
// without exec (a library's caller may fork) starts sound: no lock held by
// a thread it does not have, no kept block of its parent's, and a watcher
// of its own once it keeps one.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <pthread.h>
#include <vector>

class QnKeptBlocks {
public:
    using Clock = std::chrono::steady_clock;

    struct Source {
        // A block of bytes (a multiple of the granule), or null.
        void* (*map)(size_t bytes);
        // Returns bytes from a block, or its tail from a granule on.
        void (*unmap)(void* at, size_t bytes);
        // The block made newBytes long, perhaps moved; null when it cannot
        // be, the block then as it was.
        void* (*remap)(void* block, size_t bytes, size_t newBytes);
        Clock::time_point (*now)();
    };

    struct Block {
        void* data = nullptr;
        size_t bytes = 0; // whole granules, at least what was asked
    };

    // Blocks are whole granules (a power of two); at most keepBytes wait for
    // reuse, none longer than idle.
    QnKeptBlocks(size_t granule, size_t keepBytes, Clock::duration idle, Source source);
    // Stops the watcher and gives every kept block back.
    ~QnKeptBlocks();
    QnKeptBlocks(const QnKeptBlocks&) = delete;
    QnKeptBlocks& operator=(const QnKeptBlocks&) = delete;

    // A block of at least bytes, at most twice the granules asked for; none
    // (null data) when the system has no memory left.
    Block Alloc(size_t bytes);
    // A block of Alloc cut to hold newBytes, in place: the size it has now.
    size_t Shrink(void* data, size_t bytes, size_t newBytes);
    // Keeps a block of Alloc for reuse; bytes is the size it has.
    void Free(void* data, size_t bytes);
    // Bytes of the blocks waiting for reuse.
    size_t KeptBytes();
    // Gives every kept block back.
    void Release();
    // Times the blocks by another clock. Tests move a clock of their own and
    // call this again each time they have moved it: the watcher sleeps by
    // the system's clock, and is woken to look at the time. A clock that
    // replaces another counts the blocks kept as freed at its now.
    void SetClock(Clock::time_point (*now)());

private:
    struct Kept {
        void* data;
        size_t bytes;
        Clock::time_point freedAt;
    };

    size_t Rounded(size_t bytes) const { return (bytes + granule_ - 1) & ~(granule_ - 1); }
    // Takes the kept block that serves wanted bytes best out of the list.
    Block TakeNearest(size_t wanted);
    // Gives back the blocks idle too long and the oldest beyond the bound;
    // called under the lock.
    void GiveBackSurplus(Clock::time_point now);
    // The watcher's loop: gives back what has waited too long, then sleeps
    // until the oldest block left will have, or, with none left, until a
    // block is kept.
    void Watch();
    // Starts the watcher when the first block is kept, or wakes it when a
    // block is kept into an empty list; called under the lock.
    void WakeWatcher();
    // Around fork: every instance's lock is taken before, so that no other
    // thread holds one in the child, and given up after in both.
    static void LockAllBeforeFork();
    static void UnlockAllInParent();
    static void RestartAllInChild();
    // The child's copy: no watcher, nothing kept, the lock free.
    void RestartInChild();

    const size_t granule_, keepBytes_;
    const Clock::duration idle_;
    const Source source_;
    // A block is asked for once for megabytes of work: a mutex, held over
    // the system calls too, costs nothing beside it; blocks are taken and
    // given back by the GUI thread and by workers, and by the watcher.
    std::mutex lock_;
    Clock::time_point (*now_)(); // source_.now, or the clock of SetClock
    std::vector<Kept> kept_;     // oldest first
    size_t keptBytes_ = 0;
    std::condition_variable wake_;
    // A thread of the process's own, not a std::thread: a child forked
    // while it runs holds a handle to a thread it does not have, which it
    // must forget rather than join.
    pthread_t watcher_{};
    bool watching_ = false;
    bool stopping_ = false;
};
