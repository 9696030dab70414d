// The desktop's wallpaper setting as the wallpaper wizard reads and sets it:
// the picture file shown ("" for none) and whether it is tiled or centred.
// The desktop's own backend is CLdGSettingsWallpaper; tests record the calls.
#pragma once

#include <optional>
#include <string>

class CLdWallpaperBackend {
public:
    struct State {
        std::string file;  // "" when the desktop shows no picture
        bool tiled = false;
        // The desktop's own word for how the picture is placed, as found
        // (GNOME's "zoom", say); kept so that putting a found state back
        // gives the desktop exactly what it had. Empty: from tiled.
        std::string placement;
        // The desktop's own addresses of its pictures for the light and the
        // dark style, as found (kept also when it shows no picture); put
        // back as they were, so that a found state set again leaves both
        // styles as they were. Unset: the address of file, for both.
        std::optional<std::string> address = std::nullopt;
        std::optional<std::string> darkAddress = std::nullopt;
        bool operator==(const State&) const = default;
    };

    virtual ~CLdWallpaperBackend() = default;

    // What the desktop shows now.
    virtual State Current() = 0;
    // Makes state.file the wallpaper; "" removes the picture. False when the
    // desktop does not show it afterwards (no desktop to ask, a refused
    // setting, a setting that did not last): the desktop keeps what it had.
    [[nodiscard]] virtual bool Set(const State& state) = 0;
};
