#include "tasks/module/LdWallpaperSetter.h"

#include "base/QnExcept.h"
#include "tasks/module/LdPictureFile.h"

CLdWallpaperSetter::CLdWallpaperSetter(const void* dib, uint32_t dibSize, std::string folder,
                                       platform::RegistryStore registry, CLdWallpaperBackend& desktop)
    : dib_(dib), dibSize_(dibSize), folder_(std::move(folder)), registry_(std::move(registry)), desktop_(desktop)
{
}

void CLdWallpaperSetter::Open()
{
    saved_ = desktop_.Current();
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

bool CLdWallpaperSetter::SetDesktopWallpaper()
{
    const std::string path = PicturePath();
    CLdPictureFile::Write(path, dib_, dibSize_);
    RecordTiling();
    // A desktop that refused kept what it had: nothing for Cancel to undo.
    const bool set = desktop_.Set({usePicture ? path : std::string(), tiled != 0, {}});
    applied_ = applied_ || set;
    return set;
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
    return desktop_.Set(saved_);
}

std::string CLdWallpaperSetter::NotSetMessage() const
{
    return "The desktop did not take the wallpaper: it could not be set.\nThe picture is saved as " + PicturePath() +
           ".";
}

std::string CLdWallpaperSetter::NotRestoredMessage()
{
    return "The desktop did not take back the wallpaper it had.";
}
