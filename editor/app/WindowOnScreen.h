// A window shown under a window manager reaches the screen only once the
// manager has mapped it (placed it, and maximised it when asked), in the
// manager's own time.
#pragma once

class QWidget;

// Runs the events until the window of widget is on the screen (exposed) or
// minimised, for at most milliseconds.
void LdRunUntilOnScreen(QWidget& widget, int milliseconds);
