#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace Trel {

/// What stands close beside a place that guidance points at, where the arrow of a hint or of a lesson comes over it:
/// it fades out of the arrow's way the first time that any of the arrow comes over it as it bobs, and comes back once
/// that arrow has gone. It never fades for an arrow that points at it, nor while it is lifted into a lesson.
class GivesWayToArrows : public Engine::Component {
public:
    static void describe(Engine::TypeInfo<GivesWayToArrows>& type);

    /// Where the arrows of the lesson on screen are drawn now, in screen pixels.
    static std::vector<Engine::Rect> lesson_arrows();

protected:
    void on_create() override;
    void on_disable() override;
    void on_late_update() override;

private:
    /// The hint or the lesson whose arrow it has faded for; null while it stands in sight.
    const void* is_covered_by() const;
    bool is_still_shown(const void* guidance) const;
    Engine::Rect ScreenRect() const;
    void give_way(const void* guidance, float seconds);

    const void* m_giving_way_to = nullptr;
    /// Its alpha as written, which it comes back to.
    float m_alpha = 1;
};

}  // namespace Trel
