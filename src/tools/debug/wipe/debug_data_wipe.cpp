/*
 * Erases the player's data in one coroutine that on_create starts. It switches the other active
 * objects off, deletes the save and the preferences after the frame, and quits one frame later.
 */
#include "tools/debug/wipe/debug_data_wipe.h"

#include "engine/device/preferences.h"
#include "engine/loop/application.h"
#include "engine/scene/scene.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/spine/saving/save_system.h"

namespace Ostrik {

namespace {

// Climbs from `of` to its root and compares identities, so siblings and children do not count.
bool is_self_or_parent(const Engine::SceneObject& object, Engine::Ref<Engine::SceneObject> of) {
    for (; of; of = of->Parent()) {
        if (&*of == &object) return true;
    }
    return false;
}

}  // namespace

void DebugDataWipe::on_create() {
    Owner().keep_across_scenes();
    CoroutineHelper::start_coroutine(this, data_wipe_coroutine(), m_coroutine_data_wipe);
}

bool DebugDataWipe::is_active(const Engine::RoutineHandle& handle) const {
    if (!handle) return false;
    // The wipe's own handle is answered for here, other handles by the base class.
    return handle == m_coroutine_data_wipe || CoroutineBehaviour::is_active(handle);
}

void DebugDataWipe::on_stop_all_coroutines() {
    CoroutineBehaviour::on_stop_all_coroutines();
    m_coroutine_data_wipe = {};
}

Engine::Routine DebugDataWipe::data_wipe_coroutine() {
    // Its own parents stay on too, or the wipe would switch itself off.
    for (const auto& object : Engine::Scene::ActiveObjects()) {
        if (object && !is_self_or_parent(*object, &Owner())) object->set_active(false);
    }
    co_await Engine::Wait::end_of_frame();

    // Deleted only once the others are off, as an object still running could write its data again.
    Trel::SaveSystem::delete_all(Trel::SaveSystem::SAVE_FILE_NAME_DEFAULT);
    Engine::Preferences::delete_all();
    // On storage at once, not only when the program ends.
    Engine::Preferences::flush();
    co_await Engine::Wait::end_of_frame();

    Engine::Application::quit();
    m_coroutine_data_wipe = {};
}

}  // namespace Ostrik
