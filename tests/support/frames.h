#pragma once

#include <cmath>
#include <functional>

#include "engine/scene/scene.h"

namespace Testing {

inline constexpr double FRAME_SECONDS = 1.0 / 60;

inline void run_frames(int count = 1) {
    for (int frame = 0; frame < count; ++frame) Engine::Scene::run_frame(FRAME_SECONDS);
}

inline void run_seconds(double seconds) {
    run_frames(static_cast<int>(std::lround(seconds / FRAME_SECONDS)));
}

/// Runs frames of no length until no load or request is in flight. Throws when that takes over half a minute.
void finish_pending_work();
/// The same, but for the `held()` requests that a test's server keeps unanswered on purpose, which are not waited for.
void finish_pending_work(const std::function<int()>& held);

}  // namespace Testing
