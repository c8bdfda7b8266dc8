#pragma once

#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/method_call.h"

namespace Engine {

class SceneObject;

/// The objects, components and methods that a clip's names stand for, seen from one object.
class ClipBinding {
public:
    /// A track or an event that finds no target is logged and left out.
    ClipBinding(Ref<AnimationClip> clip, SceneObject& origin);

    void apply(float time) const;
    /// Those written for exactly this time. A failure is logged and stops no other.
    void call_events_at(float time) const;

private:
    Ref<AnimationClip> m_clip;
    /// One for each track, and one for each event.
    std::vector<Ref<Object>> m_targets;
    std::vector<MethodCall> m_calls;
};

}  // namespace Engine
