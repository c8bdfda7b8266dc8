#pragma once

#include <chrono>

namespace Engine {

/// Hands what the desktop reported to `Input` and `Application`. Answers whether the window is minimised now, and sets
/// `has_any` when anything was reported.
bool poll_window_events(bool was_minimised, bool& has_any);

/// Sleeps until `until` or until the desktop reports anything, which is left for `poll_window_events`. Answers whether
/// it reported anything first. Where the desktop cannot wake the program, it looks every `look_every`.
bool wait_for_window_events(std::chrono::steady_clock::time_point until,
                            std::chrono::steady_clock::duration look_every);

}  // namespace Engine
