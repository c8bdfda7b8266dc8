#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

namespace Engine {

/// When the main loop in a window takes its next step. A step is one frame of the game's, with the time that passed
/// since the last, and one look at what the window shows: sixty a second. Once nothing was reported for a second, steps
/// come thirty a second, each with two frames' time: what moves of itself, as the map's trucks, moves as far as before
/// and is drawn at each step. Once the window has also kept its frame for a second, steps come ten a second, and when a
/// routine's timer is due. What changes in a step is shown in that step, so nothing is skipped; on a still screen what
/// a routine's timer brings comes on time, and what a frame finds by asking (a request that finished, a condition)
/// shows at most five frames' time later. Anything that the desktop or the input reports brings back a step a frame; a
/// frame shown on a still screen brings back thirty a second.
class StepPacing {
public:
    using Clock = std::chrono::steady_clock;

    /// Steps in a row with nothing reported before what moves of itself is paced.
    static constexpr int CALM_STEPS = 60;
    /// Frames' time from one step to the next while paced.
    static constexpr int CALM_STEP_FRAMES = 2;
    /// Frames' time that keeps the window's frame before the screen counts as still.
    static constexpr int STILL_FRAMES = 60;
    /// Frames' time from one step to the next on a still screen.
    static constexpr int STILL_STEP_FRAMES = 6;

    /// After a step: whether it showed a frame, and whether the desktop or the input had anything for it.
    void after_step(bool has_shown, bool has_events) {
        m_frames_kept = has_shown || has_events ? 0 : m_frames_kept + FramesToNext();
        m_steps_calm = has_events ? 0 : m_steps_calm + 1;
    }

    bool IsCalm() const { return m_steps_calm >= CALM_STEPS; }
    bool IsStill() const { return m_frames_kept >= STILL_FRAMES; }
    /// Whether the steps come further apart than a frame: the loop then waits for the desktop, to answer it at once.
    bool IsPaced() const { return FramesToNext() > 1; }
    int FramesToNext() const { return IsStill() ? STILL_STEP_FRAMES : IsCalm() ? CALM_STEP_FRAMES : 1; }

    /// When the next step is due, after one that was due at `due` and began at `now`, `frame` being a frame's time.
    /// The steps keep their beat when one begins a little late, and start a new beat when one is more than a step late
    /// (there is no catching up), or when one began early for an event (`due` is then `now`). A `timer` that a routine
    /// waits for moves a still screen's step to it when it comes sooner, or less than a frame later, though not to
    /// less than a frame after the last step: a step that came just before the timer would need another at once.
    /// Motion keeps its beat: a timer there waits for the next step, at most two frames' time.
    Clock::time_point next_due(Clock::time_point due, Clock::time_point now, Clock::duration frame,
                               std::optional<Clock::time_point> timer = {}) const {
        const auto next = std::max(now, due + FramesToNext() * frame);
        if (!timer || !IsStill() || *timer >= next + frame) return next;
        return std::max({*timer, now, due + frame});
    }

private:
    std::int64_t m_frames_kept = 0;
    std::int64_t m_steps_calm = 0;
};

}  // namespace Engine
