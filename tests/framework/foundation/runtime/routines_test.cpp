/*
 * Runs small routines frame by frame and checks when their steps happen, by the letters they
 * append to m_notes. The routines are started in three ways: under an owner and key in the
 * manager, in a slot held by the caller, or directly on the script. The tests stop, restart, fail
 * or disable them between frames and then compare the letters and the logged errors. A letter 'x'
 * marks a step that must not run.
 */
#include <gmock/gmock.h>

#include "framework/foundation/runtime/coroutine_helper.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "framework/foundation/runtime/coroutine_throwable.h"
#include "framework/foundation/runtime/validation_behavior.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace Ostrik {
namespace {

using Engine::Routine;
using Engine::Wait;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::run_frames;

/// Runs one step now and one in each further frame.
Routine steps(std::vector<Engine::Action<>> actions) {
    // The list is a by-value parameter, so it lives in the routine's own frame and outlasts the
    // caller's temporary. The first step runs during the start call itself, and an empty action
    // passes as a step that does nothing.
    for (std::size_t index = 0; index < actions.size(); ++index) {
        if (index > 0) co_await Wait::frame();
        actions[index]();
    }
}

void fail() {
    throw Engine::Error("step failed");
}

class Routines : public testing::Test {
protected:
    Engine::Action<> note(char letter) {
        return [this, letter] { m_notes += letter; };
    }

    // The owner and the name together form the key. The result is false while a routine with that
    // key is still running, and then none of the new steps run.
    bool start(const void* owner, std::vector<Engine::Action<>> actions) {
        return CoroutineManager::Instance().start_coroutine(owner, "poll", steps(actions));
    }

    void stop() { CoroutineManager::Instance().stop_coroutine(this, "poll"); }

