#include <algorithm>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/time/clock.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/cooldowns/cooldown.h"
#include "game/economy/trades/trade_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "support/economy_fixture.h"

namespace Trel {
namespace {

using enum BusinessSlotID;
using Engine::Clock;
using Engine::DateTime;
using Engine::TimeSpan;
using testing::IsEmpty;

constexpr double HOUR = 3600;
constexpr double DAY = 24 * HOUR;
constexpr double YEAR = 365 * DAY;
// Real seconds played in each run, before the clock is set back (when it is) and after.
constexpr double BEFORE = 40;
constexpr double AFTER = 20;
constexpr double PLAYED = BEFORE + AFTER;
const DateTime START(2027, 1, 5, 12, 0, 0, Engine::DateTimeKind::Utc);
constexpr std::string_view COOLDOWN = "ClockMoves::Cooldown";

struct ClockRun {
    /// The device's clock at the start, in seconds after START.
    double clock;
    /// How far the player sets it back after BEFORE seconds.
    double set_back = 0;
};

class ClockMoves : public Testing::EconomyFixture {
protected:
    void SetUp() override {}
    void TearDown() override { EXPECT_THAT(m_log.Errors(), IsEmpty()); }

    static TradeManager& trades() { return *TradeManager::WorldSpecificMain(); }
    static double goods() { return amount("CurrencyLineage00"); }
};

// A year ahead, back, back again, forward, and so on, and now and then a step back while playing: each restart may pay
// for what the clock shows for the first time and for the seconds really played, and no more.
TEST_F(ClockMoves, EachRestartPaysOnlyTimeNotPaidBefore) {
    const std::vector<ClockRun> runs{{0},        {YEAR, 600},     {HOUR},          {2 * HOUR, 30},
                                     {3 * HOUR}, {YEAR + DAY},    {4 * HOUR, 300}, {YEAR + 2 * DAY, 30},
                                     {5 * HOUR}, {YEAR + 3 * DAY}};
    double latest = 0;
    for (std::size_t index = 0; index < runs.size(); ++index) {
        const ClockRun run = runs[index];
        // What the clock shows that it never showed before, and what is really played.
        const double reached = run.clock + std::max(BEFORE, PLAYED - run.set_back);
        const double payable = std::max(0.0, reached - latest) + PLAYED;
        EXPECT_TRUE(Testing::run_in_child([&] {
            SaveSystem::setup();
            double soft_before = SaveSystem::get_double("CurrencySoftAmount");
            const double goods_before = SaveSystem::get_double("CurrencyLineage00Amount");
            Clock::start_at(START + TimeSpan::from_seconds(run.clock));
            start();
            if (index == 0) {
                soft_before = amount("CurrencySoft");
                automate(build(BusinessSlot00_00)).set_is_new(false);
                trades().refresh();
                VIPManager::set_expire_time(TimeManager::CurrentTime() + DAY);
                Cooldown(COOLDOWN).start(DAY);
            }
            play(BEFORE, 0.5);
            Clock::start_at(Clock::UtcNow() - TimeSpan::from_seconds(run.set_back));
            play(AFTER, 0.5);
            save();

            const auto& slot = Economy::slot(BusinessSlot00_00);
            EXPECT_LE(amount("CurrencySoft") - soft_before, trades().CurrencySoftRate() * (payable + 1)) << index;
            EXPECT_LE(goods() - goods_before, slot.MaturationAmount() * (payable / slot.MaturationDuration() + 2))
                << index;
            // Once the clock has passed their end, they stay over.
            if (index > 0) {
                EXPECT_EQ(VIPManager::SecondsRemaining(), 0) << index;
                EXPECT_EQ(Cooldown(COOLDOWN).SecondsRemaining(), 0) << index;
            }
            // The year itself is paid, once.
            if (index + 1 == runs.size()) {
                EXPECT_GT(amount("CurrencySoft"), trades().CurrencySoftRate() * YEAR);
                EXPECT_GT(goods(), slot.MaturationAmount() * YEAR / slot.MaturationDuration());
            }
        })) << index;
        latest = std::max(latest, reached);
    }
}

}  // namespace
}  // namespace Trel
