// The display a program's windows go to, by the names a user may give it.
#include <gtest/gtest.h>

#include "framework/DisplaySession.h"

TEST(DisplaySession, NamesEachDisplayOnceWhateverItsSpelling)
{
    const struct {
        const char* platform;
        const char* x;
        const char* wayland;
        const char* session;
    } cases[] = {
        // The local X server, with or without a screen, host or protocol.
        {"xcb", ":1", "", ":1"},
        {"xcb", ":1.0", "", ":1"},
        {"xcb", "unix:1.2", "", ":1"},
        {"xcb", "unix/:01", "", ":1"},
        {"xcb", ":0", "wayland-0", ":0"},
        // Over TCP: another server, even on this machine.
        {"xcb", "localhost:10.0", "", "localhost:10"},
        {"xcb", "tcp/Host.Example:0", "", "host.example:0"},
        // A socket's path stays one file name.
        {"xcb", "/tmp/launch-x/org.x:0", "", "%2Ftmp%2Flaunch-x%2Forg.x:0"},
        {"wayland", ":0", "wayland-1", "wayland-1"},
        {"wayland-egl", "", "", "wayland-0"},
        {"wayland", "", "/run/user/7/w", "%2Frun%2Fuser%2F7%2Fw"},
        // No display at all is a display of its own.
        {"offscreen", ":1", "wayland-0", "offscreen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fw::DisplaySession(c.platform, c.x, c.wayland), c.session)
            << c.platform << " " << c.x << " " << c.wayland;
}
