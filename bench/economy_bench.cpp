/*
 * Times three things: turning a long-played save into bytes, one frame's tick of a full world, and
 * the catch-up after an absence. The save comes from a game played in a child process and is kept
 * for the whole run. The other two benchmarks share one world, which is built on first use and
 * keeps its state between them, so each starts at the time the one before it reached.
 */
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "engine/core/files.h"
#include "engine/core/time/clock.h"
#include "game/spine/saving/save_data.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "support/economy_fixture.h"
#include "support/simulated_player.h"

namespace {

using namespace Trel;
using Engine::enum_name;

/// Played in a child, before the benchmarks below have set up this process's managers.
const SaveData& rank_forty_save() {
    // Played once, however often the benchmark library calls the function while it looks for an
    // iteration count. If the lambda throws, the static stays uninitialised and the next call
    // plays again.
    static const SaveData s_data = [] {
        const Testing::TemporaryFolder folder;
        const auto file = folder.Path() / "body";
        const auto played = Testing::run_in_child([&] {
            const Testing::ShippedGame game;
            game.start();
            Testing::SimulatedPlayer().play_until_rank(40, 120);
            // What the child holds in memory ends with it, so the save crosses over as a file, in
            // a folder that this side owns and removes after reading.
            Engine::Files::write_atomic(file, SaveSystem::Contents().to_body()).or_throw();
        });
        if (!played) throw Engine::Error(played.message());
        return SaveData::from_body(*Engine::Files::read_bytes(file)).value();
    }();
    return s_data;
}

void serialise_rank_forty_save(benchmark::State& state) {
    const SaveData& data = rank_forty_save();
    for (auto _ : state) benchmark::DoNotOptimize(data.to_body());
    state.counters["bytes"] = static_cast<double>(data.to_body().size());
}

// Benchmarks run in order of registration by default, so this one has to stay above those that
// call full_world().
BENCHMARK(serialise_rank_forty_save)->Unit(benchmark::kMicrosecond);

/// All fifty slots of the main world, automated, with cycles from a fifth of a second to two seconds.
class FullWorld : public Testing::Economy {
public:
    FullWorld() {
        add_currency("CurrencySoft", CurrencyType::CATEGORY_SOFT);
        for (const auto lineage : LineageEnums::get_lineages(WorldType::Main)) {
            add_currency(CurrencyType::get_currency_type(lineage), CurrencyType::CATEGORY_LINEAGE);
            // Each slot also adds its own currency, its advisor and the currency of that advisor's
            // duplicates. The currency list is therefore complete only after both loops, and
            // put_data() must come after them.
            for (const auto id : BusinessEnums::LINEAGE_SLOT_IDS().at(lineage)) add_slot(id);
        }
        put_data("CurrencyManager", "<CurrencyManager><m_definitions_currency>" + m_currencies +
                                        "</m_definitions_currency></CurrencyManager>");
        put_data("Managers/Business/BusinessManager_Main_Default",
                 "<BusinessManager><m_slot_definitions>" + m_slots + "</m_slot_definitions></BusinessManager>");
        put_data(
            "Managers/Advisor/AdvisorManager_Main_Default",
            R"(<AdvisorManager><m_global_definitions m_upgrade_costs_common="1,1" m_upgrade_thresholds_common="9,9"/>
                    <m_advisor_definitions>)" +
                m_advisors + "</m_advisor_definitions></AdvisorManager>");
        start();
        ranks().set_rank_internal(2);
        for (const auto* slot : businesses().BusinessSlots()) automate(build(slot->SlotID(), 100));
        play(20);
    }

private:
    void add_currency(CurrencyType id, std::string_view category) {
        m_currencies += fmt::format(R"(<C m_unique_id="{0}" m_currency_type="{0}" m_categories="{1}"/>)", id, category);
    }

    void add_slot(BusinessSlotID id) {
        // Padded to four digits: slot 7 gets Advisor0007. The same name ties together the advisor,
        // its duplicates' currency and the perk aimed at the business of that number.
        const auto advisor = fmt::format("Advisor{:04}", static_cast<int>(id));
        add_currency(CurrencyType::get_currency_type(id), CurrencyType::CATEGORY_BUSINESS);
        add_currency(CurrencyType::create_advisor_duplicate(advisor), CurrencyType::CATEGORY_ADVISOR_DUPLICATES);
        m_advisors += fmt::format(R"(<A m_unique_id="{0}" m_advisor_id="{0}" m_rarity_type="Common"
            m_perk_type="BusinessSpeed" m_perk_target_types="{1}"/>)",
                                  advisor, enum_name(static_cast<BusinessID>(id)));
        // The base time grows with the place in the lineage: index 0 gives 0.2, index 4 gives 1.0
        // and index 9 gives 2.0, so the slots of one lineage do not all finish in the same tick.
        m_slots +=
            fmt::format(R"(<S m_unique_id="{0}" m_slot_id="{0}" m_production_time_base="{1}" m_production_amount="2"
            m_delivery_time="3" m_crit_chance="5" m_crit_power="2" m_milestone_reward_amounts="1"
            m_speed_perk_power_levels="1,1,1"/>)",
                        enum_name(id), 0.2 * (1 + BusinessEnums::get_index_in_lineage(id)));
    }

    std::string m_currencies, m_slots, m_advisors;
};

// The managers are set up once in a process.
BusinessManager& full_world() {
    static FullWorld s_world;
    return s_world.businesses();
}

void tick_fifty_running_slots(benchmark::State& state) {
    auto& businesses = full_world();
    // Taken once the world stands, so that building it is not counted.
    const auto before = allocation_count();
    for (auto _ : state) {
        // The order matters: the clock moves one frame on, TimeManager takes the new time, and
        // only then do the businesses receive it.
        Engine::Clock::advance(1.0 / 60);
        TimeManager::update();
        businesses.update(TimeManager::CurrentTime());
    }
    const auto allocations = allocation_count() - before;
    state.counters["allocations"] = allocations;
}
BENCHMARK(tick_fifty_running_slots)->Unit(benchmark::kMicrosecond);

void catch_up_on_an_absence_of_seconds(benchmark::State& state) {
    auto& businesses = full_world();
    for (auto _ : state) {
        // The absences add up, since the clock is not put back between iterations.
        Engine::Clock::away(state.range());
        TimeManager::update();
        businesses.update(TimeManager::CurrentTime());
    }
}
// The fixed count bounds how far the clock runs: a hundred absences of 365 days make a hundred
// such years.
BENCHMARK(catch_up_on_an_absence_of_seconds)
    ->Arg(60)
    ->Arg(86400)
    ->Arg(365 * 86400)
    ->Iterations(100)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
