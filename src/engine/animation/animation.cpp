/*
 * Plays clips by moving one `AnimationState` at a time from stop to stop, a stop being an event or
 * the clip's end. `advance` spends the frame's seconds: `arrive` poses the object and calls the
 * events at a stop, and `wrap` loops, ends or goes on to the queue. `m_playing`, `m_last_moved`
 * and `m_queue` point into `m_states`, which holds one state for each clip and owns it.
 */
#include "engine/animation/animation.h"

#include "engine/animation/clip_binding.h"
#include "engine/core/numbers.h"
#include "engine/core/reflection/type_info.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

/// Whoever waits for a clip's length must find its last event called, however the two sums of frames round.
constexpr double TIME_TOLERANCE = 1e-4;
/// Bounds a frame's work for a loop at an absurd speed.
constexpr int MAX_STOPS_PER_FRAME = 10'000;

}  // namespace

// The clip must not be null, since its wrap mode is read here; `Animation::state` sees to that. It
// is read from `m_clip` because `clip` has been moved from by then.
AnimationState::AnimationState(Animation& animation, Ref<AnimationClip> clip)
    : m_animation(animation), m_clip(std::move(clip)), m_wrap_mode(m_clip->WrapMode()) {}

// Defined here because the header just declares `ClipBinding`, and the `unique_ptr` needs the
// whole type to delete it.
AnimationState::~AnimationState() = default;

void AnimationState::set_time(float time) {
    // A whole number of loops stands at the end of the last, not at the start of the next.
    const bool has_looped = m_wrap_mode == WrapMode::Loop && Length() > 0 && time > Length();
    // For a loop of length 2, time 4 gives 1 loop and a rest of 2, and time 5 gives 2 loops and a
    // rest of 1.
    m_loops = has_looped ? std::ceil(time / Length()) - 1 : 0;
    m_time = time > 0 ? clamp(time - m_loops * Length(), 0, Length()) : 0;
    // Events are due just when it lands on the start, so jumping onto an event further in does not
    // call it.
    m_has_events_due = m_time == StartTime();
    m_animation.m_last_moved = this;
}

void AnimationState::rewind() {
    // Goes to 0 whatever the direction. For a negative speed that is the end, from which `start`
    // moves it to the full length.
    m_time = m_loops = 0;
    m_has_events_due = true;
}

ClipBinding& AnimationState::binding() {
    if (!m_binding) m_binding = std::make_unique<ClipBinding>(m_clip, m_animation.Owner());
    return *m_binding;
}

// Finds the nearest event strictly between here and the end, in either direction. With events at
// 0.5 and 1.5 in a clip of length 2, standing at 0.5 gives 1.5 forwards. An event at the present
// time is left out, as `arrive` has dealt with it.
double AnimationState::next_stop() const {
    double stop = EndTime();
    for (const ClipEvent& event : m_clip->Events()) {
        if (std::min(m_time, stop) < event.time && event.time < std::max(m_time, stop)) stop = event.time;
    }
    return stop;
}

void Animation::describe(TypeInfo<Animation>& type) {
    type.base<Component>()
        .field("clip", &Animation::m_clip)
        .field("clips", &Animation::m_clips)
        .field("plays_on_enable", &Animation::m_plays_on_enable);
}

std::vector<Ref<AnimationState>> Animation::States() {
    if (std::find(m_clips.begin(), m_clips.end(), m_clip) == m_clips.end()) state(m_clip);
    for (const auto& clip : m_clips) state(clip);

    std::vector<Ref<AnimationState>> states;
    for (const auto& known : m_states) states.emplace_back(known.get());
    return states;
}

Ref<AnimationState> Animation::state(std::string_view clip_name) {
    // Goes through `States`, so a listed clip is found by name before it was ever played. The
    // first match wins.
    for (const auto& known : States()) {
        if (known->Name() == clip_name) return known;
    }
    return nullptr;
}

Ref<AnimationState> Animation::state(const Ref<AnimationClip>& clip) {
    if (!clip) return nullptr;
    for (const auto& known : m_states) {
        if (known->m_clip == clip) return known.get();
    }
    // Each state has its own allocation, so the raw pointers to it stay valid when the vector
    // grows.
    return m_states.emplace_back(std::make_unique<AnimationState>(*this, clip)).get();
}

bool Animation::play(std::string_view clip_name) {
    const auto named = state(clip_name);
    return named && play(named->Clip());
}

bool Animation::play(const Ref<AnimationClip>& clip) {
    if (!clip) return false;
    m_queue.clear();
    start(*state(clip));
    return true;
}

bool Animation::play_queued(std::string_view clip_name) {
    const auto named = state(clip_name);
    if (!named) return false;
    if (m_playing) {
        m_queue.push_back(named.get());
    } else {
        start(*named);
    }
    return true;
}

