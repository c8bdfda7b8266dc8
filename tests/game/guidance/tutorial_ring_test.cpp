#include "game/guidance/tutorials/tutorial_ring.h"

#include <gtest/gtest.h>

namespace Trel {
namespace {

using Engine::Rect;
using Engine::Vec2;

TEST(TutorialRing, DrawsInOnlyTheSidesThatWouldLeaveTheScreenAtTheHeightOfItsPulse) {
    // From 10 to 530 across and 10 to 950 up; the ring pulses to a quarter larger.
    const Rect screen{10, 10, 520, 940};
    const struct {
        const char* what;
        Rect written, fitted;
    } cases[] = {
        {"with room", {200, 400, 100, 40}, {200, 400, 100, 40}},
        // Grown, it would reach from -12.5 to 112.5: it reaches from 10 to 112.5, 82 wide about 61.25.
        {"at the left edge", {0, 400, 100, 40}, {20.25f, 400, 82, 40}},
        {"over the bottom edge", {200, 0, 100, 40}, {200, 13.5f, 100, 28}},
        {"in the top right corner", {460, 930, 100, 40}, {455.75f, 927.5f, 66, 20}},
        {"wider than the screen", {-40, 400, 620, 40}, {62, 400, 416, 40}},
        {"off the screen", {-300, 400, 100, 40}, {-300, 400, 100, 40}},
    };
    for (const auto& test : cases) {
        const Rect fitted = TutorialRing::fit(test.written, Vec2(1.25f), screen);
        EXPECT_NEAR(fitted.x, test.fitted.x, 0.01) << test.what;
        EXPECT_NEAR(fitted.y, test.fitted.y, 0.01) << test.what;
        EXPECT_NEAR(fitted.width, test.fitted.width, 0.01) << test.what;
        EXPECT_NEAR(fitted.height, test.fitted.height, 0.01) << test.what;
    }
}

}  // namespace
}  // namespace Trel
