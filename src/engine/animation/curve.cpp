#include "engine/animation/curve.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/error.h"
#include "engine/core/geometry.h"

namespace Engine {
namespace {

std::vector<std::string_view> pieces_of(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0; (start = text.find_first_not_of(separators, start)) != text.npos;) {
        pieces.push_back(text.substr(start, text.find_first_of(separators, start) - start));
        start += pieces.back().size();
    }
    return pieces;
}

float read_number(std::string_view text) {
    float number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        throw FormatError(fmt::format("'{}' is neither a number nor an easing", text));
    }
    return number;
}

std::vector<float> read_values(std::string_view text) {
    if (text == "true" || text == "false") return {text == "true" ? 1.0f : 0.0f};
    if (text.starts_with('#')) {
        const auto color = Color::from_hex(text);
        if (!color) throw FormatError(fmt::format("'{}' is no colour", text));
        return {color->r, color->g, color->b, color->a};
    }
    std::vector<float> values;
    for (const auto piece : pieces_of(text, ",")) values.push_back(read_number(piece));
    return values;
}

void read_shape(std::string_view text, CurveKey& key) {
    if (const auto easing = enum_from_name<Easing>(text)) {
        key.easing = *easing;
        return;
    }
    const size_t slash = text.find('/');
    key.in_tangent = read_number(text.substr(0, slash));
    key.out_tangent = slash == text.npos ? *key.in_tangent : read_number(text.substr(slash + 1));
}

float interpolate(const CurveKey& from, const CurveKey& to, float time) {
    const float span = to.time - from.time;
    const float rise = to.value - from.value;
    const float t = (time - from.time) / span;
    if (to.easing != Easing::Linear) return from.value + rise * ease(to.easing, t);

    // A cubic Hermite segment, written as the straight line plus what the tangents add to it.
    const float leaving = from.out_tangent ? *from.out_tangent * span - rise : 0;
    const float arriving = to.in_tangent ? *to.in_tangent * span - rise : 0;
    return from.value + rise * t + t * (1 - t) * (leaving * (1 - t) - arriving * t);
}

}  // namespace

Curve::Curve(std::vector<CurveKey> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

Curve::Curve(Easing easing) : m_keys{{0, 0}, {.time = 1, .value = 1, .easing = easing}} {}

Curve Curve::parse(std::string_view text) {
    if (const auto easing = enum_from_name<Easing>(text)) return Curve(*easing);
    const auto channels = parse_channels(text);
    if (channels.size() > 1) throw FormatError("a curve's keys have one value each");
    return channels.empty() ? Curve() : channels.front();
}

std::vector<Curve> Curve::parse_channels(std::string_view text) {
    std::vector<Curve> channels;
    for (const auto word : pieces_of(text, " \t\r\n")) {
        const auto pieces = pieces_of(word, ":");
        if (pieces.size() < 2 || pieces.size() > 3) throw FormatError(fmt::format("'{}' is not TIME:VALUE", word));

        CurveKey key{read_number(pieces[0])};
        if (pieces.size() == 3) read_shape(pieces[2], key);
        const auto values = read_values(pieces[1]);
        if (channels.empty()) channels.resize(values.size());
        if (values.empty() || values.size() != channels.size()) {
            throw FormatError(fmt::format("'{}' has another count of values than the first key", word));
        }
        if (!channels[0].IsEmpty() && key.time < channels[0].Length()) {
            throw FormatError(fmt::format("'{}' is earlier than the key before it", word));
        }
        for (size_t i = 0; i < values.size(); ++i) {
            key.value = values[i];
            channels[i].m_keys.push_back(key);
        }
    }
    return channels;
}

float Curve::evaluate(float time) const {
    if (m_keys.empty()) return 0;
    const auto next =
        std::partition_point(m_keys.begin(), m_keys.end(), [&](const auto& key) { return key.time <= time; });
    if (next == m_keys.begin()) return next->value;
    if (next == m_keys.end()) return m_keys.back().value;
    return interpolate(*std::prev(next), *next, time);
}

}  // namespace Engine
