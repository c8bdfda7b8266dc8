#include "game/guidance/tutorials/tutorial_arrow.h"

#include <gtest/gtest.h>

namespace Trel {
namespace {

TEST(TutorialArrow, PointsFromTheOtherSideOnlyWhereItWouldLeaveTheScreenAndHasRoomThere) {
    // A screen 540 across; the arrow reaches 50 either side of its middle.
    const struct {
        const char* what;
        float middle, offset;
        bool turns;
    } cases[] = {
        {"with room on the right", 270, 125, false},
        {"with room on the left", 270, -125, false},
        {"at the end of a row", 435, 125, true},
        {"at the start of a row", 105, -125, true},
        {"just whole at the edge", 365, 125, false},
        {"just past the edge", 366, 125, true},
        // Wider than the screen can hold on either side: it stays as written.
        {"with no room either side", 270, 260, false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(TutorialArrow::turns(test.middle, test.offset, 50, 540), test.turns) << test.what;
}

}  // namespace
}  // namespace Trel
