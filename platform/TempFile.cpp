/*
 * Makes new, uniquely named files: TryCreate builds a template from folder, prefix and extension
 * and has mkostemps fill it in, returning the errno on failure. Create wraps TryCreate and raises
 * QnExcept, and TempFolder picks where such files go.
 */
#include "platform/TempFile.h"

#include "platform/SystemError.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

std::string TempFile::TempFolder()
{
    const char* tmpdir = std::getenv("TMPDIR");
    struct stat info;
    // An unset or empty TMPDIR, or one that is not a folder, falls back to /tmp; stat follows
    // links, so a link to a folder counts.
    if (tmpdir && *tmpdir && stat(tmpdir, &info) == 0 && S_ISDIR(info.st_mode))
        return tmpdir;
    return "/tmp";
}

int TempFile::TryCreate(const std::string& folder, const std::string& prefix, const std::string& extension,
                        std::string* path, int* fd)
{
    std::string pattern = folder.empty() ? std::string(".") : folder;
    if (pattern.back() != '/')
        pattern += '/';
    // Folder "a", prefix "p." and extension ".txt" give "a/p.XXXXXX.txt", where only the six X's
    // before the extension are replaced.
    pattern += prefix + "XXXXXX" + extension;
    // mkostemps rewrites the template in place, so it needs a writable copy ending in NUL.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = mkostemps(name.data(), int(extension.size()), O_CLOEXEC);
    // On failure *path and *fd are left untouched.
    if (descriptor < 0)
        return errno;
    *fd = descriptor;
    *path = name.data();
    return 0;
}

std::string TempFile::Create(const std::string& folder, const std::string& prefix, const std::string& extension,
                             int* fd)
{
    std::string path;
    int descriptor = -1;
    if (const int error = TryCreate(folder, prefix, extension, &path, &descriptor))
        RaiseError("Can't create a temporary file in " + (folder.empty() ? std::string(".") : folder) + ": " +
                       ErrnoText(error),
                   "TempFile", __LINE__);
    // Without fd the empty file stays on disk but is closed.
    if (fd)
        *fd = descriptor;
    else
        close(descriptor);
    return path;
}

} // namespace platform
