#pragma once

#include <array>
#include <vector>

#include "engine/async/frame_time.h"
#include "engine/async/routine.h"
#include "engine/core/object.h"

namespace Engine {

class SceneObject;

/// Behaviour or data on a scene object. An exception that leaves a hook is logged, and the frame goes on.
class Component : public Object {
public:
    static void describe(TypeInfo<Component>& type);

    /// The object that it sits on. Not yet set in the constructor.
    SceneObject& Owner() const { return deref(m_owner); }
    const std::string& Name() const override;

    bool IsEnabled() const { return m_is_enabled; }
    void set_is_enabled(bool is_enabled);
    bool IsActiveAndEnabled() const;

    /// Runs the first step at once. The routine ends when the object is deactivated or destroyed, but not when the
    /// component is merely disabled. On an inactive object it logs an error and does not start.
    RoutineHandle start_routine(Routine routine);
    void stop_all_routines();

    /// Removes the component at the end of the frame.
    void destroy();
    void destroy_now();

    // The hooks, which only the engine calls. Overrides are protected.

    /// Once, when the object is first active in the hierarchy, even if the component is disabled.
    virtual void on_create() {}
    /// Inside the call that made it active and enabled.
    virtual void on_enable() {}
    /// Once, before the first update.
    virtual void on_start() {}
    virtual void on_fixed_update() {}
    virtual void on_update() {}
    virtual void on_late_update() {}
    /// Inside the call that deactivated or disabled it, and before `on_destroy`.
    virtual void on_disable() {}
    /// Only if `on_create` has run. `Ref`s still find the object.
    virtual void on_destroy() {}
    /// These two reach every component of an object that is active in the hierarchy.
    virtual void on_application_pause(bool /*is_paused*/) {}
    virtual void on_application_quit() {}
    /// The object or one of its ancestors has got another parent or another place among its siblings.
    virtual void on_hierarchy_changed() {}

    /// Notes which frame hooks a class overrides, so that the others cost nothing.
    template <class T>
    static void on_constructed(T& made) {
        using Inherited = void (Component::*)();
        // Where an override is protected, the name cannot even be taken.
        constexpr bool KEEPS_FIXED_UPDATE = requires(Inherited hook) { hook = &T::on_fixed_update; };
        constexpr bool KEEPS_UPDATE = requires(Inherited hook) { hook = &T::on_update; };
        constexpr bool KEEPS_LATE_UPDATE = requires(Inherited hook) { hook = &T::on_late_update; };
        Component& component = made;
        component.m_has_frame_hook = {!KEEPS_FIXED_UPDATE, !KEEPS_UPDATE, !KEEPS_LATE_UPDATE};
    }

private:
    friend class FrameHooks;
    friend class SceneObject;

    /// Calls whichever of the create, enable and disable hooks are due.
    void sync();
    void tear_down();

    SceneObject* m_owner = nullptr;
    /// Keeps `Owner()` valid for a destroyed component that a coroutine is still inside.
    std::shared_ptr<const Object> m_dead_owner;
    std::vector<RoutineHandle> m_routines;
    std::array<bool, 3> m_has_frame_hook{};
    std::array<int, 3> m_frame_hook_slot{-1, -1, -1};
    bool m_is_enabled = true;
    bool m_is_created = false;
    bool m_is_running = false;
    bool m_is_started = false;
    bool m_is_dying = false;
};

}  // namespace Engine
