/*
 * QnWriteTemporaryFile makes an unnamed file, fills it through the caller's callback, and
 * registers it under the name of its open file while holding the mutex. QnTakeTemporaryFile
 * removes that entry once and hands the descriptor over, so a second take of the same name finds
 * nothing.
 */
#include "picture/TemporaryFile.h"

#include "platform/SystemError.h"
#include "platform/TempFile.h"
#include "platform/UnnamedFile.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The files written and not yet given over, by name.
std::mutex givenLock;
std::map<std::string, QnTemporaryFile, std::less<>> notYetGiven;

} // namespace

std::string QnWriteTemporaryFile(const std::function<int(int fd)>& write)
{
    const std::string folder = platform::TempFile::TempFolder();
    int fd = -1;
    int error = platform::MakeUnnamedFile(folder, &fd);
    if (!error) {
        // A throw or an error from write closes the descriptor before the error leaves, so only
        // files that were filled are ever registered.
        try {
            error = write(fd);
        } catch (...) {
            close(fd);
            throw;
        }
        if (error)
            close(fd);
    }
    if (error)
        platform::RaiseError("Can't write the temporary file in " + folder + ": " + platform::ErrnoText(error),
                             "FileDesc", __LINE__);
    const std::string name = platform::NameOfOpen(fd);
    const std::lock_guard<std::mutex> lock(givenLock);
    notYetGiven[name] = QnTemporaryFile{fd, QnStampAsMade(fd)};
    return name;
}

QnTemporaryFile QnTakeTemporaryFile(const char* name)
{
    const std::lock_guard<std::mutex> lock(givenLock);
    const auto found = notYetGiven.find(std::string_view(name ? name : ""));
    if (found == notYetGiven.end())
        return {};
    const QnTemporaryFile file = found->second;
    notYetGiven.erase(found);
    return file;
}

std::optional<platform::FileStamp> QnStampAsMade(int fd)
{
    // UTIME_OMIT keeps the access time, and {0, 0} sets the modification time to the epoch before
    // the stamp is taken.
    const timespec longAgo[2] = {{0, UTIME_OMIT}, {0, 0}};
    futimens(fd, longAgo);
    return platform::StampOfOpen(fd);
}
