/*
 * Checks that curves read from text give the expected values at, between and outside their keys,
 * that malformed text throws FormatError, and that easings other than Step change without jumps.
 */
#include "engine/animation/curve.h"

#include <gtest/gtest.h>

#include "engine/core/error.h"

namespace Engine {
namespace {

TEST(Curve, EvaluatesWhatItsTextSays) {
    // An easing named on a key shapes the span leading to it: OutQuad gives 0.75 at half time, so
    // 10 to 20 reads 17.5.
    const struct {
        const char* text;
        float time, expected;
    } cases[] = {
        {"", 0.5f, 0},
        {"1:2 3:6", 2, 4},
        {"1:2 3:6", -5, 2},
        {"1:2 3:6", 9, 6},
        {"InQuad", 0.5f, 0.25f},
        {"0:10 2:20:OutQuad", 1, 17.5f},
        {"0:0 1:5:Step", 0.99f, 0},
        {"0:0 1:1 1:7", 1, 7},
        // Flat at both ends is 3t² - 2t³; slopes 0 and 4 over two seconds make t².
        {"0:0:0 1:1:0", 0.25f, 0.15625f},
        {"0:0:9/0 2:4:4/9", 1.5f, 2.25f},
        {"0:0:8 1:1:0", 0.5f, 1.5f},
    };
    for (const auto& [text, time, expected] : cases)
        EXPECT_FLOAT_EQ(Curve::parse(text).evaluate(time), expected) << text;
}

TEST(Curve, RefusesMalformedText) {
    for (const char* text :
         {"Wobbly", "0:x", "0:0 1:1:Wobbly", "1:0 0:1", "0:1,2", "0:1 1:1,2", "0:nan", "0:1:2:3", "0:,"}) {
        EXPECT_THROW(Curve::parse(text), FormatError) << text;
    }
}

TEST(Easing, RunsFromZeroToOneWithoutAJump) {
    for (const Easing easing : enum_members<Easing>()) {
        if (easing == Easing::Step) continue;
        // A change of 0.02 over a thousandth allows a slope of 20, which is steep but no jump.
        for (int step = 0; step < 1000; ++step) {
            ASSERT_NEAR(ease(easing, step / 1000.0f), ease(easing, (step + 1) / 1000.0f), 0.02f) << enum_name(easing);
        }
    }
    // Values past 1 are legitimate, since OutBack overshoots before it settles.
    EXPECT_GT(ease(Easing::OutBack, 0.7f), 1);
}

}  // namespace
}  // namespace Engine
