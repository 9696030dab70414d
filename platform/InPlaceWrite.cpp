#include "platform/InPlaceWrite.h"

#include "platform/AtomicFile.h"
#include "platform/AtomicWriter.h"
#include "platform/BackupName.h"
#include "platform/BackupPutBack.h"
#include "platform/BackupRecord.h"
#include "platform/BackupSettle.h"
#include "platform/FileCopy.h"
#include "platform/FileGrants.h"
#include "platform/FolderNames.h"
#include "platform/HeldFile.h"
#include "platform/SaveMarks.h"
#include "platform/SystemError.h"
#include "platform/UserNotice.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

InPlaceWrite::StepHook stepHook = nullptr;

// Six letters or digits no one can foresee, which make a backup's name one
// that nobody has made before.
std::string UniquePart()
{
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<uint64_t> count{0};
    uint8_t random[6];
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != ssize_t(sizeof random)) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        ContentHash hash;
        const uint64_t parts[] = {uint64_t(now.tv_nsec), uint64_t(now.tv_sec), uint64_t(getpid()), ++count};
        hash.Add(reinterpret_cast<const uint8_t*>(parts), sizeof parts);
        const uint64_t value = hash.Value();
        std::memcpy(random, &value, sizeof random);
    }
    std::string unique;
    for (const uint8_t byte : random)
        unique.push_back(kChars[byte % (sizeof kChars - 1)]);
    return unique;
}

// Gives the complete copy its backup's name, never over a file of that name
// (which anyone may have made in a folder others can write).
int NameBackup(const std::string& copy, const std::string& folder, const std::string& name,
               const std::string& identity, std::string* backup)
{
    int error = EEXIST;
    for (int tries = 0; tries < 16 && error == EEXIST; ++tries) {
        *backup = folder + "/" + BackupName(name, identity, UniquePart());
        error = RenameNoReplace(copy, *backup);
    }
    return error;
}

// Writes from's content into target piece by piece, the record in backup
// saying before each piece what the file holds and what the piece makes of
// it. Returns 0 or the errno of the step that failed.
int WriteContent(int from, int target, int backup, BackupRecord* record)
{
    std::vector<uint8_t> piece(kCopyPiece);
    ContentHash hash;
    FileState state = record->from;
    const auto step = [&](const FileState& next) {
        record->from = state;
        record->to = next;
        return WriteBackupRecord(backup, *record);
    };
    uint64_t written = 0;
    for (;;) {
        size_t got = 0;
        if (const int error = ReadAt(from, piece.data(), piece.size(), written, &got))
            return error;
        if (got == 0)
            break;
        hash.Add(piece.data(), got);
        const FileState next{std::max(written + got, record->oldSize), written + got, hash.Value()};
        if (const int error = step(next))
            return error;
        if (const int error = WriteAt(target, piece.data(), got, written))
            return error;
        written += got;
        state = next;
        ReachedStep(InPlaceWrite::Step::ContentPartlyWritten);
    }
    // A shorter new content: the old one's end goes.
    if (state.size != written) {
        const FileState next{written, written, hash.Value()};
        if (const int error = step(next))
            return error;
        if (ftruncate(target, off_t(written)) != 0)
            return errno;
        state = next;
    }
    record->from = record->to = state;
    return fsync(target) == 0 ? 0 : errno;
}

// Settles the backups of the file open as target (its identity given), held
// here, that writes cut short while this one waited for its lock left in
// folder. Returns 0 or the errno of one that could not be put back.
int SettleOwnBackups(const std::string& folder, const std::string& identity, int target)
{
    LeftMarks left(folder);
    if (!left.Any())
        return 0;
    FolderNames names(folder);
    NoticeGathering notices;
    for (const Backup& found : BackupsAmong(names.Names(), left)) {
        if (found.identity != identity)
            continue;
        if (const int error = SettleBackup(names, found, target))
            return error;
    }
    left.TakeAwaySettled(names.Names());
    return 0;
}

