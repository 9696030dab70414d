#include "tasks/module/LdWallpaperSetter.h"

#include "base/QnExcept.h"
#include "framework/LocalPath.h"
#include "tasks/module/LdPictureFile.h"

#include <QUrl>

#include <filesystem>

CLdWallpaperSetter::CLdWallpaperSetter(const void* dib, uint32_t dibSize, std::string folder,
                                       platform::RegistryStore registry, CLdWallpaperBackend& desktop)
    : dib_(dib), dibSize_(dibSize), files_(std::move(folder)), registry_(std::move(registry)), desktop_(desktop)
{
}

std::vector<std::string> CLdWallpaperSetter::FilesOf(const CLdWallpaperBackend::State& state)
{
    std::vector<std::string> files;
    if (!state.file.empty())
        files.push_back(state.file);
    for (const std::optional<std::string>& address : {state.address, state.darkAddress}) {
        const QUrl url(QString::fromStdString(address.value_or("")));
        if (url.isLocalFile())
            files.push_back(fw::PathOfUrl(url));
    }
    return files;
}

void CLdWallpaperSetter::Open()
{
    saved_ = desktop_.Current();
    named_ = FilesOf(saved_);
    tiled = saved_.tiled ? 1 : 0;
}

void CLdWallpaperSetter::RecordTiling()
{
    try {
        registry_.SetString(kDesktopKey, kTileValue, std::to_string(tiled));
    } catch (const QnExcept&) {
        // Only a record of the choice: the desktop takes the tiling directly,
        // so a store that cannot be written costs nothing worth a message.
    }
}

bool CLdWallpaperSetter::Set(const CLdWallpaperBackend::State& state)
{
    const std::vector<std::string> files = FilesOf(state);
    const bool set = desktop_.Set(state);
    // A state without a picture or addresses leaves the addresses as they
    // were. A refusal should have left all as it was, but is not certain to.
    if (set && (!state.file.empty() || state.address || state.darkAddress))
        named_ = files;
    else if (!set)
        named_.insert(named_.end(), files.begin(), files.end());
    taken_ = taken_ || set;
    return set;
}

bool CLdWallpaperSetter::SetDesktopWallpaper()
{
    // The picture is the same for the dialog's whole run: once the desktop
    // shows it, it is not written over again.
    const std::string path = written_.empty() ? files_.FreePath(named_) : written_;
    if (!CLdWallpaperFiles::Names(named_, path) || !std::filesystem::exists(path))
        CLdPictureFile::Write(path, dib_, dibSize_);
    written_ = path;
    // A desktop that refused kept what it had: nothing for Cancel to undo.
    if (!Set({usePicture ? path : std::string(), tiled != 0, {}}))
        return false;
    RecordTiling();
    applied_ = true;
    return true;
}

bool CLdWallpaperSetter::Restore()
{
    tiled = saved_.tiled ? 1 : 0;
    if (!applied_)
        return true;
    // The wallpaper found, whatever "Use picture" says now: Cancel takes
    // back what Apply did and must not leave the desktop bare.
    RecordTiling();
    applied_ = false;
    if (!Set(saved_))
        return false;
    // Cancelled: the picture written is of no further use.
    written_.clear();
    return true;
}

void CLdWallpaperSetter::RemoveUnusedPictures()
{
    if (!taken_)
        return;
    std::vector<std::string> keep = named_;
    // Also what the desktop names now, whoever set it meanwhile.
    const std::vector<std::string> now = FilesOf(desktop_.Current());
    keep.insert(keep.end(), now.begin(), now.end());
    keep.push_back(written_);
    files_.RemoveAllBut(keep);
}

std::string CLdWallpaperSetter::NotSetMessage() const
{
    return "The desktop did not take the wallpaper: it could not be set.\nThe picture is saved as " + written_ + ".";
}

std::string CLdWallpaperSetter::NotRestoredMessage()
{
    return "The desktop did not take back the wallpaper it had.";
}