    // The script sits on a child object, so a test can switch it off through its parent, and
    // messages name it "Root/Host".
    Engine::Ref<ValidationBehavior> m_script =
        Engine::SceneObject::create("Host", Engine::SceneObject::create("Root"))->add_component<ValidationBehavior>();
    Engine::RoutineHandle m_slot;
    std::string m_notes;
    Testing::LogCapture m_log;
};

TEST_F(Routines, AKeyRunsOnceAtATimeAndAcrossScenes) {
    EXPECT_TRUE(start(this, {note('a'), note('b')}));
    EXPECT_FALSE(start(this, {note('x')}));
    EXPECT_TRUE(start(&m_notes, {note('c'), note('d')}));
    Engine::Scene::unload();
    run_frames(2);
    EXPECT_TRUE(start(this, {note('e'), note('x')}));
    CoroutineManager::Instance().stop_all_coroutines();
    run_frames(2);
    // 'a' and 'c' run at their start calls, 'b' and 'd' in the next frame although the scene was
    // unloaded, and 'e' once the key is free again. Stopping everything then cuts off the 'x'.
    EXPECT_EQ(m_notes, "acbde");
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(Routines, AKeyedRoutineMayRestartItsOwnKeyInAnyStep) {
    // Called from inside the routine it stops. The old routine must end without its next step, and
    // its ending must not release the key that the new routine now holds.
    const Engine::Action<> restart = [&] {
        stop();
        start(this, {note('a'), note('b'), note('c')});
    };
    start(this, {restart, note('x')});
    run_frames();
    // Refused, because the restarted routine still has 'c' to run. Two frames later it has
    // finished and the key is free.
    EXPECT_FALSE(start(this, {}));
    run_frames(2);
    EXPECT_TRUE(start(this, {nullptr, restart, note('x')}));
    run_frames(4);
    EXPECT_EQ(m_notes, "abcabc");
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(Routines, AFailedRoutineFreesItsKey) {
    start(this, {nullptr, &fail});
    run_frames(2);
    // Only a free key lets this start succeed, so the exception must release it just as a normal
    // end does.
    EXPECT_TRUE(start(this, {}));
}

TEST_F(Routines, ASlotHoldsOnlyTheLatestCall) {
    CoroutineHelper::wait_to_call(m_script, note('x'), m_slot);
    CoroutineHelper::wait_to_call(m_script, note('a'), m_slot, 0.5f);
    // The second call replaces the first, but a call with no action leaves the slot as it is, so
    // 'a' still runs. Half a second is up at the 30th frame, not the 29th.
    CoroutineHelper::wait_to_call(m_script, nullptr, m_slot);
    run_frames(29);
    EXPECT_EQ(m_notes, "");
    run_frames();
    EXPECT_EQ(m_notes, "a");
    EXPECT_FALSE(m_slot);

    CoroutineHelper::wait_x_frames(m_script, &fail, m_slot, 2);
    run_frames();
    EXPECT_THAT(m_log.Errors(), ElementsAre());
    run_frames();
    EXPECT_THAT(m_log.Errors(), ElementsAre(HasSubstr("step failed")));
}

TEST_F(Routines, ACallMadeAtOnceMayRefillItsSlot) {
    // With a count of 0 the action runs inside this call and fills the same slot. The outer call
    // must not clear or overwrite the slot afterwards, or the inner wait could no longer be
    // stopped.
    CoroutineHelper::wait_x_frames(
        m_script, [&] { CoroutineHelper::wait_to_call(m_script, note('x'), m_slot); }, m_slot, 0);
    EXPECT_TRUE(m_slot);
    CoroutineHelper::stop_coroutine(m_script, m_slot);
    run_frames(2);
    EXPECT_EQ(m_notes, "");
}

TEST_F(Routines, NothingStartsOnAnInactiveObject) {
    m_script->Owner().Parent()->set_active(false);
    CoroutineHelper::wait_to_call(m_script, note('x'), m_slot);
    EXPECT_FALSE(CoroutineHelper::start_coroutine(m_script, steps({note('x')}), m_slot));
    EXPECT_FALSE(SceneBehaviourExtensions::wait_to_call(m_script, note('x'), 0));
    run_frames(2);
    EXPECT_EQ(m_notes, "");
    // Three refused starts leave two errors, each naming the full path of the object.
    EXPECT_THAT(m_log.Errors(), ElementsAre(HasSubstr("Root/Host"), HasSubstr("Root/Host")));
}

TEST_F(Routines, ConditionsHoldACallBack) {
    bool is_ready = false;
    m_script->start_routine(CoroutineHelper::wait_until_routine(note('a'), [&] { return is_ready; }));
    m_script->start_routine(CoroutineHelper::wait_while_routine(note('b'), [&] { return !is_ready; }));
    run_frames(3);
    EXPECT_EQ(m_notes, "");
    is_ready = true;
    run_frames();
    EXPECT_EQ(m_notes, "ab");
}

TEST_F(Routines, DelaysAreRoundedAndSnapToPresets) {
    // Delays are rounded to two decimals: 0.004 becomes 0 and waits one frame, as a negative delay
    // does. 0.125 lies halfway and goes to the even digit, 0.12, and 0.995 becomes 1.00, which
    // lands on a preset.
    EXPECT_EQ(CoroutineHelper::get_yield(0.004), Wait::frame());
    EXPECT_EQ(CoroutineHelper::get_yield(-1), Wait::frame());
    EXPECT_EQ(CoroutineHelper::get_yield(0.125), Wait::seconds(0.12f));
    EXPECT_EQ(CoroutineHelper::get_yield(12.5), Wait::seconds(12.5f));
    EXPECT_EQ(CoroutineHelper::get_yield_instruction(0.995f), CoroutineHelper::WAIT_FOR_SECONDS_01);
}

TEST_F(Routines, AThrowableKeepsTheFailure) {
    CoroutineThrowable throwable(steps({note('a'), note('b'), &fail, note('x')}));
    m_slot = m_script->start_routine(throwable.coroutine());
    run_frames();
    EXPECT_FALSE(throwable.CoroutineException());
    run_frames();
    // The throwable stores the exception instead of letting it reach the log. The routine still
    // counts as ended, so the slot is empty and 'x' is not run.
    EXPECT_THAT(Engine::describe_error(throwable.CoroutineException()), HasSubstr("step failed"));
    EXPECT_FALSE(m_slot);
    EXPECT_EQ(m_notes, "ab");
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(Routines, DisablingEndsRoutinesAndTheDisableTokenOnly) {
    const auto first = m_script->CancellationSourceDisable().token();
    const auto lifetime = m_script->CancellationSourceDestroy().token();
    CoroutineHelper::wait_to_call(m_script, note('x'), m_slot);
    m_script->set_is_enabled(false);
    // Read while the script is disabled, this is already a fresh token. It stays the current one
    // after enabling, so work tied to it is not cancelled by the earlier disable.
    const auto second = m_script->CancellationSourceDisable().token();
    m_script->set_is_enabled(true);
    run_frames(2);
    EXPECT_EQ(m_notes, "");
    EXPECT_EQ(m_script->CancellationSourceDisable().token(), second);
    EXPECT_TRUE(first.is_cancelled());
    EXPECT_FALSE(second.is_cancelled() || lifetime.is_cancelled());

    m_script->destroy_now();
    EXPECT_TRUE(second.is_cancelled() && lifetime.is_cancelled());
}

}  // namespace
}  // namespace Ostrik
