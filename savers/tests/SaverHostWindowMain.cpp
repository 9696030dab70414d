// A plain X window of another program for the savers to draw inside, as
// xscreensaver's or a settings panel's would be: black, mapped at 100, 100
// with the size given (320 x 240 by default), its id printed on the first
// line, kept until the program is ended.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "saver_host_window: no X display\n");
        return 2;
    }
    const unsigned width = argc > 1 ? unsigned(std::atoi(argv[1])) : 320;
    const unsigned height = argc > 2 ? unsigned(std::atoi(argv[2])) : 240;
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 100, 100, width, height, 0,
                                              BlackPixel(display, screen), BlackPixel(display, screen));
    XStoreName(display, window, "Saver host");
    XMapWindow(display, window);
    XSync(display, False);
    std::printf("%lu\n", window);
    std::fflush(stdout);
    for (XEvent event;;)
        XNextEvent(display, &event);
}
