#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/animation/easing.h"

namespace Engine {

struct FieldInput;

struct CurveKey {
    float time = 0;
    float value = 0;
    /// Slopes on arriving and on leaving. One that is absent points straight at the neighbouring key.
    std::optional<float> in_tangent, out_tangent;
    /// Shapes the way from the key before; anything but `Linear` overrides the tangents.
    Easing easing = Easing::Linear;
};

/// A value over time, which may overshoot its keys and holds still before the first and after the last.
class Curve {
public:
    using ChannelReader = std::function<std::vector<float>(std::string_view)>;

    /// Without keys it is 0 everywhere.
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);
    /// From (0, 0) to (1, 1).
    explicit Curve(Easing easing);

    /// Reads an easing's name, or keys apart by blanks: "TIME:VALUE", then perhaps ":EASING", ":SLOPE" or ":IN/OUT",
    /// as in "0:0:4 0.6:1.2:0 1:1:InQuad". Throws `FormatError`.
    static Curve parse(std::string_view text);
    /// The same for values that `read_channels` turns into several numbers, always as many: one curve for each.
    static std::vector<Curve> parse_channels(std::string_view text, const ChannelReader& read_channels);
    void read_field(const FieldInput& input);

    float evaluate(float time) const;

    /// In order of time.
    std::span<const CurveKey> Keys() const { return m_keys; }
    bool IsEmpty() const { return m_keys.empty(); }
    /// The time of the last key.
    float Length() const { return m_keys.empty() ? 0 : m_keys.back().time; }

private:
    std::vector<CurveKey> m_keys;
};

}  // namespace Engine
