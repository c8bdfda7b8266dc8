#pragma once

#include <cmath>

#include "engine/core/geometry.h"

namespace Engine {

/// Maps one plane onto another: where its origin lands, and what becomes of a step along each axis.
struct Placement {
    Vec2 x_axis{1, 0};
    Vec2 y_axis{0, 1};
    Vec2 origin{0, 0};

    /// Takes `from` onto `to`.
    static Placement fitting(const Rect& from, const Rect& to) {
        const Vec2 scale = to.Size() / from.Size();
        return {{scale.x, 0}, {0, scale.y}, to.Min() - from.Min() * scale};
    }

    Vec2 turn(Vec2 step) const { return x_axis * step.x + y_axis * step.y; }
    Vec2 apply(Vec2 point) const { return origin + turn(point); }

    /// The least upright rectangle around what `rect` becomes.
    Rect bounds_of(const Rect& rect) const {
        const Vec2 half(std::abs(x_axis.x * rect.width) + std::abs(y_axis.x * rect.height),
                        std::abs(x_axis.y * rect.width) + std::abs(y_axis.y * rect.height));
        const Vec2 center = apply(rect.Center());
        return {center.x - half.x / 2, center.y - half.y / 2, half.x, half.y};
    }

    Vec2 Scale() const {
        return {std::sqrt(x_axis.x * x_axis.x + x_axis.y * x_axis.y),
                std::sqrt(y_axis.x * y_axis.x + y_axis.y * y_axis.y)};
    }

    /// `inner` first, then this.
    Placement operator*(const Placement& inner) const {
        return {turn(inner.x_axis), turn(inner.y_axis), apply(inner.origin)};
    }
};

}  // namespace Engine
