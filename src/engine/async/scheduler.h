#pragma once

#include <optional>

#include "engine/async/routine.h"

namespace Engine {

/// Resumes routines when their waits are over, in the order in which they were started.
class Scheduler {
public:
    enum class Phase { FixedUpdate, Update, EndOfFrame };

    /// Runs the first step at once. `on_started` is given the handle before that, so that the step can be stopped.
    /// The routine keeps `host` in memory. A failure is logged and ends only that routine.
    static RoutineHandle start(Routine routine, std::shared_ptr<const void> host = nullptr,
                               const Action<RoutineHandle>& on_started = nullptr);

    static void run(Phase phase);

    /// Unscaled seconds from the last frame's time to the earliest time that a routine waits for, if any waits for one.
    static std::optional<double> SecondsToNextTimer();
};

}  // namespace Engine
