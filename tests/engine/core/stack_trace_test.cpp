#include "engine/core/stack_trace.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

/// Known to this file alone, so the program exports no name for it.
[[gnu::noinline]] std::vector<std::string> traced_here() {
    return StackTrace::capture().function_names();
}

struct Caller {
    [[gnu::noinline]] static std::vector<std::string> call() {
        auto names = traced_here();
        names.push_back("");
        return names;
    }
};

TEST(StackTrace, NamesTheProgramsOwnFunctionsEvenThoseKnownToOneFile) {
    const auto names = Caller::call();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "Engine::(anonymous namespace)::traced_here");
    EXPECT_EQ(names[1], "Engine::(anonymous namespace)::Caller::call");
    EXPECT_THAT(names, testing::Contains(testing::HasSubstr("TestBody")));
}

}  // namespace
}  // namespace Engine
