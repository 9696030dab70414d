// Replacing a file so that it is never seen half written: the new content
// goes into a temporary file beside the target, is flushed to the disk and
// only then renamed over the target. On any failure the temporary file is
// removed and the target is left as it was; what a save that was killed
// midway left (its mark says so, SaveMarks) is removed by the next save
// into the folder.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class SaveMark;

class AtomicFile {
public:
    // Prefix of the temporary files made beside a target; the saving
    // process's tag (SaverTag) and a dot follow it.
    static constexpr const char* kTempPrefix = "~qntmp";

    // Makes a new temporary file for a save in folder, named kTempPrefix,
    // this process's tag, a dot, six unique characters and extension, open
    // for writing in *fd; see TempFile::Create. The file is held (an flock
    // on *fd) until every descriptor of it is closed: no other save takes
    // it away meanwhile, even one that cannot see this process. Leftovers
    // of saves killed midway are removed from folder first. *mark becomes
    // the save's mark in folder, to be let go once the file has gone (its
    // name given to the target, or removed). Returns 0, or the errno for
    // the caller to report in its own words (the temporary file is no
    // concern of the user's).
    static int CreateTemp(const std::string& folder, const std::string& extension, std::string* path, int* fd,
                          SaveMark* mark);
    // The same without looking for leftovers, for a save that did already,
    // under its mark in folder.
    static int MakeTemp(const std::string& folder, const std::string& extension, std::string* path, int* fd,
                        SaveMark& mark);
    // Settles what saves that have ended left in folder (SettleFolder): the
    // temporary files of those no longer running are removed, the files
    // whose write in place was cut short put back. Nothing is read where no
    // save left a mark (SaveMarks).
    static void RemoveLeftovers(const std::string& folder);

    // Makes target hold exactly bytes. A target that exists keeps its
    // permissions; a symbolic link is followed, so the file it names is
    // replaced. Failure raises QnExcept naming the target.
    static void Replace(const std::string& target, std::span<const uint8_t> bytes);
    static void Replace(const std::string& target, std::string_view text);

    // Makes to a copy of from, by the same rule. Failure raises QnExcept.
    static void Copy(const std::string& from, const std::string& to);

    // The whole content of a file; failure raises QnExcept.
    static std::string ReadAll(const std::string& path);
    // The same, but none when the file does not exist (any other failure
    // still raises, so that a caller never mistakes an unreadable file for
    // an empty one and writes over it).
    static std::optional<std::string> ReadIfExists(const std::string& path);
};

} // namespace platform
