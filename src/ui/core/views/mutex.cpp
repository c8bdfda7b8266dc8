/*
 * Keeps a lock that is closed while at least one request stands, and tells a callback when it
 * closes or opens. Requests sit in three lists, for objects, routines with their requesters, and
 * keys, but only their total decides. Requests that have lapsed stay in the lists until
 * validate_requests sweeps them out, which is why IsLocked runs it before answering.
 */
#include "ui/core/views/mutex.h"

#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"

namespace Trel {

using Ostrik::DebugManager;

bool Mutex::IsLocked() {
    validate_requests();
    return NumLockRequests() > 0;
}

int Mutex::NumLockRequests() const {
    return static_cast<int>(m_lock_coroutines.size() + m_lock_objects.size() + m_lock_keys.size());
}

template <class Request>
void Mutex::add(std::vector<Request>& requests, const Request& request) {
    // Latches do not add up: an object that latches twice is free after one release.
    if (std::ranges::count(requests, request) > 0) return;
    requests.push_back(request);
    // Only the step from none to one is reported, so a second holder does not announce the lock
    // again.
    if (NumLockRequests() == 1) exec_callback(true);
}

template <class Request>
void Mutex::remove(std::vector<Request>& requests, const Request& request) {
    if (std::erase(requests, request) > 0 && NumLockRequests() == 0) exec_callback(false);
}

void Mutex::latch(const Node& object) {
    if (object) add(m_lock_objects, object);
}

void Mutex::latch(const Behaviour& requester, const Engine::RoutineHandle& routine) {
    if (requester && routine) add(m_lock_coroutines, {requester, routine});
}

void Mutex::latch_key(const std::string& key, bool is_owned_by_manager) {
    if (key.empty()) return;
    if (!is_owned_by_manager)
        return DebugManager::log_error("Mutex: only a ManagerSingleton can latch via gameplay key");
    // A key has no lifetime that could be checked here, so without the callback a forgotten one
    // would keep the lock closed.
    if (!m_key_validation) return DebugManager::log_error("Mutex: no callback was supplied to validate keys");
    add(m_lock_keys, key);
}

void Mutex::release(const Node& object) {
    // An object that is gone cannot be looked up any more, so the sweep removes its request
    // instead.
    if (!object) return validate_requests();
    remove(m_lock_objects, object);
}

void Mutex::release(const Behaviour& requester, const Engine::RoutineHandle& routine) {
    if (!requester) return validate_requests();
    remove(m_lock_coroutines, {requester, routine});
}

void Mutex::release_key(const std::string& key, bool is_owned_by_manager) {
    if (!has_key(key)) return validate_requests();
    if (!is_owned_by_manager)
        return DebugManager::log_error("Mutex: only a ManagerSingleton can release via gameplay key");
    remove(m_lock_keys, key);
}

void Mutex::release(const Node& object, Engine::RoutineHandle& slot, float delay) {
    if (!object) return validate_requests();
    if (std::ranges::count(m_release_requests, object) == 0) m_release_requests.push_back(object);
    Ostrik::CoroutineHelper::wait_to_call(m_owner, {this, &Mutex::on_wait_to_release}, slot, delay);
}

void Mutex::on_wait_to_release() {
    m_wait_to_release = nullptr;
    // The list is emptied before the walk, because a release may run the toggle callback, and that
    // may ask for another delayed release. Such a request lands in the fresh list and leaves this
    // walk undisturbed.
    for (const Node& object : std::exchange(m_release_requests, {})) release(object);
}

void Mutex::validate_requests() {
    // Without this return, the last line would report an opening at each check of an open mutex.
    if (NumLockRequests() == 0) return;
    std::erase_if(m_lock_coroutines, [](const RoutineRequest& request) {
        const auto& [requester, routine] = request;
        return !requester || !requester->Owner().IsActiveInHierarchy() || !requester->is_active(routine);
    });
    std::erase_if(m_lock_objects, [](const Node& object) { return !object || !object->IsActiveInHierarchy(); });
    std::erase_if(m_lock_keys, [](const std::string& key) { return key.empty(); });
    if (m_key_validation) m_key_validation(m_lock_keys);
    if (NumLockRequests() == 0) exec_callback(false);
}

void Mutex::clear() {
    m_lock_coroutines.clear();
    m_lock_objects.clear();
    m_lock_keys.clear();
    m_release_requests.clear();
    // Unlike a release, this reports an opening even if nothing was locked.
    exec_callback(false);
}

void Mutex::exec_callback(bool is_locked) const {
    if (m_on_toggle) m_on_toggle(is_locked);
}

}  // namespace Trel
