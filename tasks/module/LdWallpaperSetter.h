// What the wallpaper dialog does to the desktop, without the dialog: the
// picture file (CLdWallpaperFiles), the tiling recorded in the registry
// ("Control Panel\desktop", "TileWallpaper" = "0" or "1") and the desktop's
// wallpaper setting; on Cancel, what the desktop had when the dialog
// opened; and when the dialog has ended, the removal of the picture files
// the desktop no longer shows.
#pragma once

#include "platform/RegistryStore.h"
#include "tasks/module/LdWallpaperBackend.h"
#include "tasks/module/LdWallpaperFiles.h"

#include <cstdint>
#include <string>
#include <vector>

class CLdWallpaperSetter {
public:
    static constexpr const char* kDesktopKey = "Control Panel\\desktop";
    static constexpr const char* kTileValue = "TileWallpaper";

    // dib stays the caller's and must outlive the setter; folder (ending in
    // "/") receives the picture file.
    CLdWallpaperSetter(const void* dib, uint32_t dibSize, std::string folder, platform::RegistryStore registry,
                       CLdWallpaperBackend& desktop);

    // Takes what the desktop shows now: kept for Cancel, and its tiling
    // becomes the dialog's.
    void Open();

    // The dialog's choices: 0 centred, 1 tiled; the picture shown or none.
    int tiled = 0;
    int usePicture = 1;

    // Apply and OK: writes the picture file (also when no picture is to be
    // shown), sets the wallpaper (the file when usePicture is set, else
    // none) and records the tiling. The file is never one the desktop named
    // at opening, which Cancel may give back: it is chosen at the first
    // write and kept for the later ones, the picture being the same. False
    // when the desktop did not take it: it keeps what it had and the file
    // stays written. A file that cannot be written raises QnExcept with the
    // system's reason before anything is set.
    [[nodiscard]] bool SetDesktopWallpaper();
    // Cancel: the tiling found at opening, and when anything was applied,
    // the desktop as it was found. False when the desktop did not take that
    // back. Raises nothing.
    [[nodiscard]] bool Restore();
    // When the dialog has ended, and only when the desktop took a setting
    // (so that what it names is certain): removes the wizard's picture files
    // it names no more, but the one written last unless Cancel gave back the
    // wallpaper found.
    void RemoveUnusedPictures();

    // What the user reads when the desktop did not take the wallpaper, and
    // when it did not take back what it had.
    std::string NotSetMessage() const;
    static std::string NotRestoredMessage();

    // The picture file written, "" before the first write.
    const std::string& PicturePath() const { return written_; }
    const CLdWallpaperBackend::State& Saved() const { return saved_; }
    bool Applied() const { return applied_; }

    // The files a desktop state names: its picture and the files of its
    // addresses.
    static std::vector<std::string> FilesOf(const CLdWallpaperBackend::State& state);

private:
    void RecordTiling();
    // Sets state on the desktop and keeps track of what it names.
    bool Set(const CLdWallpaperBackend::State& state);

    const void* dib_;
    uint32_t dibSize_;
    CLdWallpaperFiles files_;
    platform::RegistryStore registry_;
    CLdWallpaperBackend& desktop_;
    CLdWallpaperBackend::State saved_;
    // The files the desktop's setting may name: what it had at opening, then
    // what it was set to (both, where a refused setting may have been left
    // half made).
    std::vector<std::string> named_;
    std::string written_;
    bool applied_ = false;
    bool taken_ = false;  // the desktop took a setting
};
