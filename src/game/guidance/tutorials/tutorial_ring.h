#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace Engine {
class KitRect;
}

namespace Trel {

/// The ring that a tutorial draws round its target, kept whole on screen through its pulse: where the ring as written
/// would reach past an edge at its largest, that side draws in to `margin` design pixels from the edge, and the ring
/// is as written wherever it has room. It is its object's widget, placed and sized from the middle.
class TutorialRing : public Engine::Component {
public:
    static void describe(Engine::TypeInfo<TutorialRing>& type);

    /// The ring at its own scale, in screen pixels, that stays inside `screen` when it grows to `peak` about its
    /// middle: `written` where that has room, else drawn in on the side that would reach past the edge. Along an axis
    /// where it would not show at all, or where the screen is too narrow, it stays as written.
    static Engine::Rect fit(Engine::Rect written, Engine::Vec2 peak, Engine::Rect screen);

protected:
    void on_late_update() override;

private:
    void remember_drawn(const Engine::KitRect& box);

    float m_margin = 10;
    bool m_is_written_known = false;
    Engine::Vec2 m_written_position{0}, m_written_size{0};
    /// The place and size last left by this ring, to tell its own changes from those of others.
    Engine::Vec2 m_drawn_position{0}, m_drawn_size{0};
};

}  // namespace Trel
