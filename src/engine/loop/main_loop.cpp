#include "engine/loop/main_loop.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <malloc.h>

#include "engine/async/pending_work.h"
#include "engine/async/scheduler.h"
#include "engine/audio/mixer.h"
#include "engine/core/console.h"
#include "engine/core/time/clock.h"
#include "engine/device/preferences.h"
#include "engine/input/input.h"
#include "engine/loop/application.h"
#include "engine/loop/window_events.h"
#include "engine/net/network.h"
#include "engine/render/text/font.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

using Duration = std::chrono::duration<double>;

/// After a hitch animations go on where they stood; whatever must keep up reads the clock.
constexpr double MAX_FRAME_SECONDS = 1.0 / 3;
/// Minimised, nothing is run or drawn: a look at the window's events and the transfers ten times a second does.
constexpr double MINIMISED_STEP_SECONDS = 0.1;

/// The allocator keeps inside the heap what was freed there, and over a day of play that came to some 9 MiB.
/// It is handed back now and then, and whenever the game goes to the background.
constexpr double TRIM_EVERY_SECONDS = 300;
/// A screen that has kept its frame a while is a quiet moment to hand back what the start or a screen let go of, and
/// the glyphs that the font library keeps once drawn: once each time the screen comes to rest, and not twice within
/// this.
constexpr double STILL_TRIM_EVERY_SECONDS = 10;

/// The allocator gives each thread that it finds busy a heap of its own, up to eight a core. Every thread of the game
/// and of its server then kept a little long-lived data in a heap of its own, among pages that stayed partly free, and
/// the game grew by some 5 MiB over a day. The main thread's heap and one for all the others are enough here: the
/// threads allocate little, and seldom at the same moment.
constexpr int MOST_HEAPS = 2;

void give_back_free_memory() {
    malloc_trim(0);
}

/// When the earliest time that a routine waits for comes, the last frame having begun at `now`.
std::optional<std::chrono::steady_clock::time_point> next_timer(std::chrono::steady_clock::time_point now) {
    const auto seconds = Scheduler::SecondsToNextTimer();
    if (!seconds) return std::nullopt;
    // Past a minute it makes no difference, and the sum stays far from the clock's end.
    return now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(Duration(std::min(*seconds, 60.0)));
}

void run_frame(double seconds) {
    Input::begin_frame();
    Scene::run_frame(seconds);
}

}  // namespace

void MainLoop::catch_signals() {
    for (const int signal : {SIGTERM, SIGINT}) std::signal(signal, [](int) { Application::quit_unasked(); });
    // A reader of our output that goes away must not cost the player the save.
    std::signal(SIGPIPE, SIG_IGN);
}

void MainLoop::share_heaps() {
    // A limit that the environment sets for the allocator still wins.
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (std::getenv("MALLOC_ARENA_MAX") || (tunables && std::strstr(tunables, "arena_max"))) return;
    mallopt(M_ARENA_MAX, MOST_HEAPS);
}

void MainLoop::run() {
    while (!m_has_quit) step();
}

void MainLoop::step() {
    if (m_has_quit) return;
    if (Window::IsHeadless()) {
        step_headless();
    } else {
        step_in_window();
    }
    if (Application::serve_quit_request()) quit_now();
    if (m_seconds >= m_next_trim_seconds) {
        m_next_trim_seconds = m_seconds + TRIM_EVERY_SECONDS;
        give_back_free_memory();
    } else if (!m_pacing.IsStill()) {
        m_is_trimmed_while_still = false;
    } else if (!m_is_trimmed_while_still && m_seconds >= m_next_still_trim_seconds) {
        m_is_trimmed_while_still = true;
        m_next_still_trim_seconds = m_seconds + STILL_TRIM_EVERY_SECONDS;
        Font::let_go_of_drawn_glyphs();
        give_back_free_memory();
    }
}

void MainLoop::step_headless() {
    for (bool is_first = true; PendingWork::Count() > 0; is_first = false) {
        if (Application::IsQuitRequested()) return;
        if (!is_first) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        run_frame(0);
    }
    m_seconds += FRAME_SECONDS;
    Clock::advance(FRAME_SECONDS);
    run_frame(FRAME_SECONDS);
}

void MainLoop::step_in_window() {
    const auto frame = std::chrono::duration_cast<Ticker::duration>(Duration(FRAME_SECONDS));
    // Input that a script queued is taken at the next frame's time, as the desktop's.
    const bool has_queued_input = Input::HasQueuedEvents();
    const auto due = has_queued_input ? std::min(m_next_step, m_last_step + frame) : m_next_step;
    const bool is_early = wait_until(due);
    const auto now = Ticker::now();
    const double seconds = Duration(now - std::exchange(m_last_step, now)).count();
    m_seconds += seconds;

    bool has_events = has_queued_input;
    m_is_minimised = poll_window_events(m_is_minimised, has_events);
    set_is_paused(m_is_minimised);
    if (m_is_paused) {
        Network::keep_transferring();
        m_next_step = now + std::chrono::duration_cast<Ticker::duration>(Duration(MINIMISED_STEP_SECONDS));
        return;
    }
    run_frame(std::min(seconds, MAX_FRAME_SECONDS));
    const std::int64_t shown = Window::FramesShown();
    run_guarded(&Window::draw_frame);
    m_pacing.after_step(Window::FramesShown() != shown, has_events);
    m_next_step =
        m_pacing.next_due(is_early ? now : due, now, frame, m_pacing.IsStill() ? next_timer(now) : std::nullopt);
}

bool MainLoop::wait_until(Ticker::time_point due) const {
    if (m_is_paused || !m_pacing.IsPaced()) {
        std::this_thread::sleep_until(due);
        return false;
    }
    const auto frame = std::chrono::duration_cast<Ticker::duration>(Duration(FRAME_SECONDS));
    return wait_for_window_events(due, frame);
}

void MainLoop::go_away(double seconds) {
    set_is_paused(true);
    Clock::away(seconds);
    set_is_paused(m_is_minimised);
}

void MainLoop::set_is_paused(bool is_paused) {
    if (std::exchange(m_is_paused, is_paused) == is_paused) return;
    Mixer::set_is_suspended(is_paused);
    Scene::notify_pause(is_paused);
    if (!is_paused) return;
    Input::post(InputEvents::Cancel{});
    Preferences::flush();
    give_back_free_memory();
}

void MainLoop::quit_now() {
    if (std::exchange(m_has_quit, true)) return;
    Scene::notify_quit();
    Preferences::flush();
    Scene::shut_down();
    // Before the listeners, one of which stops the server that the last requests go to.
    Network::shut_down();
    Application::on_shutdown_event.for_each([](const Action<>& listener) { run_guarded(listener); });
    Preferences::flush();
    Mixer::close();
    Window::close();
}

}  // namespace Engine
