/*
 * Starts, ends and measures tweeners singly, in lists or through their controllers, skipping null
 * entries. The list forms build on the single ones, and the answered seconds include each tween's
 * own delay. Most ways of ending work by disabling the tweener or by `stop_at`, so being active
 * and enabled is what counts as playing. `TweenController` calls the list forms for its groups,
 * while the controller forms here call back into it.
 */
#include "ui/hud/motion/tween_helper.h"

#include "framework/foundation/logging/debug_manager.h"
#include "ui/hud/motion/tween_controller.h"

namespace Trel {

using Engine::TweenStyle;
using std::views::reverse;

float TweenHelper::get_duration(const Tween& tween, bool include_delay) {
    return tween ? tween->Duration() + (include_delay ? tween->Delay() : 0) : 0;
}

float TweenHelper::get_duration(const List& tweens) {
    float longest = 0;
    for (const Tween& tween : tweens) longest = std::max(longest, get_duration(tween, true));
    return longest;
}

bool TweenHelper::is_any_playing(Tweens tweens) {
    return std::ranges::any_of(tweens.Present(), [](const Tween& tween) { return tween->IsActiveAndEnabled(); });
}

// Loops never finish by themselves, so they are left out for callers that wait for an end.
bool TweenHelper::is_any_playing_once(Tweens tweens) {
    return std::ranges::any_of(tweens.Present(), [](const Tween& tween) {
        return tween->IsActiveAndEnabled() && tween->Style() == TweenStyle::Once;
    });
}

float TweenHelper::play(const Tween& tween, bool forward, bool reset) {
    if (!tween) return 0;
    // Only forward play rewinds. Backwards, the tween sets out from where it stands, even with
    // `reset`.
    if (forward && reset) tween->reset_to_beginning();
    const bool is_at_end = forward ? tween->Factor() >= 1 : tween->Factor() <= 0;
    if (!reset && tween->Style() == TweenStyle::Once && is_at_end) return 0;
    tween->play(forward);
    // The full time, even from halfway: a delay of 0.2 and a duration of 1 answer 1.2.
    return get_duration(tween, true);
}

float TweenHelper::play(const List& tweens, bool forward, bool reset, Tween& final_tween) {
    final_tween = nullptr;
    for (const Tween& tween : tweens) {
        // `play` stands on the left of the `||` so that it runs for every tween. Lengths of 0.4,
        // 0.9 and 0.6 leave the second as the final one, and on a tie the earlier stays.
        if (play(tween, forward, reset) > get_duration(final_tween, true) || !final_tween) final_tween = tween;
    }
    return get_duration(final_tween, true);
}

float TweenHelper::play(const List& tweens, bool forward, bool reset) {
    Tween final_tween;
    return play(tweens, forward, reset, final_tween);
}

float TweenHelper::play(Controllers tween_controllers, bool is_active_in_hierarchy) {
    float longest = 0;
    for (const auto& controller : tween_controllers) {
        // Without the flag, hidden controllers play too, and their `play` activates the object.
        if (controller && (!is_active_in_hierarchy || controller->Owner().IsActiveInHierarchy()))
            longest = std::max(longest, controller->play());
    }
    return longest;
}

void TweenHelper::skip(const Tween& tween) {
    if (tween && tween->Style() == TweenStyle::Once) tween->stop_at(1);
}

void TweenHelper::skip(const List& tweens) {
    // Backwards, so that the first tween writes last and its value stands where several drive one
    // property.
    for (const Tween& tween : tweens | reverse) {
        // A tween that is not running keeps its pose instead of jumping to its end.
        if (tween && tween->IsActiveAndEnabled()) skip(tween);
    }
}

void TweenHelper::skip(Controllers tween_controllers) {
    for (const auto& controller : tween_controllers | reverse) {
        if (controller) controller->skip();
    }
}

void TweenHelper::reset(Tweens tweens, bool is_relative) {
    for (const Tween& tween : tweens.Present() | reverse) {
        // The other form only stops it where it stands.
        if (is_relative && tween->IsActiveAndEnabled()) tween->reset_to_beginning();
        tween->set_is_enabled(false);
    }
}

void TweenHelper::reset(Controllers tween_controllers) {
    for (const auto& controller : tween_controllers) {
        if (controller) controller->reset();
    }
}

void TweenHelper::sample(Tweens tweens, float value) {
    // Unlike `skip`, this also moves tweens that are disabled or that loop.
    for (const Tween& tween : tweens.Present() | reverse) tween->stop_at(value);
}

void TweenHelper::stop(Tweens tweens) {
    for (const Tween& tween : tweens.Present()) tween->set_is_enabled(false);
}

void TweenHelper::stop(Controllers tween_controllers) {
    for (const auto& controller : tween_controllers) {
        if (controller) controller->stop();
    }
}

void TweenHelper::pause(const Tween& tween) {
    if (!tween) return;
    tween->set_is_enabled(false);
    // The pause has taken effect by now; the warning is there because the delay will be waited for
    // again.
    if (tween->Delay() > 0) Ostrik::DebugManager::log_warning("TweenHelper: Paused a tween with delay > 0.");
}

void TweenHelper::unpause(const Tween& tween) {
    if (!tween) return;
    tween->set_is_enabled(true);
    if (tween->Delay() > 0) Ostrik::DebugManager::log_warning("TweenHelper: Unpaused a tween with delay > 0.");
}

}  // namespace Trel
