/*
 * Plays, poses and measures clip animations through static calls that keep no state of their own.
 * Calls that work on a clip's state get it from `state_of`, which settles both the null animation
 * and the default clip. Pausing only disables the component, so the state keeps its time and
 * `resume` can go on from it. Event lookups read the clip alone and need nothing to be playing.
 */
#include "ui/hud/motion/animation_helper.h"

#include "engine/scene/scene_object.h"

namespace Trel {
namespace {

using Engine::AnimationState;
using Engine::Ref;

// Null for a null animation, so callers that check the state may then dereference the animation as
// well.
Ref<AnimationState> state_of(AnimationHelper::Animation animation, AnimationHelper::Clip clip) {
    return animation ? animation->state(clip ? clip : animation->Clip()) : nullptr;
}

void wake(Engine::Animation& animation) {
    animation.Owner().set_active(true);
    animation.set_is_enabled(true);
}

// The optional keeps an event at time 0 apart from no event at all, which `has_event` needs.
std::optional<float> find_event(AnimationHelper::Clip clip, std::string_view method_name) {
    if (!clip) return std::nullopt;
    for (const auto& event : clip->Events()) {
        if (event.method_name == method_name) return event.time;
    }
    return std::nullopt;
}

}  // namespace

float AnimationHelper::play(const Targets<Engine::Animation>& animations) {
    float longest = 0;
    for (const auto& animation : animations.Present()) longest = std::max(longest, play(animation, animation->Clip()));
    return longest;
}

float AnimationHelper::play(Animation animation, Clip clip) {
    if (!animation || !clip) return 0;
    wake(*animation);
    animation->play(clip);
    return clip->Length();
}

float AnimationHelper::resume(Animation animation, Clip clip) {
    const auto state = state_of(animation, clip);
    if (!state) return 0;
    wake(*animation);
    // No `play` call here, as enabling is enough to go on. A clip of 2 seconds that stands at 0.5
    // answers 1.5.
    return state->Length() - state->Time();
}

void AnimationHelper::pause(Animation animation) {
    if (animation) animation->set_is_enabled(false);
}

void AnimationHelper::stop(Animation animation) {
    if (animation) animation->stop();
}

void AnimationHelper::reset(Animation animation, std::string_view clip_name) {
    if (!animation) return;
    animation->stop();
    // `play` answers whether it started something; only then is there a clip to stop again.
    if (clip_name.empty() ? animation->play() : animation->play(clip_name)) animation->stop();
}

void AnimationHelper::skip_to_end(Animation animation, Clip clip) {
    const auto state = state_of(animation, clip);
    if (!state) return;
    // The pose is sampled before the component is disabled, and `set_time` activates the object,
    // so the last pose shows even on one that was hidden.
    set_time(animation, clip, state->Length());
    animation->set_is_enabled(false);
}

void AnimationHelper::set_time(Animation animation, Clip clip, float time) {
    const auto state = state_of(animation, clip);
    // A negative time changes nothing, not even whether the object is active.
    if (!state || time < 0) return;
    animation->Owner().set_active(true);
    state->set_time(time);
    animation->sample();
}

void AnimationHelper::set_speed(Animation animation, float speed) {
    if (!animation) return;
    for (const auto& state : animation->States()) state->set_speed(speed);
}

// An event at the very start also answers 0; `has_event` tells the two cases apart.
float AnimationHelper::get_event_time(Clip clip, std::string_view method_name) {
    return find_event(clip, method_name).value_or(0);
}

float AnimationHelper::get_event_time(Animation animation, std::string_view method_name) {
    return animation ? get_event_time(animation->Clip(), method_name) : 0;
}

bool AnimationHelper::has_event(Clip clip, std::string_view method_name) {
    return find_event(clip, method_name).has_value();
}

bool AnimationHelper::has_event(Animation animation, std::string_view method_name) {
    return animation && has_event(animation->Clip(), method_name);
}

}  // namespace Trel
