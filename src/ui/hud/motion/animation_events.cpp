/*
 * Animation clip events enter here by method name and become callbacks, sounds or camera shakes. A
 * shake event goes from `AnimShake` up to a `CameraShake`, which runs one routine at a time and
 * shares the rest position between its start and its end. The names registered in `describe` are
 * strings, so renaming a method means changing them too.
 */
#include "ui/hud/motion/animation_events.h"

#include "engine/async/frame_time.h"
#include "engine/core/random.h"
#include "engine/core/reflection/type_info.h"
#include "ui/core/sound/sound_manager.h"

namespace Trel {

using namespace Engine;

void AnimationMessenger::describe(TypeInfo<AnimationMessenger>& type) {
    type.base<Component>()
        .field("m_sound_types", &AnimationMessenger::m_sound_types)
        .field("m_messages", &AnimationMessenger::m_messages)
        .method("send_message", &AnimationMessenger::send_message)
        .method("play_sound", &AnimationMessenger::play_sound);
}

void AnimationMessenger::send_message(const std::string& message) {
    const auto match = std::ranges::find(m_messages, message, &KitEventDelegate::MethodName);
    if (match == m_messages.end()) return;
    // `execute` takes a list, so the one match is wrapped in its own; passing `m_messages` would
    // run every callback.
    KitEventDelegate::List callback{*match};
    KitEventDelegate::execute(callback);
}

void AnimationMessenger::play_sound(int index) {
    if (index >= 0 && index < std::ssize(m_sound_types)) SoundManager::play_sound(m_sound_types[index]);
}

void CameraShake::Shake(float duration, float magnitude) {
    // Recorded only with no shake under way; in the middle of one, the position is a random offset
    // and would become the new resting place.
    if (!m_shake) m_rest_position = Owner().LocalPosition();
    m_shake.stop();
    m_shake = start_routine(shake_routine(duration, magnitude));
}

Routine CameraShake::shake_routine(float duration, float magnitude) {
    const auto offset = [magnitude] { return Random::Global().range(-1.0f, 1.0f) * magnitude; };
    for (float elapsed = 0; elapsed < duration; elapsed += FrameTime::Delta()) {
        // A magnitude of 5 puts x and y anywhere from -5 to 5, drawn anew each frame, while z
        // keeps its depth.
        Owner().set_local_position({offset(), offset(), m_rest_position.z});
        co_await Wait::frame();
    }
    Owner().set_local_position(m_rest_position);
}

void AnimShake::describe(TypeInfo<AnimShake>& type) {
    type.base<Component>().field("duration", &AnimShake::duration).method("on_shake_event", &AnimShake::on_shake_event);
}

void AnimShake::on_shake_event(float magnitude) {
    if (const auto camera = Owner().get_component_in_parent<CameraShake>()) camera->Shake(duration, magnitude);
}

}  // namespace Trel
