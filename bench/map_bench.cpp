/*
 * Builds a busy city map over the real game rules and times whole frames of it. Set-up goes from
 * the game to the stage, the effects and the map, then slot by slot: buy, automate, add the
 * socket, add the panel. After a warm-up, each frame is timed on its own, because the library's
 * mean would hide the slow ones; the sorted times give the median, the 99th percentile and the
 * worst frame.
 */
#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "game/economy/advisors/advisor.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "support/frames.h"
#include "support/simulated_player.h"
#include "support/ui_stage.h"
#include "ui/hud/effects/visual_effects_manager.h"
#include "ui/map/city/world_object_transport.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/screen/screen_map.h"
#include "ui/map/sockets/widget_business_socket.h"

namespace {

using namespace Trel;

struct Arrivals : Engine::Tracked {
    void on_arrived(WorldObjectTransport&) { ++count; }
    int count = 0;
};

/// The first city's ten businesses, all bought and automated, each with its socket (building, trucks) and its panel,
/// over the shipped game's rules. A frame is the rules' tick and the scene's frame: everything before drawing.
void frame_of_the_map_with_ten_running_businesses(benchmark::State& state) {
    const Testing::ShippedGame game;
    game.start();
    const Testing::UIStage stage(1080, 1920);
    stage.add(R"(<Object name="Flyoffs"><Use template="UI/FlyoffManager"/></Object>)");
    VisualEffectsManager::setup();
    stage.add(R"(<Object name="Effects"><VisualEffectsManager/></Object>)");
    stage.add(R"(<Object name="Map"><ScreenMap m_parent_widget_business_map="Labels"
                 m_resource_id_widget_map_transport="Assets/Prefabs/UI/Map/WidgetMapTransport.prefab"/>
                 <Object name="Labels"/></Object>)");

    std::vector<Engine::Ref<WidgetBusinessSocket>> sockets;
    // A rank that opens all ten.
    PlayerRankManager::CurrentWorldSpecific()->set_rank_internal(40);
    auto& businesses = *BusinessManager::CurrentWorldSpecific();
    const auto slots = businesses.get_slots(LineageType::Lineage00);
    const auto choices = businesses.get_businesses(LineageType::Lineage00);
    // Stops at ten or at the number of slots, whichever is smaller; the open_businesses counter
    // shows how many were really opened.
    for (std::size_t index = 0; index < slots.size() && index < 10; ++index) {
        BusinessSlot& slot = *slots[index];
        // The levels below that open it.
        if (slot.UnlockRequirement().IsValid()) CurrencyManager::add_amount(slot.UnlockRequirement());
        // The price is granted before unlock() is called, so that the purchase does not depend on
        // what the player has earned.
        if (slot.UnlockCost().IsValid()) CurrencyManager::add_amount(slot.UnlockCost());
        // The choices are reused in turn when there are fewer of them than slots: with four, slot
        // 5 takes choice 1. There must be at least one, or the remainder divides by zero.
        slot.unlock(choices[index % choices.size()]->BusinessID(), 0, false);
        slot.set_is_new(false);
        CurrencyManager::add_amount(slot.CurrencyTypePoweredBy(), 50, "Bench");
        Engine::deref(slot.BusinessAdvisor()).set_level(Advisor::ADVISOR_BUSINESS_AUTOMATED_LEVEL);

        // Sockets alternate between x -80 and 80 and stand 360 apart, from y -1600 for index 0 to
        // 1640 for index 9.
        const auto socket =
            stage
                .add(fmt::format(
                    R"(<Use template="Assets/Prefabs/UI/Map/BusinessSocket" name="Socket{}" position="{},{}"/>)", index,
                    index % 2 == 0 ? -80 : 80, static_cast<int>(index) * 360 - 1600))
                ->get_component<WidgetBusinessSocket>();
        socket->populate_async(&slot, true, false);
        sockets.push_back(socket);
        const auto panel =
            stage
                .add(fmt::format(R"(<Use template="Assets/Prefabs/UI/Map/WidgetBusinessMap{}" name="Panel{}"/>)",
                                 index % 2 == 0 ? "Even" : "Odd", index))
                ->get_component<WidgetMapBusiness>();
        panel->Owner().set_active(true);
        // The panel takes its anchor from the socket, which must therefore exist by now.
        panel->populate_async(&slot, socket->AnchorWidgetBusiness());
    }
    Testing::finish_pending_work();

    constexpr double FRAME = 1.0 / 60;
    // Ten seconds of game time, untimed, so that the first frames after loading do not count.
    for (int frame = 0; frame < 600; ++frame) Testing::ShippedGame::run_frame(FRAME);

    Arrivals arrivals;
    // Subscribed after the warm-up, so that only arrivals during the timed frames are counted.
    WorldObjectTransport::on_transport_animation_finished_event.subscribe(&arrivals, &Arrivals::on_arrived);
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Testing::ShippedGame::run_frame(FRAME);
        // The end time is read before push_back() runs, so growing the vector does not enter the
        // frame's own sample.
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // A snapshot after the last frame, not a mean over the run.
    std::size_t trucks = 0;
    for (const auto& socket : sockets) trucks += socket->Transports().size();
    state.counters["trucks_driving"] = static_cast<double>(trucks);
    state.counters["trucks_arrived"] = arrivals.count;
    state.counters["open_businesses"] =
        static_cast<double>(std::ranges::count_if(slots, [](const BusinessSlot* slot) { return !slot->IsLocked(); }));
    std::ranges::sort(milliseconds);
    // Expects sorted, non-empty times and rounds the position down: of 3000 samples, 0.5 picks
    // index 1499 and 0.99 picks index 2969.
    const auto at = [&](double share) {
        return milliseconds[static_cast<std::size_t>(share * (milliseconds.size() - 1))];
    };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = milliseconds.back();
    Engine::Scene::shut_down();
}
// With a fixed count the library does not call the function again to find one, which would repeat
// the whole set-up. 3000 frames are 50 seconds of game time.
BENCHMARK(frame_of_the_map_with_ten_running_businesses)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
