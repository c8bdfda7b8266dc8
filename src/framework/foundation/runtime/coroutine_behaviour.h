#pragma once

#include "engine/scene/component.h"

namespace Ostrik {

/// A component whose routines all stop when it is disabled.
class CoroutineBehaviour : public Engine::Component {
public:
    /// Whether `handle` is one of the routines that this behaviour keeps in its slots.
    virtual bool is_active(const Engine::RoutineHandle& /*handle*/) const { return false; }

    virtual void on_stop_all_coroutines() {}
    virtual void stop_all_coroutines();

    /// Stops the slot's routine and empties the slot.
    void stop_coroutine(Engine::RoutineHandle& slot) { std::exchange(slot, {}).stop(); }

protected:
    void on_disable() override;
};

}  // namespace Ostrik
