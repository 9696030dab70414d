#include "framework/DisplaySession.h"

#include <QGuiApplication>
#include <algorithm>
#include <cctype>

namespace fw {

namespace {

// "[protocol/][host]:number[.screen]", as Xlib reads DISPLAY. The local
// server is spelt with no host, the host "unix" or the protocol "unix";
// any other host is kept apart, "localhost" too: over TCP a display may be
// forwarded (ssh) to another server than the local one of its number.
std::string XDisplaySession(const std::string& display)
{
    const size_t colon = display.rfind(':');
    if (colon == std::string::npos)
        return display;
    std::string host = display.substr(0, colon), protocol;
    // A display that starts with a slash is the path of a socket.
    if (const size_t slash = host.find('/'); slash != std::string::npos && host.front() != '/') {
        protocol = host.substr(0, slash);
        host.erase(0, slash + 1);
    }
    if (protocol == "unix" || host == "unix")
        host.clear();
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string number = display.substr(colon + 1);
    number.erase(std::min(number.find('.'), number.size()));
    const size_t digit = number.find_first_not_of('0');
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
        number = digit == std::string::npos ? "0" : number.substr(digit);
    return host + ":" + number;
}

// Without slashes, so that the name stays one file name.
std::string FileNameSafe(const std::string& name)
{
    std::string safe;
    for (const char c : name)
        safe += c == '%' ? "%25" : c == '/' ? "%2F" : std::string(1, c);
    return safe;
}

}  // namespace

std::string DisplaySession(const std::string& platform, const std::string& xDisplay,
                           const std::string& waylandDisplay)
{
    if (platform == "xcb")
        return FileNameSafe(XDisplaySession(xDisplay));
    if (platform.rfind("wayland", 0) == 0)
        return FileNameSafe(waylandDisplay.empty() ? "wayland-0" : waylandDisplay);
    return FileNameSafe(platform);
}

std::string DisplaySession()
{
    std::string platform;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        platform = QGuiApplication::platformName().toStdString();
    } else {
        // Before the application (or without windows): what it would run on,
        // the first of a list, without the platform's arguments.
        platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(';', 0, 0).section(':', 0, 0).toStdString();
        if (platform.empty())
            platform = qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland" ? "wayland" : "xcb";
    }
    return DisplaySession(platform, qEnvironmentVariable("DISPLAY").toStdString(),
                          qEnvironmentVariable("WAYLAND_DISPLAY").toStdString());
}

}  // namespace fw