// This write's own failure: the file gets its old content again, whatever
// it holds now (a piece may have been written in part).
int PutBackOwn(int target, int backup, const BackupRecord& record)
{
    FileScan scan;
    if (const int error = scan.Read(target, backup, record.oldSize, {record.from.fresh, record.to.fresh}))
        return error;
    return PutBackContent(target, backup, true, record, scan.Within(record.from, record.to).value_or(scan.AsItIs()),
                          scan, {});
}

} // namespace

void ReachedStep(InPlaceWrite::Step step)
{
    if (stepHook)
        stepHook(step);
}

int InPlaceWrite::Write(int from, const std::string& path, const struct stat& looked)
{
    // The name itself, never a link put in its place since it was looked at.
    const int target = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (target < 0)
        return errno == ELOOP ? ESTALE : errno;
    struct stat info;
    const int opened = fstat(target, &info) != 0 ? errno : SameFile(info, looked) ? 0 : ESTALE;
    if (opened) {
        close(target);
        return opened;
    }
    // Held until the end: an unlocked file with a backup is one to put back.
    // Any reader of the file may hold it too, for as long as it likes: the
    // wait is bounded, and nothing is written when it is in vain.
    const int locked = LockWithin(target, kLockWaitMilliseconds);
    if (locked == kInUseByAnotherProgram) {
        close(target);
        return locked;
    }
    const std::string folder = AtomicWriter::FolderOf(path);
    const std::string identity = FileIdentity(target, "", AT_EMPTY_PATH);
    if (identity.empty()) {
        const int error = errno;
        close(target);
        return error;
    }
    // A write into this very file that was cut short while this one waited
    // for the lock goes back first: this write starts from the old content,
    // and its own backup holds that, not what the other left.
    if (locked == 0) {
        if (const int error = SettleOwnBackups(folder, identity, target)) {
            close(target);
            return error;
        }
    }

    // The copy gets the backup's name only when complete: a backup is never
    // half a file. Cut short before that, it is a leftover like any other.
    // It grants no more than the file (those who may read the file read it
    // once it is kept aside for the user, those who may write the file may
    // put it back), and nobody else may write it.
    SaveMark mark(folder);
    int copyFd = -1;
    std::string copy;
    BackupRecord record;
    int error = AtomicFile::MakeTemp(folder, "", &copy, &copyFd, mark);
    if (!error)
        error = CopyRange(target, 0, copyFd, kBackupContentAt, kToEnd, &record.oldSize);
    // Its size tells a whole copy, even of nothing.
    if (!error && ftruncate(copyFd, off_t(kBackupContentAt + record.oldSize)) != 0)
        error = errno;
    if (!error) {
        record.from = record.to = BackupRecord::Old(record.oldSize);
        error = WriteBackupRecord(copyFd, record);
    }
    if (!error)
        error = GrantNoMoreThan(copyFd, target);
    if (!error && fsync(copyFd) != 0)
        error = errno;
    std::string backup;
    if (!error) {
        ReachedStep(Step::BackupCopied);
        // Found again after a crash only by its mark.
        mark.MakeDurable();
        error = NameBackup(copy, folder, AtomicWriter::NameOf(path), identity, &backup);
        if (!error)
            mark.Made(backup);
    }
    if (error) {
        if (copyFd >= 0) {
            unlink(copy.c_str());
            close(copyFd);
        }
        close(target);
        return error;
    }
    SyncFolder(folder);
    ReachedStep(Step::BackupNamed);
    error = WriteContent(from, target, copyFd, &record);
    if (!error)
        ReachedStep(Step::ContentWritten);
    // Failed half-way, the file gets its old content again; should even
    // that fail, the backup stays for a later putting back.
    if (!error || PutBackOwn(target, copyFd, record) == 0) {
        unlink(backup.c_str());
        SyncFolder(folder);
    }
    close(copyFd);
    close(target);
    return error;
}

void InPlaceWrite::SetStepHook(StepHook hook) { stepHook = hook; }

} // namespace platform
