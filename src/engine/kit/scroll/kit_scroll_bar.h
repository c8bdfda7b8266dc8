#pragma once

#include "engine/kit/controls/kit_control.h"

namespace Engine {

class KitRect;

/// Shows where a scroll view stands, and drags it. The widget on its object is the track.
class KitScrollBar : public KitControl {
public:
    static void describe(TypeInfo<KitScrollBar>& type);

    /// The view is `view` long and has scrolled `position` of `range`. Without a range the bar is hidden.
    void show(float position, float range, float view, bool is_vertical);

    bool TakesTaps() const override { return false; }
    void on_drag(Vec2 delta) override;

    /// From 0 at the top or left to 1.
    Event<float> on_dragged_event;

private:
    Ref<KitRect> m_thumb;
    float m_value = 0;
    /// The thumb's share of the track.
    float m_share = 1;
    bool m_is_vertical = true;
};

}  // namespace Engine
