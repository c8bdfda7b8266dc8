#pragma once

#include "engine/script/script_targets.h"

namespace Engine {

/// Shows scripts the widgets that draw something or have a collider.
class KitTargets : public TargetSource {
public:
    void list_visible(std::vector<VisibleThing>& things) const override;
    std::optional<TapHit> hit_test(Vec2 window_point) const override;
};

}  // namespace Engine
