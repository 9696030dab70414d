#include "editor/mail/MailAttachment.h"

#include "imexp/ImExp.h"
#include "platform/HeldFile.h"
#include "platform/SystemError.h"
#include "platform/TempFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

// Another program may own a file that happens to bear a derived name: it
// is never written over. A handful of fresh placeholders is plenty.
constexpr int kNameTries = 16;

} // namespace

CLdMailAttachment::CLdMailAttachment(CLdMailAttachment&& other) noexcept
    : path_(std::move(other.path_)), title_(std::move(other.title_)), placeholder_(std::move(other.placeholder_)),
      hold_(std::exchange(other.hold_, -1))
{
    other.Release();
}

CLdMailAttachment& CLdMailAttachment::operator=(CLdMailAttachment&& other) noexcept
{
    if (this != &other) {
        Remove();
        path_ = std::move(other.path_);
        title_ = std::move(other.title_);
        placeholder_ = std::move(other.placeholder_);
        hold_ = std::exchange(other.hold_, -1);
        other.Release();
    }
    return *this;
}

CLdMailAttachment CLdMailAttachment::OfFile(std::string path, std::string title)
{
    CLdMailAttachment a;
    a.path_ = std::move(path);
    a.title_ = std::move(title);
    return a;
}

CLdMailAttachment CLdMailAttachment::MakeTemporary(const std::string& folder, const std::string& docPath,
                                                   const std::tm& now, std::string title)
{
    // xdg-email and the composer behind it run elsewhere: the path must not
    // depend on the editor's current folder.
    std::error_code ignored;
    const std::string where = std::filesystem::absolute(folder.empty() ? "." : folder, ignored).string();
    for (int i = 0; i < kNameTries; ++i) {
        int hold = -1;
        const std::string placeholder = platform::TempFile::Create(where, kPrefix, ".tmp", &hold);
        // A sweep that found it before it was locked has removed it.
        if (!platform::LockIfUnheldAndNamed(hold, AT_FDCWD, placeholder.c_str())) {
            close(hold);
            continue;
        }
        std::string path = TemporaryPath(placeholder, docPath, now);
        // Made here, so that the name is this user's before anyone else can
        // put a file or a link there, and private: the save that fills it
        // keeps its mode.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        const int error = fd < 0 ? errno : (fchmod(fd, 0600) == 0 ? 0 : errno);
        if (fd >= 0)
            close(fd);
        if (error == 0) {
            CLdMailAttachment a;
            a.path_ = std::move(path);
            a.title_ = std::move(title);
            a.placeholder_ = placeholder;
            a.hold_ = hold;
            return a;
        }
        if (fd >= 0)
            unlink(path.c_str());
        unlink(placeholder.c_str());
        close(hold);
        if (error != EEXIST)
            platform::RaiseError("Can't create a temporary file in " + where + ": " + platform::ErrnoText(error),
                                 "MailAttachment", __LINE__);
    }
    platform::RaiseError("Can't create a temporary file in " + where, "MailAttachment", __LINE__);
}

std::string CLdMailAttachment::TemporaryPath(const std::string& placeholder, const std::string& docPath,
                                             const std::tm& now)
{
    // The placeholder's case is kept: on this file system a lower-cased
    // name would be another file's, and its uniqueness would be lost.
    char time[16];
    std::strftime(time, sizeof time, "%H%M%S", &now);
    const size_t stem = placeholder.size() >= 4 ? placeholder.size() - 4 : 0;
    return placeholder.substr(0, stem) + time + Extension(docPath);
}

std::string CLdMailAttachment::Extension(const std::string& docPath)
{
    // The whole extension, not its last three letters: "photo.jpeg" and
    // "scan.tiff" must not become ".peg" and ".iff", which no picture file
    // is written as.
    if (!docPath.empty() && imexp::CanWrite(imexp::FormatFromExtension(docPath)))
        return docPath.substr(docPath.rfind('.'));
    return ".bmp";
}

std::string CLdMailAttachment::MakeTitle(const std::string& docTitle, bool hasPath, const std::string& defaultExt)
{
    std::string title = docTitle;
    if (!hasPath && title.find('.') == std::string::npos)
        title += defaultExt;
    // The frame marks a modified document's title with "*"; the file a
    // recipient saves must not carry it.
    std::string out;
    for (char c : title)
        if (c != '*')
            out += c;
    return out;
}

void CLdMailAttachment::Remove()
{
    if (placeholder_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    std::filesystem::remove(placeholder_, ignored);
    Release();
}

void CLdMailAttachment::Release()
{
    path_.clear();
    title_.clear();
    placeholder_.clear();
    if (hold_ >= 0)
        close(std::exchange(hold_, -1));
}
