#pragma once

#include <functional>

namespace Engine {

/// Calls `step` at the start of each frame, from the next one on, until it answers true or throws. Counts as
/// `PendingWork` until then.
void poll_until(std::function<bool()> step);

/// The same for one step.
void call_next_frame(std::function<void()> step);

}  // namespace Engine
