/*
 * Runs a component's life: its hooks, its routines and its removal. A change of the enabled flag
 * and the teardown both end in `sync`, which compares the state that was last announced with the
 * present one and calls the hooks that are due. Flags change before the hooks run, as a hook may
 * call back into these methods.
 */
#include "engine/scene/component.h"

#include "engine/async/scheduler.h"
#include "engine/core/console.h"
#include "engine/core/reflection/type_info.h"
#include "engine/scene/frame_hooks.h"
#include "engine/scene/scene.h"

namespace Engine {

void Component::describe(TypeInfo<Component>& type) {
    type.property("enabled", &Component::IsEnabled, &Component::set_is_enabled);
}

const std::string& Component::Name() const {
    return Owner().Name();
}

void Component::set_is_enabled(bool is_enabled) {
    m_is_enabled = is_enabled;
    if (m_owner) sync();
}

bool Component::IsActiveAndEnabled() const {
    return m_is_enabled && !m_is_dying && m_owner && m_owner->IsActiveInHierarchy();
}

RoutineHandle Component::start_routine(Routine routine) {
    if (m_is_dying || !Owner().IsActiveInHierarchy()) {
        Console::error(fmt::format("a routine cannot start on the inactive object '{}'", Owner().Path()));
        return {};
    }
    std::erase_if(m_routines, [](const RoutineHandle& handle) { return !handle; });
    return Scheduler::start(std::move(routine), shared_from_this(),
                            [this](const RoutineHandle& handle) { m_routines.push_back(handle); });
}

void Component::stop_all_routines() {
    // The member is emptied first, so the walk is over a list that nothing else can change.
    for (const RoutineHandle& routine : std::exchange(m_routines, {})) routine.stop();
}

void Component::destroy() {
    Scene::at_frame_end({this, &Component::destroy_now});
}

void Component::destroy_now() {
    if (m_is_dying) return;
    tear_down();
    cut_lifeline();
    m_owner->remove(*this);
}

void Component::sync() {
    if (!m_owner->IsActiveInHierarchy()) {
        stop_all_routines();
    } else if (!m_is_created && !m_is_dying) {
        m_is_created = true;
        run_guarded([this] { on_create(); });
    }

    if (m_is_running == IsActiveAndEnabled()) return;
    // Flipped before the hook: if `on_enable` disables the component, the nested `sync` sees it
    // running and calls `on_disable` at once.
    m_is_running = !m_is_running;
    if (m_is_running) {
        FrameHooks::enter(*this);
        run_guarded([this] { on_enable(); });
    } else {
        FrameHooks::leave(*this);
        run_guarded([this] { on_disable(); });
    }
}

void Component::tear_down() {
    // The flag makes `IsActiveAndEnabled` false, so `sync` disables a running component before
    // `on_destroy`. A second call does nothing.
    if (std::exchange(m_is_dying, true)) return;
    sync();
    // `sync` stops routines only when the owner is inactive, so those of an active owner end here.
    stop_all_routines();
    if (m_is_created) run_guarded([this] { on_destroy(); });
}

}  // namespace Engine
