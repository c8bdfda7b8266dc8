#pragma once

#include <array>
#include <optional>

#include "engine/kit/widgets/kit_rect.h"

namespace Engine {

/// Edges held inside the container: "all", "x,y" or "left,top,right,bottom" pixels in; "_" leaves an edge as it is.
struct KitMargins {
    std::array<std::optional<float>, 4> edges;

    void read_field(const FieldInput& input);
    /// The anchor that holds the edge so far inside, when the edge is named.
    std::optional<AnchorPoint> anchor(KitEdge edge) const;
};

}  // namespace Engine
