#include "engine/loop/step_pacing.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Clock = StepPacing::Clock;

constexpr Clock::duration FRAME = 16667us;

void keep_frames(StepPacing& pacing, int steps) {
    for (int step = 0; step < steps; ++step) pacing.after_step(false, false);
}

TEST(StepPacing, AScreenThatKeptItsFrameForASecondStepsEveryFewFramesUntilAnythingHappens) {
    StepPacing pacing;
    EXPECT_EQ(pacing.FramesToNext(), 1);
    keep_frames(pacing, StepPacing::STILL_STEPS - 1);
    EXPECT_FALSE(pacing.IsStill());
    EXPECT_EQ(pacing.FramesToNext(), 1);
    keep_frames(pacing, 1);
    EXPECT_TRUE(pacing.IsStill());
    EXPECT_EQ(pacing.FramesToNext(), StepPacing::STILL_STEP_FRAMES);
    keep_frames(pacing, 1000);
    EXPECT_EQ(pacing.FramesToNext(), StepPacing::STILL_STEP_FRAMES);

    // An event, and a frame shown, each bring back a step a frame, for another second.
    for (const auto& [has_shown, has_events] : {std::pair{false, true}, std::pair{true, false}}) {
        pacing.after_step(has_shown, has_events);
        EXPECT_FALSE(pacing.IsStill());
        EXPECT_EQ(pacing.FramesToNext(), 1);
        keep_frames(pacing, StepPacing::STILL_STEPS - 1);
        EXPECT_EQ(pacing.FramesToNext(), 1);
        keep_frames(pacing, 1);
        EXPECT_EQ(pacing.FramesToNext(), StepPacing::STILL_STEP_FRAMES);
    }
}

TEST(StepPacing, StepsKeepTheirBeatWhenALittleLateStartANewOneWhenLateOrEarlyAndComeForATimer) {
    const Clock::time_point due{1000s};
    StepPacing moving, still;
    keep_frames(still, StepPacing::STILL_STEPS);

    struct Case {
        const StepPacing& pacing;
        Clock::time_point due, now, next;
        std::optional<Clock::time_point> timer = std::nullopt;
    };
    for (const auto& [pacing, step_due, now, next, timer] : {
             // On the beat, and a little late: the beat holds, so the frames do not drift.
             Case{moving, due, due, due + FRAME},
             Case{moving, due, due + 3ms, due + FRAME},
             Case{still, due, due + 3ms, due + StepPacing::STILL_STEP_FRAMES * FRAME},
             // Later than a step: no catching up, the next comes now.
             Case{moving, due, due + 2 * FRAME, due + 2 * FRAME},
             Case{still, due, due + 7 * FRAME, due + 7 * FRAME},
             // Woken early, the step counts from when it began.
             Case{moving, due - 2 * FRAME, due - 2 * FRAME, due - FRAME},
             // A routine's timer brings a still screen's step forward to it, but no nearer than a frame.
             Case{still, due, due, due + 2 * FRAME, due + 2 * FRAME},
             Case{still, due, due, due + FRAME, due + 1ms},
             Case{still, due, due + 3ms, due + StepPacing::STILL_STEP_FRAMES * FRAME, due + 10 * FRAME},
             // A timer just after the beat waits for it, so that one step serves both.
             Case{still, due, due + 3ms, due + StepPacing::STILL_STEP_FRAMES * FRAME + 3ms,
                  due + StepPacing::STILL_STEP_FRAMES * FRAME + 3ms},
             // A screen that moves keeps its beat, whatever the timers.
             Case{moving, due, due, due + FRAME, due + 1ms},
             Case{moving, due, due, due + FRAME, due + FRAME + 3ms},
         }) {
        EXPECT_EQ(pacing.next_due(step_due, now, FRAME, timer), next);
    }
}

}  // namespace
}  // namespace Engine
