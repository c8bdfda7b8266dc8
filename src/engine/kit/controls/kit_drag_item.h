#pragma once

#include "engine/kit/controls/kit_control.h"

namespace Engine {

/// Follows the finger that drags it, and stays where it is dropped.
class KitDragItem : public KitControl {
public:
    bool IsDragged() const { return m_is_dragged; }

    bool TakesTaps() const override { return false; }
    void on_drag_start() override;
    void on_drag(Vec2 delta) override;
    void on_drag_end() override;

    Event<> on_dropped_event;

protected:
    void on_disable() override { m_is_dragged = false; }

private:
    bool m_is_dragged = false;
};

}  // namespace Engine
