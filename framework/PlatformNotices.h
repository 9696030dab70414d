// What the platform layer tells the user of a program (platform::NoticeToUser:
// an old content kept aside after a save that did not complete, ...), shown
// as a message box. The notice may come inside a save or an open, holding a
// file's lock, or on another thread: the box is shown later, from the event
// loop, never there, and holds every notice told until then.
#pragma once

#include "platform/UserNotice.h"

namespace fw {

class PlatformNotices {
public:
    // Installs the handler; the one before comes back with the object.
    PlatformNotices();
    ~PlatformNotices();
    PlatformNotices(const PlatformNotices&) = delete;
    PlatformNotices& operator=(const PlatformNotices&) = delete;

private:
    platform::NoticeHandler previous_;
};

}  // namespace fw
