/*
 * Runs lists of control callbacks and passes on what they throw. `execute` loops over a copy, so a
 * callback may add to the list or remove from it; the change counts from the next run.
 */
#include "engine/kit/input/kit_event_delegate.h"

#include "engine/core/console.h"
#include "engine/core/error.h"

namespace Engine {
namespace {

void report(const std::exception_ptr& error) {
    const auto& event = KitEventDelegate::on_event_delegate_exception_event;
    if (event.HasListeners()) {
        // Guarded, as an exception that left this function would also leave the loop in `execute`
        // and skip the remaining callbacks.
        run_guarded([&] { event.raise(error); });
        return;
    }
    const auto details = ErrorDetails::of(error);
    const std::string inner = details.inner ? "\n" + ErrorDetails::of(details.inner).message : "";
    Console::write({LogKind::Error, details.message + inner, details.trace});
}

}  // namespace

void KitEventDelegate::execute(List& list) {
    const List callbacks = list;
    // Removed first, so that a one-shot may add itself again.
    std::erase_if(list, [](const KitEventDelegate& callback) { return callback.m_is_one_shot; });
    for (const KitEventDelegate& callback : callbacks) {
        try {
            callback.m_call();
            callback.m_action();
        } catch (...) {
            report(std::current_exception());
        }
    }
}

void KitEventDelegate::add(List& list, KitEventDelegate callback) {
    if (std::ranges::find(list, callback) == list.end()) list.push_back(std::move(callback));
}

}  // namespace Engine
