// The pictures the start shows first: every window's icon and the splash.
// They are decoded on a thread of their own while the settings are read
// and the main window is made: on the window's thread they held it up by
// about 3 ms (the icon's PNG reader loads Qt's image format plug-ins first
// to ask them about it).
#pragma once

#include <QImage>

#include <future>
#include <optional>

struct LdStartPictures {
    QImage icon;                  // icon 130, a PNG; null when there is none
    std::optional<QImage> splash; // bitmap 102, when the splash is to show
};

// Starts decoding them; the program's resources must be set.
std::future<LdStartPictures> LdDecodeStartPictures(bool splash);
