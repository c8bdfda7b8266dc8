#pragma once

#include <string_view>

#include "engine/core/time/date_time.h"
#include "framework/config/ab/ab_variable.h"
#include "framework/foundation/runtime/coroutine_helper.h"

namespace Trel {

/// Time constants, dates from configuration, and delayed calls that know of the game clock. The shared waits
/// (`WAIT_FOR_HALF_SECOND`, `get_yield`) are those of `CoroutineHelper`.
class TimeHelper : public Ostrik::CoroutineHelper {
public:
    static constexpr double HOURS_IN_DAY = 24;
    static constexpr double SECONDS_IN_MINUTE = 60;
    static constexpr double SECONDS_IN_MINUTES_15 = 900;
    static constexpr double SECONDS_IN_HOUR = 3600;
    static constexpr double SECONDS_IN_HOURS_02 = 7200;
    static constexpr double SECONDS_IN_HOURS_04 = 14400;
    static constexpr double SECONDS_IN_DAY = 86400;
    static constexpr double SECONDS_IN_WEEK = 604800;
    static constexpr double SECONDS_IN_YEAR = 31536000;

    /// No date, and no span.
    static constexpr Engine::DateTime DEFAULT_DATE{};
    static constexpr Engine::TimeSpan DEFAULT_TIME_SPAN{};
    /// Dates are read month first.
    static constexpr std::string_view CULTURE = "en-US";

    static inline const Engine::Wait WAIT_FOR_SECOND = Engine::Wait::seconds(1);
    static inline const Engine::Wait WAIT_FOR_MINUTE = Engine::Wait::seconds(60);

    /// Month before day. An empty text gives `DEFAULT_DATE`; so does one that is no date, which is reported.
    static Engine::DateTime get_date(std::string_view date_string);
    /// `DEFAULT_DATE` for no variable.
    static Engine::DateTime get_date(Ostrik::ABVariableString* abv_string);

    /// That calendar day at a full hour.
    static Engine::DateTime get_normalized_hour(Engine::DateTime date, int hour, Engine::DateTimeKind kind);

    /// The result has no kind.
    static Engine::DateTime trim_milliseconds(Engine::DateTime date);

    /// Whether the phases of a timed event follow each other.
    static bool is_consecutive(Engine::DateTime preview, Engine::DateTime active, Engine::DateTime concluding,
                               Engine::DateTime end) {
        return preview <= active && active <= concluding && concluding < end;
    }

    // Unlike those of the base, these cancel the slot's pending call even when the new one cannot start, and hand a
    // failed action to the error overlay.

    static bool is_coroutine_possible(const Script& script, const Engine::Action<>& action, Slot& handle);

    /// A frame after `prior_handle` has ended, or at the end of that frame.
    static void wait_to_call(const Script& script, Engine::Action<> action, Slot& handle,
                             Engine::RoutineHandle prior_handle, bool end_of_frame = false);

    /// Once the game clock runs and the delay has passed, of which each unpaused frame counts one fixed step.
    static void wait_while_paused(const Script& script, Engine::Action<> action, Slot& handle,
                                  float additional_delay = 0, bool end_of_frame = false);

    static void wait_x_frames(const Script& script, Engine::Action<> action, Slot& handle, int frame_count,
                              bool end_of_frame = false);

    static Engine::Routine wait_coroutine(Engine::Action<> action, bool end_of_frame,
                                          Engine::RoutineHandle coroutine_prior);
    static Engine::Routine wait_time_coroutine(Engine::Action<> action, float delay, bool end_of_frame);
    static Engine::Routine wait_while_paused_coroutine(Engine::Action<> action, float additional_delay,
                                                       bool end_of_frame);
    static Engine::Routine wait_x_frames_coroutine(Engine::Action<> action, int frame_count, bool end_of_frame);

private:
    /// The routines' common ending: the end of the frame when asked, then the action.
    static Engine::Routine finish(Engine::Action<> action, bool end_of_frame);
};

}  // namespace Trel
