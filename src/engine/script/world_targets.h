#pragma once

#include "engine/script/script_targets.h"

namespace Engine {

/// Shows scripts the colliders of every layer but the interface's. A disabled one is there, but locked.
class WorldTargets : public TargetSource {
public:
    void list_visible(std::vector<VisibleThing>& things) const override;
    std::optional<TapHit> hit_test(Vec2 window_point) const override;
};

}  // namespace Engine
