/*
 * Files are replaced through AtomicWriter: the bytes are written to its descriptor and Commit puts
 * them in place, or an exception names the target. CreateTemp first settles leftovers in the
 * folder and starts a SaveMark there. MakeTemp then creates the temporary file, records it in that
 * mark and holds it with an exclusive flock. The read helpers read whole files in 64 KiB chunks,
 * and Copy is a full read followed by a Replace.
 */
#include "platform/AtomicFile.h"

#include "platform/AtomicWriter.h"
#include "platform/FolderSettle.h"
#include "platform/HeldFile.h"
#include "platform/SaveMarks.h"
#include "platform/SaverName.h"
#include "platform/SystemError.h"
#include "platform/TempFile.h"

#include "base/QnExcept.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Loops until every byte is written, retrying after EINTR and after short writes; any other error
// returns false with errno left for the caller.
bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

} // namespace

int AtomicFile::CreateTemp(const std::string& folder, const std::string& extension, std::string* path, int* fd,
                           SaveMark* mark)
{
    RemoveLeftovers(folder);
    *mark = SaveMark(folder);
    const int error = MakeTemp(folder, extension, path, fd, *mark);
    // On failure the mark is released here, because the caller gets no file whose end would let it
    // go.
    if (error)
        mark->Release();
    return error;
}

int AtomicFile::MakeTemp(const std::string& folder, const std::string& extension, std::string* path, int* fd,
                         SaveMark& mark)
{
    for (;;) {
        if (const int error = TempFile::TryCreate(folder, kTempPrefix + SaverTag() + ".", extension, path, fd))
            return error;
        // The name goes into the mark as soon as the file exists, before it is held.
        mark.Made(*path);
        // Where files cannot be locked, the saver's tag alone keeps it.
        int locked;
        // Retries only after an interrupted wait; any other flock error ends the loop with locked
        // nonzero.
        while ((locked = flock(*fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        // Taken away by a save that found it before it was held: anew.
        if (locked != 0 || StillNamed(*fd, AT_FDCWD, path->c_str()))
            return 0;
        close(*fd);
        *fd = -1;
    }
}

void AtomicFile::RemoveLeftovers(const std::string& folder) { SettleFolder(folder); }

void AtomicFile::Replace(const std::string& target, std::span<const uint8_t> bytes)
{
    AtomicWriter writer(target);
    if (!WriteAll(writer.Fd(), bytes.data(), bytes.size()))
        RaiseError("Can't write file " + target + ": " + ErrnoText(errno), "AtomicFile", __LINE__);
    writer.Commit();
}

void AtomicFile::Replace(const std::string& target, std::string_view text)
{
    Replace(target, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void AtomicFile::Copy(const std::string& from, const std::string& to)
{
    Replace(to, ReadAll(from));
}

std::string AtomicFile::ReadAll(const std::string& path)
{
    std::optional<std::string> content = ReadIfExists(path);
    if (!content)
        RaiseError("Can't read file " + path + ": " + ErrnoText(ENOENT), "AtomicFile", __LINE__);
    return *content;
}

std::optional<std::string> AtomicFile::ReadIfExists(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Only a missing file yields none; every other open failure raises.
    if (fd < 0 && errno == ENOENT)
        return std::nullopt;
    if (fd < 0)
        RaiseError("Can't read file " + path + ": " + ErrnoText(errno), "AtomicFile", __LINE__);
    std::string content;
    char buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // errno is saved first because close may overwrite it.
            const int error = errno;
            close(fd);
            RaiseError("Can't read file " + path + ": " + ErrnoText(error), "AtomicFile", __LINE__);
        }
        if (got == 0)
            break;
        content.append(buffer, size_t(got));
    }
    close(fd);
    return content;
}

} // namespace platform
