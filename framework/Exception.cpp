/*
 * Builds the text users see for framework errors. Each cause picks a message holding a %1
 * placeholder, which the constructors fill with the file's path before passing it to Exception;
 * what() and GetErrorMessage then return that text. CauseFromErrno maps errno values onto
 * FileException causes for ThrowErrno.
 */
#include "framework/Exception.h"

#include <cerrno>

#include "framework/MessageBox.h"
#include "platform/SystemError.h"

namespace fw {
namespace {

// Only the first %1 is replaced. An empty path reads "an unnamed file", so "%1 was not found."
// becomes "an unnamed file was not found."
std::string Substitute(std::string text, const std::string& path)
{
    const std::string name = path.empty() ? std::string("an unnamed file") : path;
    if (auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

// The cause generic, and any value outside the enum, falls through to the general message after
// the switch.
std::string FileMessage(FileException::Cause cause)
{
    switch (cause) {
    case FileException::fileNotFound: return "%1 was not found.";
    case FileException::badPath: return "%1 contains an incorrect path.";
    case FileException::accessDenied: return "%1 could not be accessed.";
    case FileException::diskFull: return "There is not enough space on the disk to write %1.";
    case FileException::endOfFile: return "An attempt was made to access %1 past its end.";
    case FileException::alreadyExists: return "%1 already exists.";
    case FileException::sharingViolation: return "%1 is in use by another program.";
    case FileException::generic: break;
    }
    return "An unexpected error occurred while accessing %1.";
}

// As with file causes, generic and unlisted values reach the general message after the switch.
std::string ArchiveMessage(ArchiveException::Cause cause)
{
    switch (cause) {
    case ArchiveException::endOfFile: return "Unexpected end of file while reading %1.";
    case ArchiveException::badIndex: return "%1 has an incorrect format.";
    case ArchiveException::badClass: return "Unexpected object was encountered while reading %1.";
    case ArchiveException::badSchema: return "Unable to read an unsupported version of an object from %1.";
    case ArchiveException::readOnly: return "Attempted to write to %1 while reading it.";
    case ArchiveException::writeOnly: return "Attempted to read from %1 while writing it.";
    case ArchiveException::generic: break;
    }
    return "An unexpected error occurred while reading or writing %1.";
}

}  // namespace

// An error whose message is empty shows no box.
void Exception::ReportError() const
{
    const std::string text = GetErrorMessage();
    if (!text.empty())
        MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// The message is built from path before path is moved into path_, since the base is initialized
// before the members.
FileException::FileException(Cause cause, std::string path, int osError)
    : Exception(Substitute(FileMessage(cause), path)), cause_(cause), path_(std::move(path)), osError_(osError)
{
}

// Values without a cause of their own, such as EIO, become generic; ThrowErrno keeps the raw value
// in osError_.
FileException::Cause FileException::CauseFromErrno(int error)
{
    switch (error) {
    case ENOENT: return fileNotFound;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return badPath;
    case EACCES: case EPERM: case EROFS: case EISDIR: return accessDenied;
    case ENOSPC: case EDQUOT: return diskFull;
    case EEXIST: return alreadyExists;
    case platform::kInUseByAnotherProgram: return sharingViolation;
    default: return generic;
    }
}

void FileException::ThrowErrno(int error, const std::string& path)
{
    throw FileException(CauseFromErrno(error), path, error);
}

// The path is used only for the message; unlike FileException, no path is kept.
ArchiveException::ArchiveException(Cause cause, std::string path)
    : Exception(Substitute(ArchiveMessage(cause), path)), cause_(cause)
{
}

NotSupportedException::NotSupportedException() : Exception("The operation is not supported.") {}

}  // namespace fw
