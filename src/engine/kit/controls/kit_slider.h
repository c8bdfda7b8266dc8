#pragma once

#include "engine/kit/controls/kit_control.h"

namespace Engine {

class KitRect;
class KitSprite;

/// A value from 0 at the left of its track to 1 at the right.
class KitSlider : public KitControl {
public:
    static void describe(TypeInfo<KitSlider>& type);

    float Value() const { return m_value; }
    /// Clamped. A change runs `onChange`.
    void set_value(float value);

    void on_press(bool is_pressed) override;
    void on_drag(Vec2) override { follow_touch(); }

    KitEventDelegate::List onChange;
    /// At every release.
    Event<> on_drag_finished_event;

protected:
    void on_enable() override { show_value(); }

private:
    void follow_touch();
    void show_value();

    float m_value = 0;
    Ref<KitRect> m_track;
    Ref<KitSprite> m_fill;
    /// Its container is the track.
    Ref<KitRect> m_thumb;
};

}  // namespace Engine
