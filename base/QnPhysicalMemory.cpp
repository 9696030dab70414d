#include "base/QnPhysicalMemory.h"

#include "base/QnCgroupMemory.h"
#include "base/QnProcFile.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>
#include <time.h>
#include <unistd.h>

namespace {

constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();
// The reading costs a few file reads; the allocator may ask on every
// allocation, so a reading is reused for this long.
constexpr int64_t kCacheNanoseconds = 100'000'000;

std::atomic<QnPhysicalMemoryProvider> provider{nullptr};
std::atomic<uint64_t> cachedValue{0};
std::atomic<int64_t> cachedAt{0}; // 0: nothing read yet

uint64_t ParseBytes(const char* text)
{
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text, &end, 10);
    switch (end ? *end : 0) {
    case 'k': case 'K': value <<= 10; break;
    case 'm': case 'M': value <<= 20; break;
    case 'g': case 'G': value <<= 30; break;
    default: break;
    }
    return value;
}

std::atomic<uint64_t>& budget()
{
    static std::atomic<uint64_t> b{ParseBytes(std::getenv("QN_MEMORY_BUDGET"))};
    return b;
}

// The files of the reading, opened once by each process: a child forked
// without exec would otherwise read its parent's /proc/self.
struct SystemFiles {
    explicit SystemFiles(const std::string& cgroupRoot) : cgroup(cgroupRoot) {}
    pid_t pid = getpid();
    QnProcFile meminfo{"/proc/meminfo"};
    QnProcFile statm{"/proc/self/statm"};
    QnCgroupMemory cgroup;
};

std::mutex filesLock;
// Never deleted: the allocator may read memory while the program's
// statics are destroyed.
SystemFiles* files = nullptr;
// Where the control groups' files are read; under filesLock.
std::string* cgroupRoot = nullptr;

SystemFiles& Files()
{
    if (!files || files->pid != getpid()) {
        delete files;
        files = new SystemFiles(cgroupRoot ? *cgroupRoot : std::string());
    }
    return *files;
}

uint64_t MemAvailable(const SystemFiles& f)
{
    const std::optional<uint64_t> kib = QnProcFile::Text(f.meminfo).Field("MemAvailable");
    return kib ? *kib * 1024 : kUnlimited;
}

uint64_t ResidentBytes(const SystemFiles& f)
{
    // size resident shared ...: the second word, in pages.
    uint64_t pages = 0;
    if (!QnProcFile::Text(f.statm).Number(pages, 1))
        return 0;
    return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// The coarse clock is read from the vDSO without a system call and costs a
// fraction of steady_clock; its few milliseconds of granularity are nothing
// against the cache period.
int64_t NowNanoseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

} // namespace

uint64_t QnReadResidentBytes()
{
    std::lock_guard lock(filesLock);
    return ResidentBytes(Files());
}

uint64_t QnReadSystemMemoryAvailable()
{
    std::lock_guard lock(filesLock);
    SystemFiles& f = Files();
    uint64_t available = std::min(MemAvailable(f), f.cgroup.Headroom());
    if (uint64_t cap = budget().load()) {
        uint64_t resident = ResidentBytes(f);
        available = std::min(available, cap > resident ? cap - resident : 0);
    }
    return available;
}

uint64_t QnGetPhysicalMemoryAvailableNow64()
{
    if (QnPhysicalMemoryProvider p = provider.load())
        return p();
    const int64_t now = NowNanoseconds();
    const uint64_t value = QnReadSystemMemoryAvailable();
    cachedValue.store(value, std::memory_order_relaxed);
    cachedAt.store(now, std::memory_order_relaxed);
    return value;
}

uint64_t QnGetPhysicalMemoryAvailable64()
{
    if (QnPhysicalMemoryProvider p = provider.load())
        return p();
    const int64_t readAt = cachedAt.load(std::memory_order_relaxed);
    if (readAt != 0 && NowNanoseconds() - readAt < kCacheNanoseconds)
        return cachedValue.load(std::memory_order_relaxed);
    return QnGetPhysicalMemoryAvailableNow64();
}

uint64_t QnGetPhysicalMemoryToSpare64()
{
    const uint64_t available = QnGetPhysicalMemoryAvailable64();
    return available > kQnMemoryReserve ? available - kQnMemoryReserve : 0;
}

uint32_t QnGetPhysicalMemoryAvailable()
{
    return static_cast<uint32_t>(std::min<uint64_t>(QnGetPhysicalMemoryAvailable64(), 0xFFFFFFFFu));
}

QnPhysicalMemoryProvider QnSetPhysicalMemoryProvider(QnPhysicalMemoryProvider p)
{
    return provider.exchange(p);
}

void QnSetCgroupRoot(const char* root)
{
    {
        std::lock_guard lock(filesLock);
        if (!cgroupRoot)
            cgroupRoot = new std::string;
        *cgroupRoot = root ? root : "";
        delete files;
        files = nullptr;
    }
    cachedAt.store(0);
}

void QnSetMemoryBudget(uint64_t bytes)
{
    budget().store(bytes);
    cachedAt.store(0);
}

uint64_t QnGetMemoryBudget() { return budget().load(); }
