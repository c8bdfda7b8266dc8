#pragma once

namespace Engine {

/// Hands what the desktop reported to `Input` and `Application`. Answers whether the window is minimised now.
bool poll_window_events(bool was_minimised);

}  // namespace Engine