void Animation::start(AnimationState& state) {
    // A clip that is interrupted loses its place and begins anew when next played.
    if (m_playing && m_playing != &state) m_playing->rewind();
    // A looping or clamped clip that is already playing stays at its end when played again;
    // otherwise a state at its end goes back to its start.
    const bool is_held_at_end = m_playing == &state && state.m_wrap_mode != WrapMode::Once;
    if (state.m_time == state.EndTime() && !is_held_at_end) {
        state.rewind();
        state.m_time = state.StartTime();
    }
    m_playing = m_last_moved = &state;
    sample();
}

void Animation::stop() {
    rewind();
    // Clearing `m_last_moved` too is what lets `on_enable` play the default clip again.
    m_playing = m_last_moved = nullptr;
    m_queue.clear();
}

void Animation::rewind() {
    for (const auto& known : m_states) known->rewind();
}

void Animation::rewind(std::string_view clip_name) {
    // Unlike the rewind of all clips, this also makes the clip the one last moved, which `sample`
    // shows when nothing plays.
    if (const auto named = state(clip_name)) named->set_time(0);
}

void Animation::sample() {
    AnimationState* posed = m_playing ? m_playing : m_last_moved ? m_last_moved : state(m_clip).get();
    if (posed) posed->binding().apply(static_cast<float>(posed->m_time));
}

void Animation::bind_clips() {
    for (const auto& known : States()) known->binding();
}

// Goes from event to event, since each may stop, replace, freeze or destroy what is playing.
void Animation::advance(double seconds) {
    // Written this way round, the test also turns away NaN, as does the one for the speed.
    if (!(seconds > 0)) return;
    for (int stops = 0; stops < MAX_STOPS_PER_FRAME && m_playing && !IsDestroyed() && IsActiveAndEnabled(); ++stops) {
        AnimationState& state = *m_playing;
        const double speed = std::abs(state.m_speed);
        if (!(speed > 0)) return;

        // Events at the starting time are called here, on the first advance, and not by `play`.
        if (state.m_has_events_due) {
            arrive(state);
        } else if (state.m_time == state.EndTime()) {
            // A loop of length 0 is held like a clamped clip, since wrapping it takes no time and
            // would repeat until the stops run out.
            const bool is_held = state.m_wrap_mode == WrapMode::ClampForever ||
                                 (state.m_wrap_mode == WrapMode::Loop && state.Length() == 0);
            if (is_held && m_queue.empty()) return;
            wrap(state);
        } else if (const double way = state.next_stop() - state.m_time;
                   std::abs(way) / speed <= seconds + TIME_TOLERANCE) {
            // With length 1, speed 2, no events and 0.75 seconds, the end takes 0.5 and leaves
            // 0.25, which moves the next loop to 0.5. The tolerance can make the way longer than
            // what is left, hence the floor of 0.
            seconds = std::max(0.0, seconds - std::abs(way) / speed);
            // Takes the stop's exact value rather than a sum, because the tests against `EndTime`
            // and the event times compare for equality.
            state.m_time = state.next_stop();
            arrive(state);
        } else {
            state.m_time += seconds * state.m_speed;
            sample();
            return;
        }
    }
}

void Animation::arrive(AnimationState& state) {
    const auto time = static_cast<float>(state.m_time);
    // Cleared before the events are called, since one of them may rewind or replay this state and
    // make events due again. The call comes last because the state may be gone after it.
    state.m_has_events_due = false;
    sample();
    state.binding().call_events_at(time);
}

void Animation::wrap(AnimationState& state) {
    if (state.m_wrap_mode == WrapMode::Loop && m_queue.empty()) {
        // Counting down when running backwards keeps `Time` continuous: with length 2 it passes
        // from 0 at the end of one loop to -2 + 2 = 0 at the start of the next.
        state.m_loops += state.m_speed < 0 ? -1 : 1;
        state.m_time = state.StartTime();
        state.m_has_events_due = true;
        return;
    }
    state.rewind();
    // Emptied before `start`, so that the same clip queued again begins afresh. The last pose
    // stays when the queue is empty.
    m_playing = nullptr;
    if (m_queue.empty()) return;
    AnimationState& next = *m_queue.front();
    m_queue.pop_front();
    start(next);
}

void Animation::on_enable() {
    // Plays just when nothing was played or moved since the last stop, so a clip frozen by
    // disabling carries on, and one chosen beforehand is not replaced.
    if (m_plays_on_enable && !m_last_moved) play();
}

void Animation::on_disable() {
    // Disabling the component alone leaves the object active, and then the state is kept.
    if (!Owner().IsActiveInHierarchy()) stop();
}

}  // namespace Engine
