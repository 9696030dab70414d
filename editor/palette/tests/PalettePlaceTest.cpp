// Where the tool palette opens: its stored place while that lies on the
// desktop, else centred over the main window; its stored size, else its
// first size.
#include <gtest/gtest.h>

#include "editor/palette/PalettePlace.h"

TEST(PalettePlace, StoredPlaceOnlyOnTheDesktop)
{
    const QRect mainWindow(100, 50, 1000, 700);  // centre (599, 399)
    // Two screens side by side, the first with a panel along its top.
    const std::vector<QRect> desktop{QRect(0, 30, 1920, 1050), QRect(1920, 0, 1280, 1024)};
    const struct {
        const char* what;
        LdPaletteStored stored;
        QRect place;
    } cases[] = {
        {"on the first screen", {200, 300, 320, 240}, QRect(200, 300, 320, 240)},
        {"on the second screen", {2000, 10, 320, 240}, QRect(2000, 10, 320, 240)},
        {"under the panel", {200, 10, 320, 240}, QRect(440, 280, 320, 240)},
        {"on a screen gone", {3500, 300, 320, 240}, QRect(440, 280, 320, 240)},
        {"nothing stored", {}, QRect(360, 235, 480, 330)},
        {"a size without a place", {-1, -1, 320, 240}, QRect(440, 280, 320, 240)},
        {"a place without a size", {200, 300, -1, -1}, QRect(200, 300, 480, 330)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LdPalettePlace::Of(c.stored, mainWindow, desktop), c.place) << c.what;
}
