#include "platform/UnnamedFile.h"

#include "platform/AtomicFile.h"
#include "platform/FolderNames.h"
#include "platform/FolderSettle.h"
#include "platform/HeldFile.h"
#include "platform/SaveMarks.h"
#include "platform/SaverName.h"
#include "platform/TempFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view kOpenFolder = "/proc/self/fd/";

// True when fd's file opens by NameOfOpen (no /proc, no file by it).
bool OpensByName(int fd)
{
    struct stat held, named;
    return fstat(fd, &held) == 0 && stat(NameOfOpen(fd).c_str(), &named) == 0 && SameFile(held, named);
}

} // namespace

int MakeUnnamedFile(const std::string& folder, int* fd)
{
    RemoveOwnLeftovers(folder);
    // O_EXCL: nobody links it into a folder later, through /proc either.
    const int made = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    // EISDIR, EINVAL: a kernel without O_TMPFILE; EOPNOTSUPP: a file system.
    if (made < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        return MakeNamedThenUnlinked(folder, fd);
    if (made < 0)
        return errno;
    if (!OpensByName(made)) {
        close(made);
        return ENOENT;
    }
    *fd = made;
    return 0;
}

int MakeNamedThenUnlinked(const std::string& folder, int* fd)
{
    SaveMark mark(folder);
    std::string path;
    int made = -1;
    if (const int error = TempFile::TryCreate(folder, AtomicFile::kTempPrefix + SaverTag() + ".", "", &path, &made))
        return error;
    mark.Made(path);
    // Gone already when another save took it for a leftover meanwhile.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
        const int error = errno;
        close(made);
        return error;
    }
    if (!OpensByName(made)) {
        close(made);
        return ENOENT;
    }
    *fd = made;
    return 0;
}

std::string NameOfOpen(int fd) { return std::string(kOpenFolder) + std::to_string(fd); }

bool IsNameOfOpen(std::string_view name) { return name.starts_with(kOpenFolder); }

void RemoveOwnLeftovers(const std::string& folder)
{
    LeftMarks left(folder);
    if (!left.Any())
        return;
    FolderNames names(folder);
    RemoveLeftTemps(names, left, true);
    left.TakeAwaySettled(names.Names());
}

} // namespace platform
