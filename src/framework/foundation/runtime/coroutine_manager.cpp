/*
 * Keeps a map from owner and name to a pair of routines: the caller's own, and a wrapper that
 * starts it, waits for it and then frees the key. Stopping takes the entry out of the map first
 * and then stops both. The pair is shared, so a wrapper can tell its own entry from a later one
 * under the same key.
 */
#include "framework/foundation/runtime/coroutine_manager.h"

#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/persistent_component.h"

namespace Ostrik {

CoroutineManager& CoroutineManager::Instance() {
    return find_or_create_persistent(s_instance, COROUTINE_MANAGER_NAME);
}

bool CoroutineManager::start_coroutine(const void* calling_object, std::string_view coroutine_name,
                                       Engine::Routine coroutine_return_value) {
    if (!calling_object) throw Engine::ArgumentError("A keyed routine needs an owner.");
    const CoroutineInfoKey key{calling_object, std::string(coroutine_name)};
    const auto handles = std::make_shared<CoroutineHandles>();
    // Entered before the wrapper starts, since the wrapper looks for its entry and gives up
    // without it. If the key is taken, the new routine is never started.
    if (!m_info_to_coroutine.emplace(key, handles).second) return false;
    handles->Outer = start_routine(coroutine_wrapper(key, handles, std::move(coroutine_return_value)));
    return true;
}

void CoroutineManager::stop_coroutine(const void* calling_object, std::string_view coroutine_name) {
    const auto entry = m_info_to_coroutine.extract({calling_object, std::string(coroutine_name)});
    if (entry) stop_coroutines(*entry.mapped());
}

void CoroutineManager::stop_all_coroutines() {
    // The map is emptied first, so a change to it while routines stop cannot disturb this loop.
    for (const auto& [key, handles] : std::exchange(m_info_to_coroutine, {})) stop_coroutines(*handles);
}

Engine::Routine CoroutineManager::coroutine_wrapper(CoroutineInfoKey key, std::shared_ptr<CoroutineHandles> handles,
                                                    Engine::Routine coroutine_result) {
    handles->Inner = start_routine(std::move(coroutine_result));

    // The first step may have stopped its own key, and even have started it again.
    const auto entry = m_info_to_coroutine.find(key);
    if (entry == m_info_to_coroutine.end() || entry->second != handles) {
        // A stop during the first step found `Inner` still unset, so the routine has to be stopped
        // here.
        stop_coroutines(*handles);
        co_return;
    }
    co_await handles->Inner;
    on_coroutine_complete(key);
}

void CoroutineManager::on_coroutine_complete(const CoroutineInfoKey& key) {
    if (m_info_to_coroutine.erase(key) > 0) return;
    DebugManager::log_error(fmt::format(
        "CoroutineManager: on_coroutine_complete: Coroutine '{}' was not present in the dictionary upon removal",
        key.CoroutineName));
}

void CoroutineManager::stop_coroutines(const CoroutineHandles& handles) {
    handles.Inner.stop();
    handles.Outer.stop();
}

}  // namespace Ostrik
