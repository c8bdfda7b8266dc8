/*
 * Checks the income, upgrades and investor speeches of the main world's trades. Goods of a lineage
 * buy trade levels, levels raise the soft currency rate, and the manager pays that rate as time
 * passes in play or away. The manager holds its own copy of the rate, so a change made directly on
 * a trade shows in the income only after a refresh.
 */
#include "game/economy/trades/trade_manager.h"
#include "game/economy/trades/trade_speech_manager.h"
#include "game/spine/saving/save_system.h"
#include "support/cards_fixture.h"

namespace Trel {
namespace {

// The helpers fetch the manager anew at each call and work on the first lineage, whose trade
// levels cost 100 and then 200 goods.
class Trades : public Testing::CardsFixture {
protected:
    static TradeManager& trades() { return *TradeManager::WorldSpecificMain(); }
    static Trade* trade() { return trades().get_trade(LineageType::Lineage00); }
    // Trades earn nothing until this is called, as the first test shows.
    static void open_lineage() { build(BusinessSlotID::BusinessSlot00_00).set_is_new(false); }
    // Sets the balance outright, so goods left from earlier steps do not add up.
    static void hold_goods(double goods) { CurrencyManager::set_amount("CurrencyLineage00", goods, "Test"); }
};

// At a rate of 1 per second, 2.75 s pay 2 and leave 0.75 towards the next payment, which the
// following 0.25 s complete. With 90 s and 100 s away the total is 3 + 190 = 193.
TEST_F(Trades, PayWholeSecondsOnceTheirLineageIsOpen) {
    away(1000);
    EXPECT_EQ(trades().CurrencySoftRate(), 0);
    open_lineage();
    const double start = amount("CurrencySoft");
    std::vector<double> offline;
    TradeManager::on_offline_income_event.subscribe([&](double, double paid) { offline.push_back(paid); });

    play(2.75, 2.75);
    EXPECT_EQ(amount("CurrencySoft") - start, 2);
    EXPECT_NEAR(trades().MaturationPercent(), 0.75, 1e-6);
    play(0.25, 0.25);
    away(90);
    away(100);
    EXPECT_EQ(amount("CurrencySoft") - start, 193);
    // The 90 s absence was paid too, but only the 100 s one is reported.
    EXPECT_EQ(offline, std::vector{100.0});

    std::vector<CurrencyDelta> warped;
    // Given a list, the warp writes its income there instead of paying it, so the balance stays at
    // 193. The fraction of 60.9 s is dropped.
    trades().time_warp(60.9, &warped);
    EXPECT_EQ(warped, std::vector{CurrencyDelta("CurrencySoft", 60, "ProductTimeWarp")});
    EXPECT_EQ(amount("CurrencySoft") - start, 193);
}

// The first two levels cost 300 of the 350 goods, and the remaining 50 do not cover a third.
TEST_F(Trades, UpgradeWithGoodsAndGrowWithAdvisors) {
    open_lineage();
    hold_goods(350);
    EXPECT_EQ(trade()->AffordableUpgradeCount(), 2);
    EXPECT_TRUE(trades().upgrade(trade()) && trades().upgrade(trade()));
    EXPECT_FALSE(trades().upgrade(trade()));
    EXPECT_EQ(amount("CurrencyLineage00"), 50);
    EXPECT_EQ(SaveSystem::get_int("Trade::Trade00Level"), 2);
    EXPECT_EQ(trades().CurrencySoftRate(), 5);

    give_cards(64);
    // The advisor's cards triple the income of this lineage from 5 to 15, while the trade of the
    // other lineage keeps its 1.
    EXPECT_EQ(trades().CurrencySoftRate(), 15);
    EXPECT_EQ(trades().get_trade(LineageType::Lineage01)->CurrencySoftPerSecond(), 1);

    hold_goods(1e6);
    EXPECT_TRUE(trades().upgrade(trade()));
    // There are plenty of goods left, so it is the top level, 3, that refuses this.
    EXPECT_FALSE(trades().upgrade(trade()));
    EXPECT_TRUE(trade()->IsMaxed());

    // Gaining a rank takes the levels away, but the highest level ever reached is remembered.
    ranks().add_ranks(1, nullptr);
    EXPECT_FALSE(trades().HasAnyUpgrades());
    EXPECT_EQ(trade()->HighestLevelLifetime(), 3);
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(Trades, ATradeBoughtPastTheManagerPaysTheOldRateUntilRefreshed) {
    open_lineage();
    std::vector<std::pair<int, int>> changes;
    // Collects old and new levels. The final check also shows that refreshing raises no level
    // change, while resetting does.
    Trade::on_trade_level_changed_event.subscribe([&](Trade&, int from, int to) { changes.emplace_back(from, to); });

    hold_goods(100);
    EXPECT_TRUE(trade()->upgrade());
    EXPECT_EQ(trade()->CurrencySoftPerSecond(), 1 + 2 * 1);
    EXPECT_EQ(trades().CurrencySoftRate(), 1);
    const double start = amount("CurrencySoft");
    play(1, 1);
    EXPECT_EQ(amount("CurrencySoft") - start, 1);

    trades().refresh();
    EXPECT_EQ(trades().CurrencySoftRate(), 3);
    trades().reset();
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}));
    EXPECT_EQ(trades().CurrencySoftRate(), 1);
}

// The goods suffice for two levels from the start, so the count of 0 at progress 2 comes from the
// trade being locked until progress 3.
TEST_F(Trades, CountAffordableLevelsOnceUnlocked) {
    ranks().add_ranks(1, nullptr);
    ranks().set_rank_progress(2);
    hold_goods(300);
    play(1);
    EXPECT_EQ(trades().NumUpgradableTrades(), 0);
    ranks().set_rank_progress(3);
    play(1);
    EXPECT_EQ(trades().NumUpgradableTrades(), 2);
}

TEST_F(Trades, OnlyAnUnlockedInvestorSpeaksAndFitsTheSituation) {
    // A missing speech counts as false. An empty prefix matches any text, so it asks only whether
    // there is a speech at all.
    const auto says = [](std::string_view prefix, TradeSpeechType type = TradeSpeechType::Invalid) {
        const auto* speech = TradeSpeechManager::get_speech(WorldType::Main, type);
        return speech && speech->get_random_speech().starts_with(prefix);
    };
    for (int pick = 0; pick < 20; ++pick) ASSERT_TRUE(says("PHRASE_TRADE_NOT_AVAILABLE_VORSK_00_"));
    hold_goods(300);
    EXPECT_TRUE(says("PHRASE_FIRST_TRADE_AVAILABLE_VORSK_00_00"));
    EXPECT_FALSE(says("", TradeSpeechType::TradeNotAvailable));
    // The first level costs 100 and leaves 200, enough for the second, so a trade is still
    // available but no longer the first.
    trades().upgrade(trade());
    EXPECT_TRUE(says("PHRASE_TRADE_AVAILABLE_VORSK_00_"));

    const TradeSpeechDefinition festival(WorldType::F03, TradeSpeechType::TradeAvailable, LineageType::LineageF03_02,
                                         12);
    // Twelve phrases are numbered from 00, so the last ends in 11.
    EXPECT_EQ(festival.Speeches().back(), "PHRASE_TRADE_AVAILABLE_VORSK_F03_02_11");
}

}  // namespace
}  // namespace Trel
