// The tick clock held at one tick while a TickAt lives, for the runs that
// take their seed from the tick count.
#pragma once

#include "platform/TickClock.h"

#include <cstdint>

class TickAt {
public:
    explicit TickAt(uint32_t t) : previous_(platform::TickClock::SetSource(&Now)) { Held() = t; }
    ~TickAt() { platform::TickClock::SetSource(previous_); }
    TickAt(const TickAt&) = delete;
    TickAt& operator=(const TickAt&) = delete;

private:
    static uint32_t& Held()
    {
        static uint32_t tick = 0;
        return tick;
    }
    static uint32_t Now() { return Held(); }

    platform::TickClock::Source previous_;
};
