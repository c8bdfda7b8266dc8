/*
 * Keeps one list of steps and calls them as each scene frame starts, dropping a step once it is
 * done or throws. The public functions differ in the step they wrap and in whether its entry holds
 * a `PendingWork`. The first entry added also subscribes the list to the frame event.
 */
#include "engine/async/polling.h"

#include <list>
#include <optional>
#include <utility>

#include "engine/async/frame_time.h"
#include "engine/async/pending_work.h"
#include "engine/core/console.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

struct Poll {
    std::function<bool()> step;
    int start_frame = FrameTime::FrameCount();
    std::optional<PendingWork> pending;
};

std::list<Poll> s_polls;

void run_polls() {
    // New entries go to the back, so the first one stamped with this frame ends the pass: a step
    // added in frame 10 first runs in frame 11.
    for (auto poll = s_polls.begin(); poll != s_polls.end() && poll->start_frame != FrameTime::FrameCount();) {
        bool is_done = true;
        // A step that throws leaves `is_done` true, and so is erased.
        run_guarded([&] { is_done = poll->step(); });
        poll = is_done ? s_polls.erase(poll) : std::next(poll);
    }
}

void add_poll(std::function<bool()> step, bool is_pending) {
    static bool s_is_subscribed = false;
    if (!std::exchange(s_is_subscribed, true)) Scene::on_frame_start_event.subscribe(&run_polls);
    s_polls.push_back({std::move(step)});
    if (is_pending) s_polls.back().pending.emplace();
}

}  // namespace

void poll_until(std::function<bool()> step) {
    add_poll(std::move(step), true);
}

void call_next_frame(std::function<void()> step) {
    poll_until([step = std::move(step)] {
        step();
        return true;
    });
}

void call_after(double seconds, std::function<void()> step) {
    add_poll(
        [step = std::move(step), due = FrameTime::UnscaledTime() + seconds] {
            if (FrameTime::UnscaledTime() < due) return false;
            step();
            return true;
        },
        false);
}

}  // namespace Engine
