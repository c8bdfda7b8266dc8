#pragma once

#include "engine/kit/controls/kit_control.h"

namespace Engine {

class KitRect;
class KitSprite;

/// A value from 0 at the left of its track to 1 at the right. With a `KitDragScrollView` beside it in a list, a drag
/// that sets out more up or down than across scrolls the list instead, and leaves the value as it was.
class KitSlider : public KitControl {
public:
    static void describe(TypeInfo<KitSlider>& type);

    float Value() const { return m_value; }
    /// Clamped. A change runs `onChange`.
    void set_value(float value);

    void on_press(bool is_pressed) override;
    void on_drag_start() override;
    void on_drag(Vec2) override;

    KitEventDelegate::List onChange;
    /// At every release, but that of a drag that scrolled the list.
    Event<> on_drag_finished_event;

protected:
    void on_enable() override { show_value(); }

private:
    void follow_touch();
    void show_value();

    float m_value = 0;
    float m_value_at_press = 0;
    bool m_is_scrolling = false;
    Ref<KitRect> m_track;
    Ref<KitSprite> m_fill;
    /// Its container is the track.
    Ref<KitRect> m_thumb;
};

}  // namespace Engine
