/*
 * Times the reading of three configuration variables of different kinds and reports how many heap
 * allocations those reads made.
 */
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "framework/config/ab_variables.h"

namespace {

void read_a_float_a_text_and_an_array_variable(benchmark::State& state) {
    using Ostrik::ABVariables;
    ABVariables::initialize();

    // Read after initialize(), so that setting up the variables is not counted. The result is a
    // total over the run, not a mean.
    const auto before = allocation_count();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ABVariables::PROFIT_BOOST_MAIN_MULTIPLIER->Value());
        benchmark::DoNotOptimize(ABVariables::OFFERWALL_CURRENCY_PREMIUM_SEGMENTS->Value().size());
        benchmark::DoNotOptimize(ABVariables::TRADES_MAIN_UNLOCK_QUEST->Value().size());
    }
    const auto allocations = allocation_count() - before;
    state.counters["allocations"] = allocations;
}
BENCHMARK(read_a_float_a_text_and_an_array_variable);

}  // namespace
