/*
 * Queues actions under a mutex and runs them in order of arrival during the relay's update event,
 * to which `initialize` subscribes.
 */
#include "framework/foundation/runtime/main_thread_dispatcher.h"

#include <atomic>
#include <list>
#include <mutex>

#include "engine/core/console.h"
#include "framework/foundation/runtime/engine_event_relay.h"

namespace Ostrik {
namespace {

std::mutex s_queue_mutex;
std::list<Engine::Action<>> s_action_queue;
std::atomic<bool> s_is_initialized = false;

std::optional<Engine::Action<>> take_next_action() {
    const std::scoped_lock lock(s_queue_mutex);
    if (s_action_queue.empty()) return std::nullopt;
    auto action = std::move(s_action_queue.front());
    s_action_queue.pop_front();
    return action;
}

}  // namespace

void MainThreadDispatcher::initialize() {
    // The exchange lets just the first call subscribe; a second subscription would be redundant.
    if (s_is_initialized.exchange(true)) return;
    EngineEventRelay::Instance().on_engine_update_event.subscribe(&on_engine_update_listener);
}

void MainThreadDispatcher::call_on_main(Engine::Action<> action) {
    // Only logged: the action is still queued, and waits there until an update drains the queue.
    if (!s_is_initialized)
        Engine::Console::error("MainThreadDispatcher: call_on_main: System has not been initialized!");
    if (!action) return;
    const std::scoped_lock lock(s_queue_mutex);
    s_action_queue.push_back(std::move(action));
}

// The lock is released before each action runs, so an action may call `call_on_main`; what it adds
// runs in this same drain.
void MainThreadDispatcher::on_engine_update_listener(float) {
    while (const auto action = take_next_action()) (*action)();
}

}  // namespace Ostrik
