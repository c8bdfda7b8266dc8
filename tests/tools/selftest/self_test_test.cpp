/*
 * Turns the boolean result of run_self_test into a GoogleTest pass or failure.
 */
#include "tools/selftest/self_test.h"

#include <gtest/gtest.h>

TEST(SelfTest, EveryBuiltInSuitePasses) {
    EXPECT_TRUE(Ostrik::UnitTest::run_self_test());
}
