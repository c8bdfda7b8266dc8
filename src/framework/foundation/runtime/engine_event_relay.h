#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Ostrik {

/// Passes the frame and the program's life cycle on to objects that are no components.
class EngineEventRelay : public Engine::Component {
public:
    static constexpr std::string_view EVENT_OBJECT_NAME = "EngineEventRelay";

    /// Main thread only; the events may be joined and left from any thread.
    static EngineEventRelay& Instance();

    /// These three carry the step's length in scaled seconds.
    Engine::Event<float> on_engine_update_event;
    Engine::Event<float> on_engine_late_update_event;
    Engine::Event<float> on_engine_fixed_update_event;
    /// True on the way to the background, false on the way back.
    Engine::Event<bool> on_engine_pause_event;
    Engine::Event<> on_engine_quit_event;

protected:
    void on_update() override;
    void on_late_update() override;
    void on_fixed_update() override;
    void on_application_pause(bool is_paused) override;
    void on_application_quit() override;

private:
    static inline Engine::Ref<EngineEventRelay> s_instance;
};

}  // namespace Ostrik
