#pragma once

#include "engine/kit/input/kit_event_delegate.h"
#include "engine/scene/scene_object.h"
#include "game/content/resources/sound_type.h"

// The components that a clip's events call.
namespace Trel {

/// Lets a clip call methods of other objects, and play sounds.
class AnimationMessenger : public Engine::Component {
public:
    static constexpr std::string_view FUNCTION_NAME_SEND_MESSAGE = "send_message";

    static void describe(Engine::TypeInfo<AnimationMessenger>& type);

    /// Runs the first callback whose method has that name.
    void send_message(const std::string& message);
    void play_sound(int index);

private:
    std::vector<SoundType> m_sound_types;
    Engine::KitEventDelegate::List m_messages;
};

/// Shakes its object about its parent's origin.
class CameraShake : public Engine::Component {
public:
    /// Replaces a shake under way, and still ends where that one began.
    void Shake(float duration, float magnitude);

private:
    Engine::Routine shake_routine(float duration, float magnitude);

    Engine::RoutineHandle m_shake;
    Engine::Vec3 m_rest_position{0};
};

/// Passes a clip's event to the nearest `CameraShake` on or above its object.
class AnimShake : public Engine::Component {
public:
    static void describe(Engine::TypeInfo<AnimShake>& type);

    void on_shake_event(float magnitude);

    float duration = 1;
};

}  // namespace Trel
