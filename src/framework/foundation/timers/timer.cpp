/*
 * Holds what the kinds of timer share: cancelling, the keys they save under and their descriptions
 * for logs.
 */
#include "framework/foundation/timers/timer.h"

#include "engine/core/text/format.h"
#include "engine/core/type_name.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

void Timer::set_is_network_reliant(bool) {
    // Taking typeid of the object itself names the derived class, not Timer.
    DebugManager::log(LogLevel::LogWarning,
                      "Network Requirement not supported by timer type: " + Engine::type_name(typeid(*this)));
}

void Timer::cancel() {
    // A listener may release the last other reference, and the id passed to the event belongs to
    // this object. The stored data is deleted before listeners hear of it.
    const auto self = keep_alive();
    clear();
    on_timer_cancelled_event.raise(m_timer_id);
}

std::string Timer::ToString() const {
    return Engine::format("Type<{0}>: ID={1}, TimeRemaining={2}, Savable={3}", Engine::type_name(typeid(*this)),
                          m_timer_id, TimeRemaining(), m_timer_persists);
}

std::string Timer::build_save_key_for_member(std::string_view member) const {
    // For the id "daily" and the member "OriginalDuration" this gives
    // "TimerManager::Timer_daily:OriginalDuration".
    return fmt::format("{0}:{1}", build_save_key(), member);
}

std::string Timer::describe_target() const {
    return Engine::format(Engine::Culture::Current(),
                          ", CurrentTargetDate{0}, OriginalDuration={1}s, RemainingDuration={2}s", TargetDate(),
                          OriginalDuration().TotalSeconds(), TimeRemaining().TotalSeconds());
}

}  // namespace Ostrik
