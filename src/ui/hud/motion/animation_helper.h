#pragma once

#include "engine/animation/animation.h"
#include "ui/core/targets.h"

namespace Trel {

/// Drives clip animations. What is missing is passed over, and a null clip stands for the default one.
class AnimationHelper {
public:
    using Animation = const Engine::Ref<Engine::Animation>&;
    using Clip = const Engine::Ref<Engine::AnimationClip>&;

    /// Their default clips; answers the longest length.
    static float play(const Targets<Engine::Animation>& animations);
    /// Here a null clip plays nothing.
    static float play(Animation animation, Clip clip);
    /// Answers the time left.
    static float resume(Animation animation, Clip clip = nullptr);
    static void pause(Animation animation);
    static void stop(Animation animation);

    /// Shows the first pose, and stops.
    static void reset(Animation animation, std::string_view clip_name = {});
    /// Shows the last pose, and leaves the animation disabled.
    static void skip_to_end(Animation animation, Clip clip = nullptr);
    static void set_time(Animation animation, float time) { set_time(animation, nullptr, time); }
    static void set_time(Animation animation, Clip clip, float time);
    static void set_speed(Animation animation, float speed);

    /// Of the first event that calls the method; 0 without one.
    static float get_event_time(Clip clip, std::string_view method_name);
    /// On the default clip.
    static float get_event_time(Animation animation, std::string_view method_name);
    static bool has_event(Clip clip, std::string_view method_name);
    static bool has_event(Animation animation, std::string_view method_name);
};

}  // namespace Trel
