/*
 * Reads configured dates and runs actions after a delay. The wait methods share one path:
 * is_coroutine_possible clears the slot and checks the script, a routine does its own waiting, and
 * finish runs the action. Actions are passed by value, so the routine owns its copy after the
 * caller has returned.
 */
#include "game/spine/time/time_helper.h"

#include "engine/core/text/culture.h"
#include "engine/scene/scene_object.h"
#include "framework/diagnostics/errors/error_display.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/scene/component_extensions.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

using Engine::DateTime;

DateTime TimeHelper::get_date(std::string_view date_string) {
    if (date_string.empty()) return DEFAULT_DATE;
    // The fixed culture makes a configured text give the same date whatever the player's language
    // is.
    if (const auto date = DateTime::parse(date_string, Engine::Culture::get(CULTURE))) return *date;
    // The error is handed over as an exception object and not thrown, so the caller carries on
    // with the default date.
    Ostrik::ErrorDisplay::Instance().log_exception(
        std::make_exception_ptr(Engine::FormatError(fmt::format("'{}' is no date", date_string))));
    return DEFAULT_DATE;
}

DateTime TimeHelper::get_date(Ostrik::ABVariableString* abv_string) {
    return abv_string ? get_date(abv_string->Value()) : DEFAULT_DATE;
}

DateTime TimeHelper::get_normalized_hour(DateTime date, int hour, Engine::DateTimeKind kind) {
    return DateTime(date.Year(), date.Month(), date.Day(), hour, 0, 0, kind);
}

DateTime TimeHelper::trim_milliseconds(DateTime date) {
    // What is left out of the constructor becomes zero, which drops every part below the second.
    return DateTime(date.Year(), date.Month(), date.Day(), date.Hour(), date.Minute(), date.Second());
}

bool TimeHelper::is_coroutine_possible(const Script& script, const Engine::Action<>& action, Slot& handle) {
    if (!script) return false;
    // This check has a side effect: the slot's pending call is stopped before the action is looked
    // at. An empty action therefore just cancels, without a log entry. A missing script returns
    // earlier and leaves the slot as it is.
    handle.stop();
    if (!action) return false;
    if (script->Owner().IsActiveInHierarchy()) return true;

    Ostrik::DebugManager::log_error(fmt::format("TimeHelper: a routine cannot start on the inactive object [{}]\n{}",
                                                script->Name(),
                                                Ostrik::ComponentExtensions::get_hierarchy(&script->Owner())));
    return false;
}

void TimeHelper::wait_to_call(const Script& script, Engine::Action<> action, Slot& handle,
                              Engine::RoutineHandle prior_handle, bool end_of_frame) {
    if (!is_coroutine_possible(script, action, handle)) return;
    start_coroutine(script, wait_coroutine(std::move(action), end_of_frame, std::move(prior_handle)), handle);
}

void TimeHelper::wait_while_paused(const Script& script, Engine::Action<> action, Slot& handle, float additional_delay,
                                   bool end_of_frame) {
    if (!is_coroutine_possible(script, action, handle)) return;
    start_coroutine(script, wait_while_paused_coroutine(std::move(action), additional_delay, end_of_frame), handle);
}

void TimeHelper::wait_x_frames(const Script& script, Engine::Action<> action, Slot& handle, int frame_count,
                               bool end_of_frame) {
    if (!is_coroutine_possible(script, action, handle)) return;
    start_coroutine(script, wait_x_frames_coroutine(std::move(action), frame_count, end_of_frame), handle);
}

Engine::Routine TimeHelper::wait_coroutine(Engine::Action<> action, bool end_of_frame,
                                           Engine::RoutineHandle coroutine_prior) {
    // Without a prior routine the wait starts at once. At the end of the frame no extra frame is
    // added, so the action runs in the frame in which the prior one ended.
    if (coroutine_prior) co_await coroutine_prior;
    if (!end_of_frame) co_await Engine::Wait::frame();
    co_await finish(std::move(action), end_of_frame);
}

Engine::Routine TimeHelper::wait_time_coroutine(Engine::Action<> action, float delay, bool end_of_frame) {
    co_await get_yield(delay);
    co_await finish(std::move(action), end_of_frame);
}

Engine::Routine TimeHelper::wait_while_paused_coroutine(Engine::Action<> action, float additional_delay,
                                                        bool end_of_frame) {
    // Both conditions must clear: a pause that begins as the delay runs out still holds the action
    // back. With no delay and no pause the loop is skipped, and no frame passes.
    for (float remaining = additional_delay; remaining > 0 || TimeManager::IsPaused();) {
        // The delay is counted in frames and not in real time, so it lasts longer at a low frame
        // rate.
        if (!TimeManager::IsPaused()) remaining -= Engine::FrameTime::FIXED_DELTA;
        co_await Engine::Wait::frame();
    }
    co_await finish(std::move(action), end_of_frame);
}

Engine::Routine TimeHelper::wait_x_frames_coroutine(Engine::Action<> action, int frame_count, bool end_of_frame) {
    // A count of 0 or less goes straight to the ending.
    for (int frame = 0; frame < frame_count; ++frame) co_await Engine::Wait::frame();
    co_await finish(std::move(action), end_of_frame);
}

Engine::Routine TimeHelper::finish(Engine::Action<> action, bool end_of_frame) {
    if (end_of_frame) co_await WAIT_FOR_END_OF_FRAME;
    // The routines can also be started directly, without the check in is_coroutine_possible, so
    // the action may be empty here.
    if (!action) co_return;
    try {
        action();
    } catch (...) {
        // Caught here, a failing action does not break the routine that awaits this one.
        Ostrik::ErrorDisplay::Instance().log_exception(std::current_exception());
    }
}

}  // namespace Trel
