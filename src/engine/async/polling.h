#pragma once

#include <functional>

namespace Engine {

/// Calls `step` at the start of each frame, from the next one on, until it answers true or throws. Counts as
/// `PendingWork` until then.
void poll_until(std::function<bool()> step);

/// The same for one step.
void call_next_frame(std::function<void()> step);

/// Calls `step` once, at the start of the first frame after `seconds` of the frame loop's own time. Unlike the others
/// it does not count as `PendingWork`: headless time runs on meanwhile.
void call_after(double seconds, std::function<void()> step);

}  // namespace Engine
