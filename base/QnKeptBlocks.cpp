#include "base/QnKeptBlocks.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <signal.h>

namespace {

// Every instance alive, for the fork handlers; never freed (an instance may
// outlive the statics). Adding and removing hold the list's lock, which the
// handlers hold across the fork.
std::mutex instancesLock;
std::vector<QnKeptBlocks*>* instances = nullptr;

} // namespace

QnKeptBlocks::QnKeptBlocks(size_t granule, size_t keepBytes, Clock::duration idle, Source source)
    : granule_(granule), keepBytes_(keepBytes), idle_(idle), source_(source), now_(source.now)
{
    // Room for every block the bound lets wait and the one freed beyond it,
    // so that a free never allocates.
    kept_.reserve(keepBytes / granule + 1);
    static const bool handlersInstalled =
        pthread_atfork(LockAllBeforeFork, UnlockAllInParent, RestartAllInChild) == 0;
    (void)handlersInstalled;
    std::lock_guard<std::mutex> hold(instancesLock);
    if (!instances)
        instances = new std::vector<QnKeptBlocks*>;
    instances->push_back(this);
}

QnKeptBlocks::~QnKeptBlocks()
{
    {
        std::lock_guard<std::mutex> hold(instancesLock);
        std::erase(*instances, this);
    }
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (watching_)
        pthread_join(watcher_, nullptr);
    Release();
}

void QnKeptBlocks::LockAllBeforeFork()
{
    instancesLock.lock();
    if (instances)
        for (QnKeptBlocks* blocks : *instances)
            blocks->lock_.lock();
}

void QnKeptBlocks::UnlockAllInParent()
{
    if (instances)
        for (QnKeptBlocks* blocks : *instances)
            blocks->lock_.unlock();
    instancesLock.unlock();
}

void QnKeptBlocks::RestartAllInChild()
{
    if (instances)
        for (QnKeptBlocks* blocks : *instances)
            blocks->RestartInChild();
    instancesLock.unlock();
}

void QnKeptBlocks::RestartInChild()
{
    // The watcher is the parent's: the child has no such thread to join or
    // wake, and the wait it left in the condition is no waiter here.
    watching_ = false;
    new (&wake_) std::condition_variable;
    // The parent's kept blocks are copies here that nothing of the child's
    // would give back at rest.
    for (const Kept& k : kept_)
        source_.unmap(k.data, k.bytes);
    kept_.clear();
    keptBytes_ = 0;
    lock_.unlock();
}

QnKeptBlocks::Block QnKeptBlocks::Alloc(size_t bytes)
{
    // A size the rounding would wrap is more than any system has.
    if (bytes == 0 || bytes > SIZE_MAX - granule_)
        return {};
    const size_t wanted = Rounded(bytes);
    Block block = TakeNearest(wanted);
    if (block.data && block.bytes < wanted) {
        // The pages kept move along; a list fills the room it asks for from
        // the start, so it writes them first.
        if (void* longer = source_.remap(block.data, block.bytes, wanted))
            return Block{longer, wanted};
        source_.unmap(block.data, block.bytes);
        block = {};
    }
    if (!block.data) {
        block.data = source_.map(wanted);
        block.bytes = block.data ? wanted : 0;
    }
    return block;
}

QnKeptBlocks::Block QnKeptBlocks::TakeNearest(size_t wanted)
{
    std::lock_guard<std::mutex> hold(lock_);
    GiveBackSurplus(now_());
    // The smallest that holds wanted bytes, unless it is more than twice as
    // large: that one would hold its memory for a list that needs a
    // fraction of it, and is left for a longer one. Else the largest that
    // is smaller, to be extended.
    const auto better = [&](const Kept& k, const Kept& than) {
        const bool fits = k.bytes >= wanted, thanFits = than.bytes >= wanted;
        return fits != thanFits ? fits : (fits ? k.bytes < than.bytes : k.bytes > than.bytes);
    };
    size_t best = kept_.size();
    for (size_t i = 0; i < kept_.size(); ++i)
        if (kept_[i].bytes / 2 <= wanted && (best == kept_.size() || better(kept_[i], kept_[best])))
            best = i;
    if (best == kept_.size())
        return {};
    const Block block{kept_[best].data, kept_[best].bytes};
    keptBytes_ -= block.bytes;
    kept_.erase(kept_.begin() + ptrdiff_t(best));
    return block;
}

size_t QnKeptBlocks::Shrink(void* data, size_t bytes, size_t newBytes)
{
    bytes = Rounded(bytes);
    newBytes = Rounded(newBytes == 0 ? 1 : newBytes);
    if (newBytes < bytes)
        source_.unmap(static_cast<char*>(data) + newBytes, bytes - newBytes);
    return std::min(bytes, newBytes);
}

void QnKeptBlocks::Free(void* data, size_t bytes)
{
    if (!data)
        return;
    bytes = Rounded(bytes);
    if (bytes > keepBytes_) {
        source_.unmap(data, bytes);
        return;
    }
    std::lock_guard<std::mutex> hold(lock_);
    const Clock::time_point now = now_();
    kept_.push_back(Kept{data, bytes, now});
    keptBytes_ += bytes;
    GiveBackSurplus(now);
    // Kept into an empty list: the watcher sleeps with no deadline. Into a
    // longer one, the watcher's deadline (the oldest's) comes first.
    if (kept_.size() == 1)
        WakeWatcher();
}

size_t QnKeptBlocks::KeptBytes()
{
    std::lock_guard<std::mutex> hold(lock_);
    return keptBytes_;
}

void QnKeptBlocks::Release()
{
    std::lock_guard<std::mutex> hold(lock_);
    for (const Kept& k : kept_)
        source_.unmap(k.data, k.bytes);
    kept_.clear();
    keptBytes_ = 0;
}

void QnKeptBlocks::SetClock(Clock::time_point (*now)())
{
    std::lock_guard<std::mutex> hold(lock_);
    if (now != now_) {
        now_ = now;
        for (Kept& k : kept_)
            k.freedAt = now_();
    }
    wake_.notify_all();
}

void QnKeptBlocks::WakeWatcher()
{
    if (watching_) {
        wake_.notify_all();
        return;
    }
    // The watcher takes no signal meant for the program: it starts with
    // every signal blocked. Without a thread the blocks still go back at
    // the next call.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    watching_ = pthread_create(
                    &watcher_, nullptr,
                    [](void* self) -> void* {
                        static_cast<QnKeptBlocks*>(self)->Watch();
                        return nullptr;
                    },
                    this) == 0;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void QnKeptBlocks::Watch()
{
    std::unique_lock<std::mutex> hold(lock_);
    while (!stopping_) {
        const Clock::time_point now = now_();
        GiveBackSurplus(now);
        if (kept_.empty())
            wake_.wait(hold);
        else
            wake_.wait_for(hold, kept_.front().freedAt + idle_ - now);
    }
}

void QnKeptBlocks::GiveBackSurplus(Clock::time_point now)
{
    // Blocks are kept oldest first: those idle too long, and those beyond
    // the bound, lead the list.
    size_t n = 0;
    for (; n < kept_.size() && (now - kept_[n].freedAt >= idle_ || keptBytes_ > keepBytes_); ++n) {
        source_.unmap(kept_[n].data, kept_[n].bytes);
        keptBytes_ -= kept_[n].bytes;
    }
    kept_.erase(kept_.begin(), kept_.begin() + ptrdiff_t(n));
}
