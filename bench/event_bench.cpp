/*
 * Times raising one event to eight listeners and reports the allocations of all the raises
 * together.
 */
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "engine/core/event.h"

namespace {

struct Counter : Engine::Tracked {
    void add(int amount) { total += amount; }
    long total = 0;
};

void raise_event_to_eight_listeners(benchmark::State& state) {
    // Declared before the event, so the listeners are destroyed after it.
    std::array<Counter, 8> counters;
    Engine::Event<int> event;
    for (auto& counter : counters) event.subscribe(&counter, &Counter::add);

    const auto before = allocation_count();
    for (auto _ : state) event.raise(1);
    const auto allocations = allocation_count() - before;
    state.counters["allocations"] = allocations;
}
BENCHMARK(raise_event_to_eight_listeners);

}  // namespace
