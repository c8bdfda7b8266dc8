#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/named_enum.h"
#include "engine/core/time/date_time.h"

namespace Ostrik {

/// The numbers are stored in the registry's list of ids.
ENGINE_ENUM(TimerType, Stopwatch, Date, Network, Daily);

/// A named countdown that can outlast the process. It runs for as long as someone holds it, usually `TimerManager`.
class Timer : public Engine::Tracked, public std::enable_shared_from_this<Timer> {
public:
    using DateTime = Engine::DateTime;
    using TimeSpan = Engine::TimeSpan;

    static constexpr std::string_view TIMER_ORIGINAL_DURATION_KEY = "OriginalDuration";

    /// Every event of a timer carries its id.
    static inline Engine::Event<std::string> on_timer_reset_event;
    static inline Engine::Event<std::string> on_timer_cancelled_event;

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    virtual ~Timer() = default;

    const std::string& TimerID() const { return m_timer_id; }
    Ostrik::TimerType TimerType() const { return m_timer_type; }

    /// Only a stopwatch obeys it.
    bool Paused() const { return m_paused; }
    void set_paused(bool paused) { m_paused = paused; }

    bool IsPersistent() const { return m_timer_persists; }
    void set_is_persistent(bool persists) { m_timer_persists = persists; }

    virtual bool IsNetworkReliant() const { return false; }
    /// No kind of timer can change its clock, so this only warns.
    void set_is_network_reliant(bool);

    virtual TimeSpan TimeRemaining() const = 0;
    virtual TimeSpan OriginalDuration() const = 0;
    virtual DateTime TargetDate() const = 0;

    virtual void save() = 0;
    /// Deletes what is stored.
    virtual void clear() = 0;
    /// Starts the countdown again; the next `save` stores that.
    virtual void reset() = 0;
    virtual void cancel();

    virtual std::string ToString() const;

protected:
    Timer(std::string timer_id, Ostrik::TimerType type, bool persists = true)
        : m_timer_id(std::move(timer_id)), m_timer_type(type), m_timer_persists(persists) {}

    std::string build_save_key() const { return "TimerManager::Timer_" + m_timer_id; }
    std::string build_save_key_for_member(std::string_view member) const;

    /// How the timers that count towards a date end their text.
    std::string describe_target() const;

    /// To be held while an event is raised, as a listener may take the timer out of the registry.
    [[nodiscard]] std::shared_ptr<Timer> keep_alive() { return weak_from_this().lock(); }

private:
    std::string m_timer_id;
    Ostrik::TimerType m_timer_type;
    bool m_timer_persists;
    bool m_paused = false;
};

}  // namespace Ostrik
