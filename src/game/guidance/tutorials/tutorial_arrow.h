#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace Trel {

/// The arrow that points at a tutorial's target from its left or right, kept whole on screen: where, as written, it
/// would reach past the screen's side (a target at the end of a row), it points from the other side of the target
/// instead, turned about. Its object is the arrow, placed from the middle of the target, whose widget is its parent.
class TutorialArrow : public Engine::Component {
public:
    static void describe(Engine::TypeInfo<TutorialArrow>& type);

    /// Whether an arrow whose middle stands `offset` screen pixels across from its target's middle at `middle`, and
    /// that reaches `reach` either side of its own middle as it bobs, points from the other side: only where it would
    /// not show whole within `width` as written and does there.
    static bool turns(float middle, float offset, float reach, float width);

protected:
    void on_late_update() override;

private:
    /// Half the arrow's width and its bob, in design pixels of the target.
    float m_reach = 100;
    bool m_is_written_known = false;
    bool m_is_turned = false;
    Engine::Vec3 m_written_position{0};
    /// The place last left by this arrow, to tell its own changes from those of others (a small window's layout).
    Engine::Vec3 m_drawn_position{0};
};

}  // namespace Trel
