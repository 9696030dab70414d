// The picture files the wallpaper wizard hands to the desktop, in one
// folder: "lodo40.bmp" and the names it alternates with ("lodo40-1.bmp",
// "lodo40-2.bmp", ...), so that a new wallpaper never goes into the file
// the desktop shows, which Cancel may still need; and the removal of those
// the desktop no longer names.
#pragma once

#include <string>
#include <vector>

class CLdWallpaperFiles {
public:
    static constexpr const char* kFirstName = "lodo40.bmp";

    // folder ends in "/".
    explicit CLdWallpaperFiles(std::string folder) : folder_(std::move(folder)) {}

    // The first of the names that is none of inUse.
    std::string FreePath(const std::vector<std::string>& inUse) const;

    // Removes the files of these names in the folder but those in keep.
    // What cannot be removed stays, unsaid: it is only a spare copy.
    void RemoveAllBut(const std::vector<std::string>& keep) const;

    // True when one of files names the same file as path.
    static bool Names(const std::vector<std::string>& files, const std::string& path);

private:
    std::string Path(int index) const;
    static bool IsOwnName(const std::string& name);

    std::string folder_;
};
