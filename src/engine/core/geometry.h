/*
 * Supplies small value types for points, rectangles and colours: Vec2 and Vec3 come from glm,
 * while Rect and Color are plain aggregates with exact, member-by-member comparison. Nothing here
 * checks its numbers, so negative sizes and channels outside 0 to 1 pass through unchanged.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

/// An upright rectangle from its least corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect between(Vec2 a, Vec2 b) {
        const Vec2 least(std::min(a.x, b.x), std::min(a.y, b.y));
        return {least.x, least.y, std::max(a.x, b.x) - least.x, std::max(a.y, b.y) - least.y};
    }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }

    bool contains(Vec2 point) const {
        // The least edges belong to the rectangle and the far ones do not, so of two rectangles
        // side by side just one holds a point on the shared edge.
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    bool overlaps(const Rect& other) const {
        // Strict on both sides: rectangles that merely touch do not overlap.
        return other.x < x + width && x < other.x + other.width && other.y < y + height && y < other.y + other.height;
    }

    bool operator==(const Rect&) const = default;
};

/// Channels from 0 to 1, not premultiplied.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static const Color WHITE, BLACK, CLEAR, MAGENTA;

    /// From 0xRRGGBB.
    static constexpr Color from_rgb(unsigned rgb, float alpha = 1) {
        // 0xFF8000 gives red 255/255, green 128/255 and blue 0.
        return {(rgb >> 16 & 255) / 255.0f, (rgb >> 8 & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
    }

    /// From "RRGGBB" or "RRGGBBAA", with or without a leading '#'.
    static std::optional<Color> from_hex(std::string_view text);

    constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

// Defined outside the class, since a constexpr Color needs the complete type.
inline constexpr Color Color::WHITE{1, 1, 1, 1};
inline constexpr Color Color::BLACK{0, 0, 0, 1};
inline constexpr Color Color::CLEAR{0, 0, 0, 0};
inline constexpr Color Color::MAGENTA{1, 0, 1, 1};

/// `t` is not clamped.
constexpr Color lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace Engine
