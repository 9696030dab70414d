// Which display a program's windows go to, as a short name fit for a file
// name: the running program a start hands its files to must show them where
// the user who started it looks. The screen number and the spellings of the
// local socket are left out, since they name the same server.
#pragma once

#include <string>

namespace fw {

// The display of this process: by the platform Qt runs on (as the
// application says, or QT_QPA_PLATFORM before there is one), DISPLAY for
// X, WAYLAND_DISPLAY for Wayland; any other platform (offscreen) is a
// display of its own.
std::string DisplaySession();

// The same from the platform's name and the two variables as given.
std::string DisplaySession(const std::string& platform, const std::string& xDisplay,
                           const std::string& waylandDisplay);

}  // namespace fw
