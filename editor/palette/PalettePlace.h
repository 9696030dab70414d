// Where the tool palette opens: the place it had when it last closed, as
// long as that lies on the desktop (a screen may have gone, or the
// settings come from another machine), else centred over the main window;
// the size it had, else its first size of 480 x 330.
#pragma once

#include <QRect>
#include <cstdint>
#include <vector>

// The palette's place and size as the settings keep them; -1: none kept.
struct LdPaletteStored {
    int32_t x = -1, y = -1, width = -1, height = -1;
};

class LdPalettePlace {
public:
    static constexpr int32_t kFirstWidth = 480;
    static constexpr int32_t kFirstHeight = 330;

    // The palette's place (its window's top-left) and size, given the main
    // window's rectangle and the desktop (the screens' free areas).
    static QRect Of(const LdPaletteStored& stored, const QRect& mainWindow, const std::vector<QRect>& desktop);
    // The desktop of this display.
    static std::vector<QRect> Desktop();
};
