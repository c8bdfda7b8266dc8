/*
 * Times a frame over 5000 children of one root, each with an empty component, which leaves the
 * engine's own cost per object.
 */
#include <benchmark/benchmark.h>

#include "support/frames.h"

namespace {

struct Idle : Engine::Component {};

void frame_over_5000_idle_objects(benchmark::State& state) {
    const auto root = Engine::SceneObject::create("root");
    for (int index = 0; index < 5000; ++index) Engine::SceneObject::create("idle", root)->add_component<Idle>();
    for (auto _ : state) Testing::run_frames();
    // The function may run several times, and objects left behind would burden the next run.
    root->destroy_now();
}
BENCHMARK(frame_over_5000_idle_objects);

}  // namespace
