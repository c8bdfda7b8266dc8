#pragma once

#include "engine/scene/component.h"

namespace Ostrik {

class CoroutineBehaviour;

/// Routines and delayed calls in a slot that the caller owns. Starting again replaces what the slot holds:
///
///     CoroutineHelper::wait_to_call(this, {this, &Toast::hide}, m_wait_to_hide, 2.5f);
class CoroutineHelper {
public:
    using Script = Engine::Ref<Engine::Component>;
    using Slot = Engine::RoutineHandle;

    static constexpr float WAIT_TOLERANCE = 0.01f;

    /// Ten milliseconds, not one.
    static const Engine::Wait WAIT_FOR_MILLISECOND;
    static const Engine::Wait WAIT_FOR_DECISECOND, WAIT_FOR_QUARTER_SECOND, WAIT_FOR_HALF_SECOND;
    static const Engine::Wait WAIT_FOR_SECONDS_01, WAIT_FOR_SECONDS_02, WAIT_FOR_SECONDS_03, WAIT_FOR_SECONDS_04,
        WAIT_FOR_SECONDS_05, WAIT_FOR_SECONDS_06, WAIT_FOR_SECONDS_07, WAIT_FOR_SECONDS_08, WAIT_FOR_SECONDS_09,
        WAIT_FOR_SECONDS_10, WAIT_FOR_SECONDS_30, WAIT_FOR_SECONDS_60;
    static const Engine::Wait WAIT_FOR_END_OF_FRAME, WAIT_FOR_FIXED_UPDATE;

    /// The slot's old routine stops even when the new one cannot start.
    static Engine::RoutineHandle start_coroutine(const Script& script, Engine::Routine routine, Slot& slot);
    static void stop_coroutine(const Script& script, Slot& slot);

    /// Stops every routine and calls `on_stop_all_coroutines`, past any override of `stop_all_coroutines`.
    static void stop_all_coroutines(const Engine::Ref<CoroutineBehaviour>& script);
    /// Empties the slot, then calls the script's own `stop_all_coroutines`.
    static void stop_all_coroutines(const Engine::Ref<CoroutineBehaviour>& script, Slot& slot);

    /// When this is false the calls below leave their slot alone. An inactive object is logged as an error.
    static bool is_coroutine_possible(const Script& script, const Engine::Action<>& action);

    /// In the next frame, or with the flag at the end of this one.
    static void wait_to_call(const Script& script, Engine::Action<> action, Slot& slot,
                             bool wait_for_end_of_frame = false);
    static void wait_to_call(const Script& script, Engine::Action<> action, Slot& slot, double delay,
                             bool wait_for_end_of_frame = false);
    static void wait_for_end_of_frame(const Script& script, Engine::Action<> action, Slot& slot);
    static void wait_x_frames(const Script& script, Engine::Action<> action, Slot& slot, int frame_count,
                              bool wait_for_end_of_frame = false);

    // In these a failure of the action is logged and goes no further.
    static Engine::Routine wait_routine(Engine::Action<> action, float delay, bool wait_for_end_of_frame = false);
    static Engine::Routine wait_coroutine(Engine::Action<> action, bool wait_for_end_of_frame = false);
    static Engine::Routine wait_time_coroutine(Engine::Action<> action, float delay,
                                               bool wait_for_end_of_frame = false);
    static Engine::Routine wait_x_frames_coroutine(Engine::Action<> action, int frame_count,
                                                   bool wait_for_end_of_frame = false);

    static Engine::Routine wait_until_routine(Engine::Action<> action, Engine::Delegate<bool()> condition);
    static Engine::Routine wait_while_routine(Engine::Action<> action, Engine::Delegate<bool()> condition);

    /// Rounds to hundredths of a second.
    static Engine::Wait get_yield(double delay);
    /// One frame for no delay, a preset for a delay within `WAIT_TOLERANCE` of one, else exactly the delay.
    static Engine::Wait get_yield_instruction(float delay);
};

class SceneBehaviourExtensions {
public:
    /// One more delayed call, beside any others. On an inactive object nothing happens and nothing is logged.
    static Engine::RoutineHandle wait_to_call(const Engine::Ref<Engine::Component>& script, Engine::Action<> action,
                                              float delay, bool end_of_frame = false);
};

}  // namespace Ostrik
