#pragma once

#include "engine/kit/tweens/kit_tweener.h"
#include "ui/core/targets.h"

namespace Trel {

class TweenController;

ENGINE_ENUM(TweenType, Invalid = -1, All, Dismiss, Misc, Show);

/// Plays, skips and measures tweeners. Views wait for the seconds that it answers.
class TweenHelper {
public:
    using Tween = Engine::Ref<Engine::KitTweener>;
    using List = std::vector<Tween>;
    using Tweens = const Targets<Engine::KitTweener>&;
    using Controllers = const std::vector<Engine::Ref<TweenController>>&;

    static float get_duration(const Tween& tween, bool include_delay);
    /// The longest, with its delay.
    static float get_duration(const List& tweens);
    static bool is_any_playing(Tweens tweens);
    static bool is_any_playing_once(Tweens tweens);

    /// Without `reset`, a once tween that stands at its end already does not play, and answers 0.
    static float play(const Tween& tween, bool forward = true, bool reset = true);
    /// The longest of those that play; the first counts in any case.
    static float play(const List& tweens, bool forward, bool reset, Tween& final_tween);
    static float play(const List& tweens, bool forward = true, bool reset = true);
    static float play(Controllers tween_controllers, bool is_active_in_hierarchy);

    /// To its end, unless it loops.
    static void skip(const Tween& tween);
    /// Only those that are playing.
    static void skip(const List& tweens);
    static void skip(Controllers tween_controllers);

    /// Stops them. Relative, those that were playing go back to their beginning first; otherwise they stay where
    /// they stand.
    static void reset(Tweens tweens, bool is_relative = true);
    static void reset(Controllers tween_controllers);
    /// Stops them there.
    static void sample(Tweens tweens, float value);
    static void stop(Tweens tweens);
    static void stop(Controllers tween_controllers);

    static void pause(const Tween& tween);
    /// A delay is waited for again.
    static void unpause(const Tween& tween);
};

}  // namespace Trel
