/*
 * Calls the frame hooks of running components from one list per hook. A component entering for the
 * first time waits in a queue until the next `run`, which starts it and lists it; one started
 * earlier is listed at once, at the end. Each component stores its slot in every list, so leaving
 * needs no search.
 */
#include "engine/scene/frame_hooks.h"

#include "engine/core/console.h"
#include "engine/scene/component.h"

namespace Engine {
namespace {

constexpr std::array HOOKS = {&Component::on_fixed_update, &Component::on_update, &Component::on_late_update};

/// A component that leaves only empties its slot, so that a list can change while it is walked.
std::array<std::vector<Component*>, FrameHooks::HOOK_COUNT> s_lists;
std::array<bool, FrameHooks::HOOK_COUNT> s_has_gaps;
std::vector<Ref<Component>> s_waiting_to_start;

}  // namespace

void FrameHooks::enter(Component& component) {
    if (component.m_is_started) {
        list(component);
    } else {
        s_waiting_to_start.emplace_back(&component);
    }
}

void FrameHooks::leave(Component& component) {
    for (int hook = 0; hook < HOOK_COUNT; ++hook) {
        const int slot = std::exchange(component.m_frame_hook_slot[hook], -1);
        if (slot < 0) continue;
        s_lists[hook][slot] = nullptr;
        s_has_gaps[hook] = true;
    }
}

void FrameHooks::run(Hook hook) {
    start_waiting();
    if (s_has_gaps[hook]) compact(hook);

    // The count is taken before the walk, so a component listed by a hook has its first call in
    // the next run. Indices stay good when the list grows and moves its memory.
    const std::size_t count = s_lists[hook].size();
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (Component* component = s_lists[hook][slot]) run_guarded([&] { (component->*HOOKS[hook])(); });
    }
}

void FrameHooks::start_waiting() {
    // A start hook may add to the list.
    for (std::size_t index = 0; index < s_waiting_to_start.size(); ++index) {
        Component* component = s_waiting_to_start[index].get();
        // A component disabled while it waited is dropped, and `enter` queues it anew. One queued
        // twice starts once, as the second entry finds it started.
        if (!component || !component->m_is_running || component->m_is_started) continue;
        component->m_is_started = true;
        // Listed before `on_start`, so that if the hook disables the component, `leave` finds its
        // slots to empty.
        list(*component);
        run_guarded([&] { component->on_start(); });
    }
    s_waiting_to_start.clear();
}

void FrameHooks::list(Component& component) {
    for (int hook = 0; hook < HOOK_COUNT; ++hook) {
        if (!component.m_has_frame_hook[hook]) continue;
        component.m_frame_hook_slot[hook] = static_cast<int>(s_lists[hook].size());
        s_lists[hook].push_back(&component);
    }
}

void FrameHooks::compact(Hook hook) {
    std::erase(s_lists[hook], nullptr);
    int slot = 0;
    // Closing gaps moves components: of A, null, B, the last goes from slot 2 to 1, and `leave`
    // needs the new number.
    for (Component* component : s_lists[hook]) component->m_frame_hook_slot[hook] = slot++;
    s_has_gaps[hook] = false;
}

}  // namespace Engine
