/*
 * Reads a clip's markup into tracks and events, checking it as it loads. Each attribute of a
 * <Track> other than its path becomes one track, whose values are split into float curves, one for
 * each component. The track also keeps a function that puts those floats back together as the
 * field's own type. The length grows with the last key or event, and faults in the clip's
 * structure are thrown as `ContentError` with their place.
 */
#include "engine/animation/animation_clip.h"

#include "engine/assets/binder.h"
#include "engine/assets/content_files.h"
#include "engine/assets/template.h"
#include "engine/core/numbers.h"
#include "engine/core/reflection/field_reader.h"

namespace Engine {
namespace {

using Channels = std::vector<Curve>;
using Subject = ClipTrack::Subject;

std::shared_ptr<Asset> make_clip(const std::string& file) {
    return std::make_shared<AnimationClip>(ContentFiles::read_markup(file));
}

template <class T>
T read(const FieldInput& input) {
    T value{};
    read_value(value, input);
    return value;
}

template <class T>
T read(const Markup::Attribute& attribute) {
    Binder binder;
    return read<T>(FieldInput::of(attribute, binder));
}

// The negated test refuses NaN as well, which would upset the sorting of the events and the
// length.
float read_time(const Markup::Attribute& attribute) {
    const float time = read<float>(attribute);
    if (!(time >= 0) || std::isinf(time)) throw ContentError(attribute.place, "a time is 0 or more seconds");
    return time;
}

// Not used for <Track>, whose attribute names are what it animates; a wrong one there fails in
// `read_field_track`.
void allow_only(const Markup& element, std::initializer_list<std::string_view> names) {
    for (const auto& attribute : element.attributes) {
        if (std::find(names.begin(), names.end(), attribute.name) != names.end()) continue;
        throw ContentError(attribute.place, fmt::format("<{}> has no attribute '{}'", element.tag, attribute.name));
    }
}

// The order of the floats must match the one in `value_of`, which reads them back by index. A new
// type needs a branch in both unless it is a single number.
template <class T>
std::vector<float> channels_of(const T& value) {
    if constexpr (std::same_as<T, Color>) {
        return {value.r, value.g, value.b, value.a};
    } else if constexpr (std::same_as<T, Vec3>) {
        return {value.x, value.y, value.z};
    } else if constexpr (std::same_as<T, Vec2>) {
        return {value.x, value.y};
    } else {
        return {static_cast<float>(value)};
    }
}

template <class T>
std::any value_of(const Channels& channels, float time) {
    const auto at = [&](int channel) { return channels[channel].evaluate(time); };
    if constexpr (std::same_as<T, Color>) {
        return Color{at(0), at(1), at(2), at(3)};
    } else if constexpr (std::same_as<T, Vec3>) {
        return Vec3(at(0), at(1), at(2));
    } else if constexpr (std::same_as<T, Vec2>) {
        return Vec2(at(0), at(1));
    } else if constexpr (std::same_as<T, int>) {
        // The curve runs through fractions between whole keys, so 2.6 becomes 3 instead of being
        // cut to 2.
        return round_to_int(at(0));
    } else if constexpr (std::same_as<T, bool>) {
        // A switch flips at its keys, not between them.
        float value = channels[0].Keys().front().value;
        // The last key at or before `time` wins, which relies on the keys being in order of time.
        // With keys 1 at second 1 and 0 at second 2, the value is 1 at 1.5, 0 from 2 on, and also
        // 1 before second 1, where the first key's value holds.
        for (const CurveKey& key : channels[0].Keys()) value = key.time <= time ? key.value : value;
        return value != 0;
    } else {
        return static_cast<T>(at(0));
    }
}

template <class T>
void read_keys(ClipTrack& track, const FieldInput& input, T (*read_one)(const FieldInput&)) {
    try {
        // Each key's value is read as if it were the whole attribute, so a key takes the same
        // notation as a plain field of that type.
        track.channels = Curve::parse_channels(
            input.text, [&](std::string_view value) { return channels_of(read_one(input.with_text(value))); });
    } catch (const FormatError& error) {
        input.fail(error.what());
    }
    // `value_of` and `read_tracks` use the first channel without a check, so a track without any
    // is refused here.
    if (track.channels.empty()) input.fail("a track needs a key");
    // Fixes the type while loading; playing the track then needs no further choice by type.
    track.to_value = &value_of<T>;
}

template <class T>
bool read_keys_if(std::type_index type, ClipTrack& track, const FieldInput& input) {
    // On another type the track is left untouched and the answer is false, so the caller can try
    // the next one.
    if (type == typeid(T)) read_keys<T>(track, input, [](const FieldInput& value) { return read<T>(value); });
    return type == typeid(T);
}

template <class... T>
bool read_keys_if_any(std::type_index type, ClipTrack& track, const FieldInput& input) {
    // Stops at the first type that matches, and is false when none does.
    return (read_keys_if<T>(type, track, input) || ...);
}

void read_field_track(ClipTrack& track, std::string_view name, const FieldInput& input) {
    // Splits at the first dot: "Label.size" looks for the class "Label" and its field "size".
    // Without a dot, or with an unknown class, the field stays null and the track is refused.
    const size_t dot = name.find('.');
    track.component_class = dot == name.npos ? nullptr : Types::find(name.substr(0, dot));
    track.field = track.component_class ? track.component_class->find_field(name.substr(dot + 1)) : nullptr;
    if (!track.field) input.fail(fmt::format("'{}' is neither part of an object nor a known CLASS.FIELD", name));
    if (!read_keys_if_any<float, double, int, bool, Vec2, Vec3, Color>(track.field->ValueType(), track, input)) {
        input.fail(fmt::format("'{}' is of a type that cannot be animated", name));
    }
}

// The four names for parts of an object are tried first. None has a dot, so they cannot hide a
// CLASS.FIELD.
void read_track(ClipTrack& track, std::string_view name, const FieldInput& input) {
    if (name == "position") {
        track.subject = Subject::Position;
        read_keys_if<Vec2>(typeid(Vec2), track, input);
    } else if (name == "rotation") {
        track.subject = Subject::Rotation;
        // Rotation and scale have readers of their own, whose return type decides the type of the
        // track.
        read_keys(track, input, &read_rotation);
    } else if (name == "scale") {
        track.subject = Subject::Scale;
        read_keys(track, input, &read_scale);
    } else if (name == "active") {
        track.subject = Subject::Active;
        read_keys_if<bool>(typeid(bool), track, input);
    } else {
        read_field_track(track, name, input);
    }
}

}  // namespace

const AssetKind AnimationClip::KIND{".clip", {{"clips/", ".xml"}}, &make_clip};

AnimationClip::AnimationClip(const Markup& source) {
    if (source.tag != "Clip") throw ContentError(source.place, "expected <Clip>");
    allow_only(source, {"length", "wrap"});
    for (const Markup& element : source.children) {
        if (element.tag == "Track") {
            read_tracks(element);
        } else if (element.tag == "Event") {
            read_event(element);
        } else {
            throw ContentError(element.place, "expected <Track> or <Event>");
        }
    }
    // Stable, so events at the same time keep the order they have in the file.
    std::stable_sort(m_events.begin(), m_events.end(), [](auto& a, auto& b) { return a.time < b.time; });

    if (const auto* wrap = source.find("wrap")) m_wrap_mode = read<Engine::WrapMode>(*wrap);
    // Comes after the children, when `m_length` is the time of the last key or event. If that is
    // 1.5, a length of 2 holds the clip on until 2, while a length of 1 is refused.
    if (const auto* length = source.find("length")) {
        if (read_time(*length) < m_length) throw ContentError(length->place, "a key or an event lies after the end");
        m_length = read_time(*length);
    }
}

void AnimationClip::read_tracks(const Markup& element) {
    const auto* path = element.find("path");
    Binder binder;
    for (const auto& attribute : element.attributes) {
        // Compares addresses, because `path` points at the very attribute in this list.
        if (&attribute == path) continue;
        // Without a path the track gets ".", placed at the element so that an error still has
        // somewhere to point.
        ClipTrack track{path ? *path : Markup::Attribute{"path", ".", element.place}};
        read_track(track, attribute.name, FieldInput::of(attribute, binder));
        // The first channel's length stands for the whole track.
        m_length = std::max(m_length, track.channels[0].Length());
        m_tracks.push_back(std::move(track));
    }
}

void AnimationClip::read_event(const Markup& element) {
    allow_only(element, {"time", "call"});
    ClipEvent event{read_time(element.require("time")), element.require("call")};
    // Cuts the arguments off first, so that a colon among them is not taken for the one before the
    // method. "Door:open(1)" leaves "Door:open" and then "open"; without a colon, `npos + 1` is 0
    // and the whole head is the name.
    const std::string head = event.call.value.substr(0, event.call.value.find('('));
    event.method_name = head.substr(head.find(':') + 1);
    m_length = std::max(m_length, event.time);
    m_events.push_back(std::move(event));
}

}  // namespace Engine
