#pragma once

namespace Engine {

/// Hands what the desktop reported to `Input` and `Application`. Answers whether the window is minimised now, and sets
/// `has_any` when anything was reported.
bool poll_window_events(bool was_minimised, bool& has_any);

}  // namespace Engine
