#pragma once

#include "engine/animation/curve.h"
#include "engine/kit/input/kit_event_delegate.h"
#include "engine/scene/scene_object.h"

namespace Engine {

ENGINE_ENUM(TweenStyle, Once, Loop, PingPong);

/// Animates one property of its object. It plays while it is enabled: a once tween disables itself at its end, and
/// enabling one resumes it, after its delay.
class KitTweener : public Component {
public:
    static void describe(TypeInfo<KitTweener>& type);

    /// The object's tweener of that class, added if need be, about to play once from its beginning. Nothing is applied
    /// yet, so the caller can still read the current value and set both ends.
    template <class T>
    static Ref<T> begin(SceneObject& object, float duration) {
        const auto tweener = object.get_or_add_component<T>();
        static_cast<KitTweener&>(*tweener).restart(duration);
        return tweener;
    }

    float Duration() const { return m_duration; }
    void set_duration(float seconds) { m_duration = seconds; }
    float Delay() const { return m_delay; }
    void set_delay(float seconds) { m_delay = seconds; }
    TweenStyle Style() const { return m_style; }
    void set_style(TweenStyle style) { m_style = style; }
    void set_easing(Curve curve) { m_easing = std::move(curve); }

    /// From 0 at the start to 1 at the end, before easing.
    float Factor() const { return m_factor; }
    bool IsForward() const { return m_is_forward; }

    /// On from where it stands.
    void play(bool forward);
    void play_forward() { play(true); }
    void play_reverse() { play(false); }
    /// Applies the start value at once, also on an inactive object, and faces forward. It neither starts nor stops it.
    virtual void reset_to_beginning();
    /// Moves to that factor and applies it.
    void sample(float factor, bool is_finished);
    /// Samples and disables it.
    void stop_at(float factor);

    /// When a once tween has played to its end, in either direction.
    KitEventDelegate::List onFinished;

protected:
    KitTweener() = default;

    /// `factor` is eased, and may overshoot.
    virtual void apply(float factor, bool is_finished) = 0;

    void on_start() override { sample(m_factor, false); }
    void on_update() override;
    void on_disable() override { m_waited = 0; }

private:
    void restart(float duration);
    void advance(float seconds);

    float m_duration = 1;
    float m_delay = 0;
    TweenStyle m_style = TweenStyle::Once;
    /// Linear while it is empty.
    Curve m_easing;

    float m_factor = 0;
    float m_waited = 0;
    bool m_is_forward = true;
};

}  // namespace Engine
