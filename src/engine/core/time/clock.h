#pragma once

#include "engine/core/time/date_time.h"

namespace Engine {

/// The device's clock, and the only source of the present moment. Any thread.
class Clock {
public:
    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().to_local(); }

    /// Since the program started. Never goes back, and runs on while the game is paused.
    static double RealSeconds();

    /// Sets the date, as a player might in the device's settings. RealSeconds does not move.
    static void start_at(DateTime date);

    /// From now on time passes only through `advance` and `away`. For an exact date, call it before start_at.
    static void make_virtual();
    static bool IsVirtual();

    /// A frame's worth of virtual time. A clock that runs by itself ignores it.
    static void advance(double seconds);

    /// Jumps the date and RealSeconds forward, virtual or not.
    static void away(double seconds);
};

}  // namespace Engine
