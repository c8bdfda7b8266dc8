/*
 * Runs actions after a delay, a number of frames or a condition, as routines hosted by a
 * component. The calls with a slot first check the script and the action, then build a waiting
 * routine and hand it to `start_coroutine`, which swaps it into the slot. Delays in seconds pass
 * through `get_yield`, which rounds them and picks the wait. The slot belongs to the caller and is
 * the means of stopping or replacing that one routine.
 */
#include "framework/foundation/runtime/coroutine_helper.h"

#include "engine/core/console.h"
#include "engine/core/numbers.h"
#include "framework/foundation/runtime/coroutine_behaviour.h"
#include "framework/foundation/scene/transform_extensions.h"

namespace Ostrik {

using Engine::Action;
using Engine::Routine;
using Engine::RoutineHandle;
using Engine::Wait;

namespace {

// Takes a reference, so callers test the script for null first.
bool can_host_routines(const Engine::Component& script) {
    if (script.Owner().IsActiveInHierarchy()) return true;
    Engine::Console::error(fmt::format("CoroutineHelper: A routine cannot start on the inactive object '{}' ({})",
                                       script.Name(), TransformExtensions::get_hierarchy(&script.Owner())));
    return false;
}

}  // namespace

const Wait CoroutineHelper::WAIT_FOR_MILLISECOND = Wait::seconds(0.01f);
const Wait CoroutineHelper::WAIT_FOR_DECISECOND = Wait::seconds(0.1f);
const Wait CoroutineHelper::WAIT_FOR_QUARTER_SECOND = Wait::seconds(0.25f);
const Wait CoroutineHelper::WAIT_FOR_HALF_SECOND = Wait::seconds(0.5f);
const Wait CoroutineHelper::WAIT_FOR_SECONDS_01 = Wait::seconds(1);
const Wait CoroutineHelper::WAIT_FOR_SECONDS_02 = Wait::seconds(2);
const Wait CoroutineHelper::WAIT_FOR_SECONDS_03 = Wait::seconds(3);
const Wait CoroutineHelper::WAIT_FOR_SECONDS_04 = Wait::seconds(4);
const Wait CoroutineHelper::WAIT_FOR_SECONDS_05 = Wait::seconds(5);
const Wait CoroutineHelper::WAIT_FOR_SECONDS_06 = Wait::seconds(6);
const Wait CoroutineHelper::WAIT_FOR_SECONDS_07 = Wait::seconds(7);
const Wait CoroutineHelper::WAIT_FOR_SECONDS_08 = Wait::seconds(8);
const Wait CoroutineHelper::WAIT_FOR_SECONDS_09 = Wait::seconds(9);
const Wait CoroutineHelper::WAIT_FOR_SECONDS_10 = Wait::seconds(10);
const Wait CoroutineHelper::WAIT_FOR_SECONDS_30 = Wait::seconds(30);
const Wait CoroutineHelper::WAIT_FOR_SECONDS_60 = Wait::seconds(60);
const Wait CoroutineHelper::WAIT_FOR_END_OF_FRAME = Wait::end_of_frame();
const Wait CoroutineHelper::WAIT_FOR_FIXED_UPDATE = Wait::fixed_update();

RoutineHandle CoroutineHelper::start_coroutine(const Script& script, Routine routine, Slot& slot) {
    // The slot is emptied before the old routine stops, so it never holds a handle that is already
    // being stopped.
    std::exchange(slot, {}).stop();
    if (!script || !can_host_routines(*script)) return {};

    // A routine that ends in its first step may have left its successor in the slot.
    const RoutineHandle started = script->start_routine(std::move(routine));
    if (started) slot = started;
    return started;
}

void CoroutineHelper::stop_coroutine(const Script& script, Slot& slot) {
    // With a null script the slot keeps its handle and nothing is stopped.
    if (script) std::exchange(slot, {}).stop();
}

void CoroutineHelper::stop_all_coroutines(const Engine::Ref<CoroutineBehaviour>& script) {
    if (!script) return;
    // The hook comes after the stop, so a routine that it starts is not stopped by this call.
    script->stop_all_routines();
    script->on_stop_all_coroutines();
}

void CoroutineHelper::stop_all_coroutines(const Engine::Ref<CoroutineBehaviour>& script, Slot& slot) {
    // The script must not be null here. The second call is virtual, so an override of
    // `stop_all_coroutines` runs too.
    script->stop_coroutine(slot);
    script->stop_all_coroutines();
}

bool CoroutineHelper::is_coroutine_possible(const Script& script, const Action<>& action) {
    // The order matters for the log: an empty action or a null script gives false silently, before
    // the host is looked at.
    return action && script && can_host_routines(*script);
}

void CoroutineHelper::wait_to_call(const Script& script, Action<> action, Slot& slot, bool wait_for_end_of_frame) {
    // Tested before `start_coroutine`, which would stop the slot's old routine before finding that
    // the new one cannot run.
    if (!is_coroutine_possible(script, action)) return;
    start_coroutine(script, wait_coroutine(std::move(action), wait_for_end_of_frame), slot);
}

void CoroutineHelper::wait_to_call(const Script& script, Action<> action, Slot& slot, double delay,
                                   bool wait_for_end_of_frame) {
    if (!is_coroutine_possible(script, action)) return;
    start_coroutine(script, wait_time_coroutine(std::move(action), static_cast<float>(delay), wait_for_end_of_frame),
                    slot);
}

void CoroutineHelper::wait_for_end_of_frame(const Script& script, Action<> action, Slot& slot) {
    wait_to_call(script, std::move(action), slot, true);
}

void CoroutineHelper::wait_x_frames(const Script& script, Action<> action, Slot& slot, int frame_count,
                                    bool wait_for_end_of_frame) {
    if (!is_coroutine_possible(script, action)) return;
    start_coroutine(script, wait_x_frames_coroutine(std::move(action), frame_count, wait_for_end_of_frame), slot);
}

Routine CoroutineHelper::wait_routine(Action<> action, float delay, bool wait_for_end_of_frame) {
    return wait_time_coroutine(std::move(action), delay, wait_for_end_of_frame);
}

Routine CoroutineHelper::wait_coroutine(Action<> action, bool wait_for_end_of_frame) {
    // With the flag no frame is counted, so the end of the current frame is the only wait. Without
    // it, one frame passes.
    return wait_x_frames_coroutine(std::move(action), wait_for_end_of_frame ? 0 : 1, wait_for_end_of_frame);
}

Routine CoroutineHelper::wait_time_coroutine(Action<> action, float delay, bool wait_for_end_of_frame) {
    // Even a delay of 0 waits one frame here, and the end of frame, if asked for, is awaited after
    // that.
    co_await get_yield(delay);
    if (wait_for_end_of_frame) co_await WAIT_FOR_END_OF_FRAME;
    Engine::run_guarded(action);
}

Routine CoroutineHelper::wait_x_frames_coroutine(Action<> action, int frame_count, bool wait_for_end_of_frame) {
    // A count of 0 or less skips the loop. Without the flag the action then runs in the routine's
    // first step.
    for (int frame = 0; frame < frame_count; ++frame) co_await Wait::frame();
    if (wait_for_end_of_frame) co_await WAIT_FOR_END_OF_FRAME;
    Engine::run_guarded(action);
}

Routine CoroutineHelper::wait_until_routine(Action<> action, Engine::Delegate<bool()> condition) {
    co_await Wait::until(condition);
    // Called without `run_guarded`, so a failure of the action leaves this routine.
    action();
}

Routine CoroutineHelper::wait_while_routine(Action<> action, Engine::Delegate<bool()> condition) {
    co_await Wait::as_long_as(condition);
    action();
}

Wait CoroutineHelper::get_yield(double delay) {
    // A delay of 0.004 rounds to 0 and so becomes a wait of one frame, while 2.504 becomes 2.5.
    return get_yield_instruction(static_cast<float>(Engine::round_half_even(delay, 2)));
}

Wait CoroutineHelper::get_yield_instruction(float delay) {
    // Written as a negation so that a delay that is not a number also waits one frame, as zero and
    // negative ones do.
    if (!(delay > 0)) return Wait::frame();
    // A delay of 0.995 passed in directly becomes 1. One of 2.5 is near no preset and is used as
    // it is.
    for (const float preset : {0.1f, 0.5f, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 10.f, 30.f, 60.f}) {
        if (std::abs(delay - preset) <= WAIT_TOLERANCE) return Wait::seconds(preset);
    }
    return Wait::seconds(delay);
}

RoutineHandle SceneBehaviourExtensions::wait_to_call(const Engine::Ref<Engine::Component>& script, Action<> action,
                                                     float delay, bool end_of_frame) {
    if (!TransformExtensions::is_active(script)) return {};
    // No slot is involved, so the returned handle is the caller's means of stopping this call.
    return script->start_routine(CoroutineHelper::wait_routine(std::move(action), delay, end_of_frame));
}

}  // namespace Ostrik
