/*
 * Passes each render text and position straight to the view's progress strip.
 */
#include "editor/view/Schizometer.h"

#include "editor/progress/LodoProgress.h"

void Schizometer::SetText(const char* text)
{
    strip_->SetText(QString::fromLocal8Bit(text ? text : ""));
}

void Schizometer::ShowPosition(int32_t position)
{
    strip_->SetPos(position);
}
