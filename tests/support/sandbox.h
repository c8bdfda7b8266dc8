#pragma once

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/temporary_folder.h"

namespace Testing {

using Engine::TemporaryFolder;

/// Makes a temporary folder the program's data folder while it lives.
class Sandbox : public TemporaryFolder {
public:
    Sandbox();
    ~Sandbox();
};

/// Runs `phase` in a copy of this process, which then ends without saving anything. The statics that it touched stay
/// untouched here and the preferences are read again, so what the test does next is a restart on the same `Sandbox`:
///
///     ASSERT_TRUE(Testing::run_in_child([] { earn_and_save(); }));
///     EXPECT_EQ(load().Balance(), 5);
///
/// Fails when an expectation in `phase` fails, or it throws or crashes. Threads are not copied.
[[nodiscard]] ::testing::AssertionResult run_in_child(const std::function<void()>& phase);

}  // namespace Testing
