/*
 * Answers the date and the running seconds from one shared state, in which each is a shift added
 * to a machine clock. Going virtual folds the machine's readings into the shifts, which then count
 * alone. Each function here holds the state's mutex for its whole body; the state's own methods do
 * not lock, and the functions must not call one another, because the mutex is not recursive.
 */
#include "engine/core/time/clock.h"

#include <chrono>
#include <mutex>

namespace Engine {
namespace {

template <class SystemClock>
TimeSpan reading_of() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::TICKS_PER_SECOND>>;
    return TimeSpan::from_ticks(std::chrono::duration_cast<Ticks>(SystemClock::now().time_since_epoch()).count());
}

struct ClockState {
    std::mutex mutex;
    bool is_virtual = false;
    /// Added to the machine's two clocks; a virtual clock is these alone.
    TimeSpan date_shift, real_shift = -reading_of<std::chrono::steady_clock>();
    /// What rounding to ticks has left over, so that 60 frames make exactly a second.
    double leftover_seconds = 0;

    TimeSpan since_epoch() const {
        return is_virtual ? date_shift : date_shift + reading_of<std::chrono::system_clock>();
    }
    TimeSpan since_start() const {
        return is_virtual ? real_shift : real_shift + reading_of<std::chrono::steady_clock>();
    }

    void jump(double seconds) {
        // Turned round so that NaN is refused as well as zero and negative steps.
        if (!(seconds > 0)) return;
        // The leftover may be negative, and must not turn a tiny step into one backwards.
        const TimeSpan span = std::max(TimeSpan::from_seconds(seconds + leftover_seconds), TimeSpan::ZERO);
        leftover_seconds = span == TimeSpan::MAX ? 0 : seconds + leftover_seconds - span.TotalSeconds();
        date_shift += span;
        real_shift += span;
    }
};

ClockState& state() {
    static ClockState s_state;
    return s_state;
}

// Builds the state at static initialization, not at the first call, since real_shift is read from
// the steady clock at that moment.
[[maybe_unused]] const ClockState& s_started_with_the_program = state();

}  // namespace

DateTime Clock::UtcNow() {
    const std::scoped_lock lock(state().mutex);
    return DateTime::UNIX_EPOCH.add_clamped(state().since_epoch());
}

double Clock::RealSeconds() {
    const std::scoped_lock lock(state().mutex);
    return state().since_start().TotalSeconds();
}

void Clock::start_at(DateTime date) {
    const std::scoped_lock lock(state().mutex);
    state().date_shift += date.to_utc() - DateTime::UNIX_EPOCH - state().since_epoch();
}

void Clock::make_virtual() {
    const std::scoped_lock lock(state().mutex);
    // Both shifts must be taken before the flag is set: afterwards since_epoch and since_start
    // leave out the machine's readings. A second call changes nothing.
    state().date_shift = state().since_epoch();
    state().real_shift = state().since_start();
    state().is_virtual = true;
}

bool Clock::IsVirtual() {
    const std::scoped_lock lock(state().mutex);
    return state().is_virtual;
}

void Clock::advance(double seconds) {
    const std::scoped_lock lock(state().mutex);
    if (state().is_virtual) state().jump(seconds);
}

void Clock::away(double seconds) {
    const std::scoped_lock lock(state().mutex);
    state().jump(seconds);
}

}  // namespace Engine
