#pragma once

#include "engine/scene/scene_object.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "framework/foundation/runtime/validation_behavior.h"
#include "game/spine/time/time_helper.h"

namespace Trel {

/// A manager that is a component of the main scene. The first one created is the instance, and hosts the routines and
/// delayed calls of the class's static operations.
template <class T>
class ManagerSingleton : public Ostrik::ValidationBehavior {
public:
    using Slot = Engine::RoutineHandle;

    static const Engine::Ref<T>& Data() { return s_manager; }
    static Engine::Ref<Engine::SceneObject> SceneObject() { return s_manager ? &s_manager->Owner() : nullptr; }

    static void set_behaviour(const Engine::Ref<T>& instance) {
        if (!s_manager) {
            s_manager = instance;
            return;
        }
        Ostrik::DebugManager::log_error(
            fmt::format("ManagerSingleton: [{}] s_manager is already assigned", Engine::type_name<T>()));
    }

    static Engine::RoutineHandle start_coroutine(Engine::Routine routine, Slot& handle) {
        return Ostrik::CoroutineHelper::start_coroutine(s_manager, std::move(routine), handle);
    }

    static void stop_coroutine(Slot& handle) { std::exchange(handle, {}).stop(); }

    static void stop_all_manager_coroutines() {
        if (!s_manager) return;
        s_manager->stop_all_coroutines();
        s_manager->on_stop_all_coroutines();
    }

    /// In the next frame, or at the end of this one.
    static void wait_to_call(Engine::Action<> action, Slot& handle, bool end_of_frame = false) {
        Ostrik::CoroutineHelper::wait_to_call(s_manager, std::move(action), handle, end_of_frame);
    }

    static void wait_to_call(Engine::Action<> action, Slot& handle, double delay, bool end_of_frame = false) {
        Ostrik::CoroutineHelper::wait_to_call(s_manager, std::move(action), handle, delay, end_of_frame);
    }

    static void wait_to_call(Engine::Action<> action, Slot& handle, Engine::RoutineHandle prior_handle,
                             bool end_of_frame = false) {
        TimeHelper::wait_to_call(s_manager, std::move(action), handle, std::move(prior_handle), end_of_frame);
    }

protected:
    /// Overrides call this first.
    void on_create() override { set_behaviour(static_cast<T*>(this)); }

private:
    static inline Engine::Ref<T> s_manager;
};

}  // namespace Trel
