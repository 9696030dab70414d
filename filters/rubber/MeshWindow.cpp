/*
 * Calls the dialog's drag handler, if one is set, then repaints.
 */
#include "filters/rubber/MeshWindow.h"

#include "framework/EventGuard.h"

void MeshWindow::EndDrag()
{
    if (dragEnded_)
        fw::GuardedCall(dragEnded_);
    update();
}
