#pragma once

#include "engine/scene/scene_object.h"
#include "framework/foundation/runtime/coroutine_behaviour.h"

namespace Trel {

template <class T>
class ManagerSingleton;

/// A lock that stays closed while anyone holds a request. Asking twice counts once, and a holder that is destroyed or
/// deactivated is dropped, so nobody can lock the game for good.
class Mutex : public Engine::Tracked {
public:
    using Node = Engine::Ref<Engine::SceneObject>;
    using Behaviour = Engine::Ref<Ostrik::CoroutineBehaviour>;
    /// Removes the keys that no longer apply.
    using KeyValidation = Engine::Action<std::vector<std::string>&>;

    /// `on_toggle` hears true at the first request, and false when the last has gone.
    Mutex(Behaviour owner, Engine::Action<bool> on_toggle, KeyValidation key_validation = nullptr)
        : m_owner(std::move(owner)), m_on_toggle(std::move(on_toggle)), m_key_validation(std::move(key_validation)) {}

    /// Validates first.
    bool IsLocked();
    int NumLockRequests() const;
    bool has_key(std::string_view key) const { return std::ranges::count(m_lock_keys, key) > 0; }
    bool is_active(const Engine::RoutineHandle& routine) const { return routine && routine == m_wait_to_release; }

    void latch(const Node& object);
    /// For as long as the requester calls that routine active.
    void latch(const Behaviour& requester, const Engine::RoutineHandle& routine);
    /// Only for a lock that the manager `T` owns.
    template <class T>
    void latch(const std::string& key) {
        latch_key(key, m_owner.as<ManagerSingleton<T>>() != nullptr);
    }

    void release(const Node& object);
    void release(const Behaviour& requester, const Engine::RoutineHandle& routine);
    template <class T>
    void release(const std::string& key) {
        release_key(key, m_owner.as<ManagerSingleton<T>>() != nullptr);
    }

    /// All delayed releases happen together, when any of their waits ends. A new wait replaces the one in its slot.
    void release(const Node& object, float delay) { release(object, m_wait_to_release, delay); }
    void release(const Node& object, Engine::RoutineHandle& slot, float delay);
    /// The delayed releases happen now, since their wait is gone.
    void on_stop_all_coroutines() { on_wait_to_release(); }

    void validate_requests();
    /// Reports open even if it was.
    void clear();

private:
    using RoutineRequest = std::pair<Behaviour, Engine::RoutineHandle>;

    template <class Request>
    void add(std::vector<Request>& requests, const Request& request);
    template <class Request>
    void remove(std::vector<Request>& requests, const Request& request);
    void latch_key(const std::string& key, bool is_owned_by_manager);
    void release_key(const std::string& key, bool is_owned_by_manager);
    void on_wait_to_release();
    void exec_callback(bool is_locked) const;

    Behaviour m_owner;
    Engine::Action<bool> m_on_toggle;
    KeyValidation m_key_validation;
    std::vector<RoutineRequest> m_lock_coroutines;
    std::vector<Node> m_lock_objects;
    std::vector<std::string> m_lock_keys;
    std::vector<Node> m_release_requests;
    Engine::RoutineHandle m_wait_to_release;
};

}  // namespace Trel
