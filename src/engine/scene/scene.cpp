/*
 * Runs a frame's phases in a fixed order and holds back the freeing of objects until its end. Two
 * lists carry this: calls that were asked to run later, and owning pointers to what has already
 * left the tree. end_frame() works off the first, which fills the second, and then frees the
 * second. The queries hand out copied lists of `Ref`, so a caller can walk them while objects come
 * and go.
 */
#include "engine/scene/scene.h"

#include "engine/async/scheduler.h"
#include "engine/core/console.h"
#include "engine/scene/frame_hooks.h"

namespace Engine {
namespace {

/// After a long frame the fixed steps do not try to catch up further than this.
constexpr double FIXED_BACKLOG_MAX = 1.0 / 3;

double s_fixed_backlog = 0;
std::vector<Action<>> s_destructions;
std::vector<std::shared_ptr<Object>> s_destroyed;

void run_fixed_steps() {
    // With 0.01 left over and a delta of 0.5, the sum of 0.51 is cut to 1/3 and the rest of that
    // time is dropped. What is less than one fixed step stays for the next frame.
    s_fixed_backlog = std::min(s_fixed_backlog + FrameTime::Delta(), FIXED_BACKLOG_MAX);
    for (; s_fixed_backlog >= FrameTime::FIXED_DELTA; s_fixed_backlog -= FrameTime::FIXED_DELTA) {
        FrameHooks::run(FrameHooks::FIXED_UPDATE);
        Scheduler::run(Scheduler::Phase::FixedUpdate);
    }
}

template <class Notify>
void notify_active_components(const Notify& notify) {
    for (const auto& component : Scene::find_components<Component>()) {
        // Tested right before each call, because an earlier component's hook may have destroyed or
        // deactivated this one.
        if (component && component->Owner().IsActiveInHierarchy()) run_guarded([&] { notify(*component); });
    }
}

}  // namespace

void Scene::run_frame(double unscaled_seconds) {
    FrameTime::begin_frame(unscaled_seconds);
    on_frame_start_event.for_each([](const Action<>& listener) { run_guarded(listener); });
    run_fixed_steps();
    FrameHooks::run(FrameHooks::UPDATE);
    Scheduler::run(Scheduler::Phase::Update);
    FrameHooks::run(FrameHooks::LATE_UPDATE);
    on_frame_late_event.for_each([](const Action<>& listener) { run_guarded(listener); });
    Scheduler::run(Scheduler::Phase::EndOfFrame);
    end_frame();
}

void Scene::end_frame() {
    // Destroy hooks may ask for further destruction.
    while (!s_destructions.empty()) {
        // The batch is moved out before it runs, since a destruction may append to the list and so
        // invalidate a walk over it. What it appends is run in the next round.
        for (const auto& destruction : std::exchange(s_destructions, {})) destruction();
    }
    // Comes after the loop, because the destructions above add to this list. The objects are freed
    // when `freed` goes out of scope, by which time the list itself is already empty for new
    // entries.
    const auto freed = std::exchange(s_destroyed, {});
}

void Scene::notify_pause(bool is_paused) {
    notify_active_components([&](Component& component) { component.on_application_pause(is_paused); });
}

void Scene::notify_quit() {
    notify_active_components([](Component& component) { component.on_application_quit(); });
}

std::vector<Ref<SceneObject>> Scene::Roots() {
    return {SceneObject::roots().begin(), SceneObject::roots().end()};
}

std::vector<Ref<SceneObject>> Scene::ActiveObjects() {
    std::vector<Ref<SceneObject>> found;
    for (const auto& root : SceneObject::roots()) {
        root->walk([&](SceneObject& object) {
            if (object.IsActiveInHierarchy()) found.emplace_back(&object);
            // False skips the subtree: below an object that is inactive in the hierarchy nothing
            // can be active.
            return object.IsActiveInHierarchy();
        });
    }
    return found;
}

Ref<SceneObject> Scene::find(std::string_view name) {
    for (const auto& object : ActiveObjects()) {
        if (object->Name() == name) return object;
    }
    return nullptr;
}

void Scene::unload() {
    // Walks a copy, because destroy_now() takes the root out of the list. A root that an earlier
    // one's hook destroyed is skipped.
    for (const auto& root : Roots()) {
        if (root && !root->IsKeptAcrossScenes()) root->destroy_now();
    }
}

void Scene::shut_down() {
    // What is kept across scenes serves the others, so it goes last.
    unload();
    for (const auto& root : Roots()) {
        if (root) root->destroy_now();
    }
    // Runs the destructions still waiting and frees what the two passes took out of the tree; no
    // later frame would do it.
    end_frame();
}

void Scene::at_frame_end(Action<> destruction) {
    s_destructions.push_back(std::move(destruction));
}

void Scene::free_at_frame_end(std::shared_ptr<Object> object) {
    s_destroyed.push_back(std::move(object));
}

}  // namespace Engine
