#include "engine/core/stack_trace.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

/// Something to do after each call, so that none of them is a jump.
volatile int s_calls = 0;

/// Known to this file alone, so the program exports no name for it.
[[gnu::noinline]] StackTrace traced_here() {
    StackTrace trace = StackTrace::capture();
    s_calls = s_calls + 1;
    return trace;
}

struct Caller {
    [[gnu::noinline]] static StackTrace call() {
        StackTrace trace = traced_here();
        s_calls = s_calls + 1;
        return trace;
    }
};

TEST(StackTrace, NamesTheProgramsOwnFunctionsEvenThoseKnownToOneFile) {
    const auto names = Caller::call().function_names();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "Engine::(anonymous namespace)::traced_here");
    EXPECT_EQ(names[1], "Engine::(anonymous namespace)::Caller::call");
    EXPECT_EQ(
        names[2],
        "Engine::(anonymous namespace)::StackTrace_NamesTheProgramsOwnFunctionsEvenThoseKnownToOneFile_Test::TestBody");
}

}  // namespace
}  // namespace Engine
