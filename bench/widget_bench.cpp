/*
 * Times frames of a screen filled with 100 cards of five widgets each, up to the batches but not
 * their drawing. The three benchmarks differ only in what they do to one label before each frame:
 * nothing, a new text, or a switch of visibility. Comparing them shows what such a change costs.
 */
#include <benchmark/benchmark.h>

#include "engine/kit/widgets/kit_label.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "support/frames.h"
#include "support/ui_stage.h"

namespace {

using namespace Engine;

constexpr auto CARD_OF_FIVE_WIDGETS = R"(
<Object name="Card" position="{},{}"><KitBox size="200,88" radius="16" color="Paper" drop="4" drop_blur="4"/>
  <Object name="Icon"><KitSprite anchor="Left" size="56" sprite="🍕"/></Object>
  <Object name="Name"><KitLabel fill="60,4,8,_" height="28" text="Pixel Arcade"/></Object>
  <Object name="Bar"><KitBox fill="60,_,8,8" height="32" radius="16" color="Gold" amount="0.7"/></Object>
  <Object name="Count"><KitLabel anchor="BottomRight" font_size="26" text="624 / 1 K"/></Object>
</Object>)";

/// Runs and batches frames of 500 widgets, with `change` before each.
template <class Change>
void run_full_screen(benchmark::State& state, const Change& change) {
    const Testing::UIStage stage(1080, 1920);
    // Five columns by twenty rows, centred on the stage: x runs from -420 to 420 and y from -893
    // to 893. A card is 200 by 88, so the gaps are 10 and 6.
    for (int i = 0; i < 100; ++i) stage.add(fmt::format(CARD_OF_FIVE_WIDGETS, i % 5 * 210 - 420, i / 5 * 94 - 893));
    const auto counter = stage.get<KitLabel>("Card/Count");
    int frame = 0;
    const auto step = [&] {
        change(*counter, ++frame);
        Testing::run_frames();
        return Window::compose().batches.size();
    };
    while (frame < 200) step();

    // Read after the 200 warm-up frames, so that first-time pictures and layouts stay out of the
    // counters.
    const int rasters = RasterCache::Shared().MadeCount();
    const int layouts = TextLayout::MadeCount();
    for (auto _ : state) step();
    state.counters["rasterised"] = RasterCache::Shared().MadeCount() - rasters;
    // Divided by the iterations, so this is layouts per frame, while the rasterised counter is a
    // total.
    state.counters["layouts"] = {static_cast<double>(TextLayout::MadeCount() - layouts),
                                 benchmark::Counter::kAvgIterations};
    // One more frame, after the other counters have been read.
    state.counters["draw_calls"] = static_cast<double>(step());
    Scene::shut_down();
}

void frame_of_500_widgets(benchmark::State& state) {
    run_full_screen(state, [](KitLabel&, int) {});
}
BENCHMARK(frame_of_500_widgets)->Unit(benchmark::kMicrosecond);

void frame_of_500_widgets_with_a_counter(benchmark::State& state) {
    // Gives a new text each frame: frame 1 shows 7919, frame 13 shows 2947 (102947 without its
    // leading digit).
    run_full_screen(state, [](KitLabel& label, int frame) { label.set_text(std::to_string(frame * 7919 % 100000)); });
}
BENCHMARK(frame_of_500_widgets_with_a_counter)->Unit(benchmark::kMicrosecond);

void frame_of_500_widgets_sorted_anew(benchmark::State& state) {
    // Hidden on odd frames and shown on even ones, so what is drawn changes every frame.
    run_full_screen(state, [](KitLabel& label, int frame) { label.Owner().set_active(frame % 2 == 0); });
}
BENCHMARK(frame_of_500_widgets_sorted_anew)->Unit(benchmark::kMicrosecond);

}  // namespace
