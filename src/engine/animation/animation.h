#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

namespace Engine {

class Animation;
class ClipBinding;

/// Where one `Animation` stands in one of its clips.
class AnimationState : public Tracked {
public:
    AnimationState(Animation& animation, Ref<AnimationClip> clip);
    ~AnimationState();

    const Ref<AnimationClip>& Clip() const { return m_clip; }
    const std::string& Name() const { return m_clip->Name(); }
    float Length() const { return m_clip->Length(); }

    /// Runs on past the length while the clip loops. Setting it calls no events.
    float Time() const { return static_cast<float>(m_loops * Length() + m_time); }
    void set_time(float time);
    /// In lengths.
    float NormalizedTime() const { return Length() > 0 ? Time() / Length() : 0; }
    void set_normalized_time(float time) { set_time(time * Length()); }

    /// 0 holds it still; below 0 it runs backwards.
    float Speed() const { return m_speed; }
    void set_speed(float speed) { m_speed = speed; }

    Engine::WrapMode WrapMode() const { return m_wrap_mode; }
    void set_wrap_mode(Engine::WrapMode mode) { m_wrap_mode = mode; }

private:
    friend class Animation;

    ClipBinding& binding();
    void rewind();
    double StartTime() const { return m_speed < 0 ? Length() : 0; }
    double EndTime() const { return m_speed < 0 ? 0 : Length(); }
    double next_stop() const;

    Animation& m_animation;
    Ref<AnimationClip> m_clip;
    std::unique_ptr<ClipBinding> m_binding;
    double m_time = 0;
    double m_loops = 0;
    float m_speed = 1;
    Engine::WrapMode m_wrap_mode;
    /// The events at the very time where it stands have yet to be called.
    bool m_has_events_due = true;
};

/// Plays one clip at a time on its object and those below. Disabled it is frozen; deactivated it stops.
///
/// Every event is called, in order and with the pose of its own moment, however long the frame or high the speed.
class Animation : public Component {
public:
    static void describe(TypeInfo<Animation>& type);

    /// The default clip.
    const Ref<AnimationClip>& Clip() const { return m_clip; }
    void set_clip(Ref<AnimationClip> clip) { m_clip = std::move(clip); }

    /// The default clip's first, unless the list of clips holds it.
    std::vector<Ref<AnimationState>> States();
    /// Null when it has no clip of that name.
    Ref<AnimationState> state(std::string_view clip_name);
    /// Adds the clip if need be. Null for null.
    Ref<AnimationState> state(const Ref<AnimationClip>& clip);

    /// Stops any other clip and shows the first pose at once. One that is playing is not restarted. False when there
    /// is no such clip.
    bool play() { return play(m_clip); }
    bool play(std::string_view clip_name);
    bool play(const Ref<AnimationClip>& clip);
    /// Plays it when what is playing and queued has ended.
    bool play_queued(std::string_view clip_name);

    /// Also rewinds, and empties the queue. The pose stays.
    void stop();
    void rewind();
    void rewind(std::string_view clip_name);

    /// Shows the pose of the clip that is playing, or else of the one last played or moved, or else of the default.
    void sample();

    bool IsPlaying() const { return m_playing; }
    bool is_playing(std::string_view clip_name) const { return m_playing && m_playing->Name() == clip_name; }

    /// Finds the targets of all its clips now, and not when each is first played. Logs those that are missing.
    void bind_clips();

    /// Moves on by `seconds`, as each frame does.
    void advance(double seconds);

protected:
    void on_enable() override;
    void on_update() override { advance(FrameTime::Delta()); }
    void on_disable() override;

private:
    friend class AnimationState;

    void start(AnimationState& state);
    void arrive(AnimationState& state);
    void wrap(AnimationState& state);

    Ref<AnimationClip> m_clip;
    std::vector<Ref<AnimationClip>> m_clips;
    bool m_plays_on_enable = false;

    std::vector<std::unique_ptr<AnimationState>> m_states;
    AnimationState* m_playing = nullptr;
    AnimationState* m_last_moved = nullptr;
    std::deque<AnimationState*> m_queue;
};

}  // namespace Engine
