// Telvy12, the editor.
#include "editor/app/Lodo40App.h"

#include <fontconfig/fontconfig.h>

#include <thread>

int main(int argc, char** argv)
{
    // The font configuration (a few milliseconds of reading and parsing) is
    // loaded on a thread of its own while the X connection is made, so that
    // the first text the windows measure finds it ready.
    std::thread fonts([] { FcInit(); });
    CLodo40App app;
    const int result = fw::RunApp(app, argc, argv);
    fonts.join();
    return app.HandedOver() ? 0 : result;
}
