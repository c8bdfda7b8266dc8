#pragma once

#include <chrono>
#include <cstdint>

#include "engine/loop/step_pacing.h"

namespace Engine {

/// Feeds the scene with input and time, and carries pause, resume and quit to it. Open the window first.
class MainLoop {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60;

    /// From now on SIGTERM and SIGINT ask to quit, as the close button does.
    static void catch_signals();
    /// Keeps the threads that the program starts from now on to few heaps of their own. Call it before they start.
    static void share_heaps();

    /// Runs until the program has quit.
    void run();

    /// One frame, after the wait for it: a frame's time, two while what moves is paced, a few on a still screen (see
    /// `StepPacing`), or a tenth of a second while minimised, when nothing is run or drawn. Headless, frames of no
    /// length come first for as long as a load or request is in flight. Then serves a request to quit.
    void step();

    /// Goes to the background, moves the clock, and comes back.
    void go_away(double seconds);

    /// Tells the scene, saves, and closes everything, whatever the quit queries would say.
    void quit_now();
    bool HasQuit() const { return m_has_quit; }

    /// The time of all steps so far.
    double Seconds() const { return m_seconds; }

private:
    using Ticker = std::chrono::steady_clock;

    void step_headless();
    void step_in_window();
    /// Sleeps until `due`; while paced anything that the desktop reports ends it early. Answers whether it did.
    bool wait_until(Ticker::time_point due) const;
    void set_is_paused(bool is_paused);

    Ticker::time_point m_last_step = Ticker::now();
    Ticker::time_point m_next_step = m_last_step;
    double m_seconds = 0;
    double m_next_trim_seconds = 0;
    double m_next_still_trim_seconds = 0;
    bool m_is_trimmed_while_still = false;
    StepPacing m_pacing;
    bool m_is_minimised = false;
    bool m_is_paused = false;
    bool m_has_quit = false;
};

}  // namespace Engine
