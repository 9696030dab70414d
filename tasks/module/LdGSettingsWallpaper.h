// The wallpaper of GNOME-like desktops: the keys picture-uri (and
// picture-uri-dark, for the dark style) and picture-options of
// org.gnome.desktop.background, read and set through the gsettings command.
// A picture set shows in both styles; a state as found gives each its own.
// Tiled is the placement "wallpaper", centred "centered", no picture "none".
// A setting counts as made only when it reads back: gsettings without a
// session bus keeps what it is told in its own memory and still succeeds.
// One that is not made puts back the keys it wrote.
#pragma once

#include "tasks/module/LdWallpaperBackend.h"

#include <optional>
#include <string>

class CLdGSettingsWallpaper : public CLdWallpaperBackend {
public:
    static constexpr const char* kSchema = "org.gnome.desktop.background";
    static constexpr const char* kLightKey = "picture-uri";
    static constexpr const char* kDarkKey = "picture-uri-dark";
    static constexpr const char* kPlacementKey = "picture-options";

    // program: the gsettings command, found on PATH when it has no folder.
    explicit CLdGSettingsWallpaper(std::string program = "gsettings") : program_(std::move(program)) {}

    State Current() override;
    bool Set(const State& state) override;

    // A string as gsettings prints and parses it: in single quotes, with
    // quotes and backslashes escaped by a backslash.
    static std::string Quote(const std::string& text);
    static std::optional<std::string> Unquote(std::string text);

private:
    std::optional<std::string> Get(const char* key) const;
    bool SetKey(const char* key, const std::string& value) const;

    std::string program_;
};
