/*
 * Checks how TimeHelper reads dates and how it runs delayed calls on behalf of a script. The
 * fixture builds a small scene and passes the same routine handle to each call, while run_frames
 * moves the loop on by hand. Actions leave letters in m_notes, so one string shows both which
 * calls ran and in what order. Errors are caught from the log event, so a listener has to exist
 * before the call that it watches.
 */
#include "game/spine/time/time_helper.h"

#include <gmock/gmock.h>

#include "engine/scene/scene_object.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/validation_behavior.h"
#include "game/spine/time/time_manager.h"
#include "support/frames.h"

namespace Trel {
namespace {

using Engine::DateTime;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::run_frames;

/// Errors of the levelled log, where the error overlay writes what it is handed.
class LevelledErrors : public Engine::Tracked {
public:
    LevelledErrors() { Ostrik::DebugManager::OnLogEvent.subscribe(this, &LevelledErrors::on_log_listener); }

    std::vector<std::string> Texts;

private:
    void on_log_listener(Ostrik::LogLevel level, const Ostrik::LogMessage& message) {
        if (level == Ostrik::LogLevel::LogError) Texts.emplace_back(message.Body());
    }
};

class TimeHelperCalls : public testing::Test {
protected:
    Engine::Action<> note(char letter) {
        return [this, letter] { m_notes += letter; };
    }

    Engine::Ref<Engine::SceneObject> m_root = Engine::SceneObject::create("Root");
    // Members are initialised in the order of their declaration, so m_root must stay above the
    // script that is created beneath it.
    Engine::Ref<Ostrik::ValidationBehavior> m_script =
        Engine::SceneObject::create("Box|S:3", m_root)->add_component<Ostrik::ValidationBehavior>();
    Engine::RoutineHandle m_slot;
    std::string m_notes;
    LevelledErrors m_errors;
};

TEST(TimeHelper, ReadsDatesMonthFirstAndHandsTheOverlayTextThatIsNone) {
    const LevelledErrors errors;
    EXPECT_EQ(TimeHelper::get_date("12/25/2020 8:30:00 AM"), DateTime(2020, 12, 25, 8, 30, 0));
    EXPECT_EQ(TimeHelper::get_date(""), TimeHelper::DEFAULT_DATE);
    EXPECT_THAT(errors.Texts, ElementsAre());

    // Unreadable text falls back to the same default date as empty text does, but only the
    // unreadable text logs an error.
    EXPECT_EQ(TimeHelper::get_date("the 40th of May"), TimeHelper::DEFAULT_DATE);
    EXPECT_THAT(errors.Texts, ElementsAre(HasSubstr("'the 40th of May' is no date")));

    Ostrik::ABVariableString sale_date("Test.SaleDate", "2/13/2021 22:00");
    EXPECT_EQ(TimeHelper::get_date(&sale_date), DateTime(2021, 2, 13, 22, 0, 0));
    // The cast names the overload for variables, as a bare nullptr does not say which one is
    // meant.
    EXPECT_EQ(TimeHelper::get_date(static_cast<Ostrik::ABVariableString*>(nullptr)), TimeHelper::DEFAULT_DATE);
}

TEST_F(TimeHelperCalls, AFailedActionReachesTheOverlayAndLaterCallsStillRun) {
    // A wait of 0 frames runs the action within the call itself, so the error is already logged
    // although no frame has run.
    TimeHelper::wait_x_frames(m_script, [] { throw Engine::Error("the till jammed"); }, m_slot, 0);
    EXPECT_THAT(m_errors.Texts, ElementsAre(HasSubstr("the till jammed")));

    TimeHelper::wait_x_frames(m_script, note('a'), m_slot, 3);
    run_frames(2);
    EXPECT_EQ(m_notes, "");
    run_frames();
    EXPECT_EQ(m_notes, "a");
}

TEST_F(TimeHelperCalls, AnInactiveOwnerStartsNothingAndCancelsWhatWasPending) {
    TimeHelper::wait_x_frames(m_script, note('x'), m_slot, 2);
    m_script->Owner().set_active(false);
    // The inactive owner turns this call away with the one error expected below, and the pending
    // 'x' is lost without an error of its own.
    TimeHelper::wait_x_frames(m_script, note('y'), m_slot, 0);
    m_script->Owner().set_active(true);
    // Three frames outlast the two that 'x' was waiting for, which shows that switching the owner
    // on again does not revive it.
    run_frames(3);
    EXPECT_EQ(m_notes, "");
    EXPECT_THAT(m_errors.Texts, ElementsAre("TimeHelper: a routine cannot start on the inactive object [Box|S:3]\n"
                                            "Root/Box"));
}

TEST_F(TimeHelperCalls, AnExtraDelayCountsFixedStepsOfUnpausedFramesOnly) {
    // 1 s less 50 steps of 0.02 s is still just above 0 in floats, so a 51st frame is needed.
    TimeHelper::wait_while_paused(m_script, note('a'), m_slot, 1.0f);
    run_frames(20);
    TimeManager::pause_game();
    run_frames(100);
    TimeManager::unpause_game(true);
    // With the 20 frames before the pause these make 50 counted steps, and the 100 paused frames
    // add nothing.
    run_frames(30);
    EXPECT_EQ(m_notes, "");
    run_frames();
    EXPECT_EQ(m_notes, "a");

    TimeHelper::wait_while_paused(m_script, note('b'), m_slot);
    EXPECT_EQ(m_notes, "ab") << "no delay and a running clock call at once";
}

}  // namespace
}  // namespace Trel
