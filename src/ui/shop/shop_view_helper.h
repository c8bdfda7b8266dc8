#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"

namespace Trel::ShopViews {

using Node = Engine::Ref<Engine::SceneObject>;

inline void set_active(const Node& node, bool is_active) {
    if (node) node->set_active(is_active);
}

inline void set_active(const std::vector<Node>& nodes, bool is_active) {
    for (const auto& node : nodes) set_active(node, is_active);
}

/// The redraw step of a countdown: every minute above a day, every 10 s above an hour, then ever faster.
inline double countdown_step(double seconds) {
    if (seconds > 86400) return 60;
    if (seconds > 3600) return 10;
    if (seconds > 2) return 0.5;
    return 0.1;
}

}  // namespace Trel::ShopViews
