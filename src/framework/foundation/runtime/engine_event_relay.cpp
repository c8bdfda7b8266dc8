/*
 * Turns the component's frame, pause and quit hooks into events, each raised within the hook
 * itself, so subscribers run as part of that hook.
 */
#include "framework/foundation/runtime/engine_event_relay.h"

#include "engine/async/frame_time.h"
#include "framework/foundation/runtime/persistent_component.h"

namespace Ostrik {

EngineEventRelay& EngineEventRelay::Instance() {
    return find_or_create_persistent(s_instance, EVENT_OBJECT_NAME);
}

void EngineEventRelay::on_update() {
    on_engine_update_event.raise(Engine::FrameTime::Delta());
}

void EngineEventRelay::on_late_update() {
    on_engine_late_update_event.raise(Engine::FrameTime::Delta());
}

void EngineEventRelay::on_fixed_update() {
    // Fixed steps pass the constant length, not the frame's delta that the other two updates use.
    on_engine_fixed_update_event.raise(Engine::FrameTime::FIXED_DELTA);
}

void EngineEventRelay::on_application_pause(bool is_paused) {
    on_engine_pause_event.raise(is_paused);
}

void EngineEventRelay::on_application_quit() {
    on_engine_quit_event.raise();
}

}  // namespace Ostrik
