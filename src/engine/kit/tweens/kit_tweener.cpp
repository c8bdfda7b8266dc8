/*
 * Runs a factor between 0 and 1 over time and gives it, eased, to `apply`. `on_update` uses up the
 * delay and passes the remaining time to `advance`, which picks the next factor by style and
 * direction. `sample` is the one way to `apply`.
 */
#include "engine/kit/tweens/kit_tweener.h"

#include <cmath>

#include "engine/core/reflection/type_info.h"

namespace Engine {
namespace {

/// Sums of frame times fall a hair short of a round duration.
constexpr float END_TOLERANCE = 1e-4f;

}  // namespace

void KitTweener::describe(TypeInfo<KitTweener>& type) {
    type.base<Component>()
        .field("duration", &KitTweener::m_duration)
        .field("delay", &KitTweener::m_delay)
        .field("style", &KitTweener::m_style)
        .field("easing", &KitTweener::m_easing)
        .field("finished", &KitTweener::onFinished)
        .method("play_forward", &KitTweener::play_forward)
        .method("play_reverse", &KitTweener::play_reverse)
        .method("reset_to_beginning", &KitTweener::reset_to_beginning);
}

void KitTweener::play(bool forward) {
    m_is_forward = forward;
    set_is_enabled(true);
    sample(m_factor, false);
}

void KitTweener::reset_to_beginning() {
    m_is_forward = true;
    m_waited = 0;
    sample(0, false);
}

void KitTweener::sample(float factor, bool is_finished) {
    m_factor = factor > 0 ? std::min(factor, 1.0f) : 0;
    apply(m_easing.IsEmpty() ? m_factor : m_easing.evaluate(m_factor), is_finished);
}

void KitTweener::stop_at(float factor) {
    // The finished flag reaches `apply`, but `onFinished` is not executed.
    sample(factor, factor >= 1);
    set_is_enabled(false);
}

void KitTweener::restart(float duration) {
    m_duration = duration;
    m_delay = m_waited = m_factor = 0;
    m_style = TweenStyle::Once;
    m_is_forward = true;
    onFinished.clear();
    set_is_enabled(true);
}

void KitTweener::on_update() {
    // With 0.05 seconds of delay left, a frame of 0.1 advances the tween by the other 0.05.
    const float delay_left = std::max(m_delay - m_waited, 0.0f);
    m_waited += FrameTime::Delta();
    if (FrameTime::Delta() >= delay_left) advance(FrameTime::Delta() - delay_left);
}

void KitTweener::advance(float seconds) {
    const float step = m_duration > 0 ? seconds / m_duration : 1;
    const float factor = m_factor + (m_is_forward ? step : -step);
    // Going forward 1.2 wraps to 0.2, and in reverse -0.2 wraps to 0.8.
    if (m_style == TweenStyle::Loop) return sample(factor - std::floor(factor), false);
    if (m_style == TweenStyle::PingPong) {
        const float turns = std::floor(factor);
        // An odd number of turns mirrors the factor and flips the direction: 1.2 becomes 0.8 going
        // back, and -0.3 becomes 0.3 going forward.
        const bool is_mirrored = std::fmod(turns, 2.0f) != 0;
        m_is_forward ^= is_mirrored;
        return sample(is_mirrored ? 1 - (factor - turns) : factor - turns, false);
    }
    if (m_is_forward ? factor < 1 - END_TOLERANCE : factor > END_TOLERANCE) return sample(factor, false);

    sample(m_is_forward ? 1 : 0, true);
    // Disabled before the callbacks run, so that one of them can start the tween again.
    set_is_enabled(false);
    KitEventDelegate::execute(onFinished);
}

}  // namespace Engine
