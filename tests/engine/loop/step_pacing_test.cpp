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

void move(StepPacing& pacing, int steps) {
    for (int step = 0; step < steps; ++step) pacing.after_step(true, false);
}

TEST(StepPacing, AScreenThatKeptItsFrameForASecondStepsEveryFewFramesUntilAnythingHappens) {
    StepPacing pacing;
    EXPECT_EQ(pacing.FramesToNext(), 1);
    keep_frames(pacing, StepPacing::STILL_FRAMES - 1);
    EXPECT_FALSE(pacing.IsStill());
    EXPECT_EQ(pacing.FramesToNext(), 1);
    keep_frames(pacing, 1);
    EXPECT_TRUE(pacing.IsStill());
    EXPECT_EQ(pacing.FramesToNext(), StepPacing::STILL_STEP_FRAMES);
    keep_frames(pacing, 1000);
    EXPECT_EQ(pacing.FramesToNext(), StepPacing::STILL_STEP_FRAMES);

    // An event brings back a step a frame, for another second.
    pacing.after_step(false, true);
    EXPECT_FALSE(pacing.IsStill());
    EXPECT_EQ(pacing.FramesToNext(), 1);
    keep_frames(pacing, StepPacing::STILL_FRAMES - 1);
    EXPECT_EQ(pacing.FramesToNext(), 1);
    keep_frames(pacing, 1);
    EXPECT_EQ(pacing.FramesToNext(), StepPacing::STILL_STEP_FRAMES);

    // A frame shown, with nothing reported, brings back thirty steps a second, and the screen is still once it has
    // kept its frame for a second's time of them.
    move(pacing, 1);
    EXPECT_FALSE(pacing.IsStill());
    EXPECT_EQ(pacing.FramesToNext(), StepPacing::CALM_STEP_FRAMES);
    keep_frames(pacing, StepPacing::STILL_FRAMES / StepPacing::CALM_STEP_FRAMES - 1);
    EXPECT_EQ(pacing.FramesToNext(), StepPacing::CALM_STEP_FRAMES);
    keep_frames(pacing, 1);
    EXPECT_TRUE(pacing.IsStill());
}

TEST(StepPacing, WhatMovesOfItselfIsSteppedEveryOtherFrameOnceNothingWasReportedForASecond) {
    StepPacing pacing;
    move(pacing, StepPacing::CALM_STEPS - 1);
    EXPECT_EQ(pacing.FramesToNext(), 1);
    EXPECT_FALSE(pacing.IsPaced());
    move(pacing, 1);
    EXPECT_TRUE(pacing.IsCalm());
    EXPECT_TRUE(pacing.IsPaced());
    EXPECT_EQ(pacing.FramesToNext(), StepPacing::CALM_STEP_FRAMES);
    move(pacing, 1000);
    EXPECT_EQ(pacing.FramesToNext(), StepPacing::CALM_STEP_FRAMES);

    // Input brings back a step a frame at once, whether or not the frame moved, for another second.
    for (const bool has_moved : {true, false}) {
        pacing.after_step(has_moved, true);
        EXPECT_EQ(pacing.FramesToNext(), 1);
        move(pacing, StepPacing::CALM_STEPS - 1);
        EXPECT_EQ(pacing.FramesToNext(), 1);
        move(pacing, 1);
        EXPECT_EQ(pacing.FramesToNext(), StepPacing::CALM_STEP_FRAMES);
    }
}

TEST(StepPacing, StepsKeepTheirBeatWhenALittleLateStartANewOneWhenLateOrEarlyAndComeForATimer) {
    const Clock::time_point due{1000s};
    StepPacing moving, paced, still;
    move(paced, StepPacing::CALM_STEPS);
    keep_frames(still, StepPacing::STILL_FRAMES);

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
             // A screen that moves keeps its beat, whatever the timers, paced at two frames' time or not.
             Case{moving, due, due, due + FRAME, due + 1ms},
             Case{moving, due, due, due + FRAME, due + FRAME + 3ms},
             Case{paced, due, due + 3ms, due + StepPacing::CALM_STEP_FRAMES * FRAME},
             Case{paced, due, due, due + StepPacing::CALM_STEP_FRAMES * FRAME, due + 1ms},
             Case{paced, due, due + 2 * FRAME + 1ms, due + 2 * FRAME + 1ms, due + FRAME},
         }) {
        EXPECT_EQ(pacing.next_due(step_due, now, FRAME, timer), next);
    }
}

}  // namespace
}  // namespace Engine
