/*
 * Turns text into lists of keys and works out the value between them at a given time. Parsing cuts
 * the text into words, and each word adds one key with the same time and shape to every channel,
 * so the channels stay equal in length. `evaluate` depends on keys in order of time: the
 * constructor sorts them, while the parser refuses a key that goes back.
 */
#include "engine/animation/curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/error.h"
#include "engine/core/reflection/field_input.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"

namespace Engine {
namespace {

float read_number(std::string_view text) {
    const auto number = parse_float(text);
    if (!number || !std::isfinite(*number))
        throw FormatError(fmt::format("'{}' is neither a number nor an easing", text));
    return *number;
}

void read_shape(std::string_view text, CurveKey& key) {
    if (const auto easing = enum_from_name<Easing>(text)) {
        key.easing = *easing;
        return;
    }
    const size_t slash = text.find('/');
    key.in_tangent = read_number(text.substr(0, slash));
    // One number serves both sides: "4" gives slopes 4 and 4, while "4/0" arrives with 4 and
    // leaves level.
    key.out_tangent = slash == text.npos ? *key.in_tangent : read_number(text.substr(slash + 1));
}

// `evaluate` picks `to` strictly later than `time` and `from` not later, so `span` is above 0.
float interpolate(const CurveKey& from, const CurveKey& to, float time) {
    const float span = to.time - from.time;
    const float rise = to.value - from.value;
    const float t = (time - from.time) / span;
    if (to.easing != Easing::Linear) return from.value + rise * ease(to.easing, t);

    // A cubic Hermite segment, written as the straight line plus what the tangents add to it.
    const float leaving = from.out_tangent ? *from.out_tangent * span - rise : 0;
    // With keys (0, 0) and (1, 1) and both slopes 0, `leaving` and `arriving` are -1, and t = 0.25
    // gives 0.25 + 0.1875 * (-0.75 + 0.25) = 0.15625.
    const float arriving = to.in_tangent ? *to.in_tangent * span - rise : 0;
    return from.value + rise * t + t * (1 - t) * (leaving * (1 - t) - arriving * t);
}

}  // namespace

Curve::Curve(std::vector<CurveKey> keys) : m_keys(std::move(keys)) {
    // Stable, since of keys that share a time the last one counts from that time on.
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

Curve::Curve(Easing easing) : m_keys{{0, 0}, {.time = 1, .value = 1, .easing = easing}} {}

Curve Curve::parse(std::string_view text) {
    if (const auto easing = enum_from_name<Easing>(text)) return Curve(*easing);
    const auto channels = parse_channels(text, [](std::string_view value) { return std::vector{read_number(value)}; });
    return channels.empty() ? Curve() : channels.front();
}

void Curve::read_field(const FieldInput& input) {
    try {
        *this = parse(input.text);
    } catch (const FormatError& error) {
        input.fail(error.what());
    }
}

std::vector<Curve> Curve::parse_channels(std::string_view text, const ChannelReader& read_channels) {
    std::vector<Curve> channels;
    for (const auto& word : split_any(text, ASCII_WHITE_SPACE, EmptyPieces::Drop)) {
        const auto pieces = split(word, ':');
        if (pieces.size() < 2 || pieces.size() > 3) throw FormatError(fmt::format("'{}' is not TIME:VALUE", word));

        CurveKey key{read_number(pieces[0])};
        if (pieces.size() == 3) read_shape(pieces[2], key);
        const auto values = read_channels(pieces[1]);
        if (channels.empty()) channels.resize(values.size());
        if (values.empty() || values.size() != channels.size()) {
            throw FormatError(fmt::format("'{}' has another count of values than the first key", word));
        }
        // Equal times pass and make a jump. The test for emptiness lets a first key lie before 0,
        // as `Length` is 0 without keys.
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
    // A key at exactly `time` counts as passed: with "0:0 1:2 1:5" the curve heads for 2 and is 5
    // from 1 on.
    const auto next =
        std::partition_point(m_keys.begin(), m_keys.end(), [&](const auto& key) { return key.time <= time; });
    if (next == m_keys.begin()) return next->value;
    if (next == m_keys.end()) return m_keys.back().value;
    return interpolate(*std::prev(next), *next, time);
}

}  // namespace Engine
