#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/assets/asset.h"
#include "engine/core/markup.h"

namespace Engine {

class Field;
class Type;

/// What a clip does at its end: stop, begin again, or go on showing its last pose.
ENGINE_ENUM(WrapMode, Once, Loop, ClampForever);

/// One value of one object over time.
struct ClipTrack {
    enum class Subject { Position, Rotation, Scale, Active, Field };

    std::any value_at(float time) const { return to_value(channels, time); }

    Markup::Attribute path;
    Subject subject = Subject::Field;
    /// For `Subject::Field`.
    const Type* component_class = nullptr;
    const Field* field = nullptr;
    std::vector<Curve> channels;
    std::any (*to_value)(const std::vector<Curve>&, float) = nullptr;
};

struct ClipEvent {
    float time = 0;
    /// As a `MethodCall` is written.
    Markup::Attribute call;
    std::string method_name;
};

/// Tracks and timed method calls, written as XML under clips/; docs/clips.md has the format.
class AnimationClip : public Asset {
public:
    static const AssetKind KIND;

    /// Throws `ContentError`.
    explicit AnimationClip(const Markup& source);

    float Length() const { return m_length; }
    Engine::WrapMode WrapMode() const { return m_wrap_mode; }
    const std::vector<ClipTrack>& Tracks() const { return m_tracks; }
    /// In order of time.
    const std::vector<ClipEvent>& Events() const { return m_events; }

private:
    void read_tracks(const Markup& element);
    void read_event(const Markup& element);

    float m_length = 0;
    Engine::WrapMode m_wrap_mode = Engine::WrapMode::Once;
    std::vector<ClipTrack> m_tracks;
    std::vector<ClipEvent> m_events;
};

}  // namespace Engine
