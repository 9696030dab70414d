// The window of another program that a saver draws inside ("p <window>",
// "-window-id <window>", "-root" with $XSCREENSAVER_WINDOW): asked of the X
// server directly, since Qt takes any number for a window and knows neither
// whether it exists nor its size.
#pragma once

#include <QSize>

#include <cstdint>
#include <optional>

namespace SaverHostWindow {

// The client size of the X window id; nothing when there is no such window
// or no X display to ask.
std::optional<QSize> ClientSize(uint64_t window);

}  // namespace SaverHostWindow
