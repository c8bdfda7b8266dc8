// Opening a screen or a popup once its assets are warm: the main-thread time from the show to the end of the frame
// that draws its first pose, with the view already loaded once and given back to its pool. Budget: 16 ms.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "app/register_types.h"
#include "engine/assets/content_files.h"
#include "engine/assets/template.h"
#include "engine/device/folders.h"
#include "engine/render/raster/raster_cache.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "game/economy/rewards/reward_currency.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_id.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_id.h"
#include "ui/core/screens/screen_manager.h"

namespace {

using namespace Engine;
using namespace Trel;

constexpr double BUDGET_MS = 16;

/// The game's economy and its UI, on the home screen; one for the whole run, as the managers are class-wide.
class Stage : public Testing::Economy {
public:
    Stage() {
        start();
        Screen::set_size(1080, 1920);
        m_root =
            Template(Markup::parse(R"(<Object name="UI" layer="UI"><Use template="UI/UIRoot"/></Object>)", "ui.xml"))
                .instantiate(nullptr);
        UIManager::setup();
        Testing::finish_pending_work();
        ScreenManager::set_home_screen_id(ScreenID::from_name("ScreenLoadingDLC"));
        settle();
    }

    /// Also draws, so that what stays on screen is drawn already.
    static void settle() {
        Testing::finish_pending_work();
        Testing::run_seconds(1.5);
        Window::compose();
    }

private:
    Ref<SceneObject> m_root;
};

const Stage& stage() {
    static const Stage instance;
    return instance;
}

/// Shows the view, and times that frame and the one after: the show runs within a frame and draws in the next.
template <class Show, class Close>
void time_opening(benchmark::State& state, const Show& show, const Close& close) {
    stage();
    // Cold: this first open loads the template and rasterises its pictures.
    show();
    Testing::run_frames(2);
    Window::compose();
    Stage::settle();
    close();
    Stage::settle();
    double drawing = 0;
    int made = 0, before = RasterCache::Shared().MadeCount();
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        show();
        Testing::run_frames(2);
        const auto shown = std::chrono::steady_clock::now();
        Window::compose();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        drawing += std::chrono::duration<double, std::milli>(end - shown).count();
        const int rasters = RasterCache::Shared().MadeCount();
        close();
        Stage::settle();
        made += rasters - before;
        before = RasterCache::Shared().MadeCount();
    }
    state.counters["budget_ms"] = BUDGET_MS;
    state.counters["of_it_drawing_ms"] = drawing / static_cast<double>(state.iterations());
    state.counters["rasterised"] = made / static_cast<double>(state.iterations());
}

void open_popup(benchmark::State& state, const std::string& name, Args args) {
    const PopupID id = PopupID::from_name(name);
    time_opening(state, [&] { PopupManager::show(id, args); }, [] { PopupManager::dismiss_all(); });
}

void open_screen(benchmark::State& state, const std::string& name) {
    const ScreenID id = ScreenID::from_name(name);
    time_opening(
        state, [&] { ScreenManager::show(id, {UISource::Invalid}); },
        [&] { ScreenManager::dismiss(id, UISource::Invalid); });
}

#define POPUP(NAME, ...)                             \
    void open_##NAME(benchmark::State& state) {      \
        open_popup(state, #NAME, Args{__VA_ARGS__}); \
    }                                                \
    BENCHMARK(open_##NAME)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

#define SCREEN(NAME)                            \
    void open_##NAME(benchmark::State& state) { \
        open_screen(state, #NAME);              \
    }                                           \
    BENCHMARK(open_##NAME)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

POPUP(PopupRankUp, UISource::Invalid)
POPUP(PopupWelcomeBack, UISource::OfflineIncome)
POPUP(PopupTimeWarpUse, 14400.0, 2500.0)
POPUP(PopupConfirmation, std::string("Sell up?"), std::string("Are you sure?"))
POPUP(PopupGenericMessage, std::string("Good news"), std::string("It worked."))
POPUP(PopupRateUs, UISource::Invalid)
POPUP(PopupWhatsNew, UISource::Invalid)
POPUP(PopupQuitGame, UISource::Invalid)
SCREEN(ScreenPrestige00)
SCREEN(ScreenPrestige01)

/// The reward reveal with one reward of cash, claimed by the screen itself.
void open_ScreenRewards(benchmark::State& state) {
    const ScreenID id = ScreenID::from_name("ScreenRewards");
    time_opening(
        state,
        [&] {
            const RewardPtr reward = std::make_shared<RewardCurrency>(CurrencyType("CurrencySoft"), 100, "Bench");
            ScreenManager::show(id, {reward});
        },
        [&] { ScreenManager::dismiss(id, UISource::Invalid); });
}
BENCHMARK(open_ScreenRewards)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
