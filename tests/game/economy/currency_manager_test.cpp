/*
 * Runs a small table of three currencies through reading, capping, refusing, resetting and naming.
 * SetUp is empty, so each test calls set_up() itself, which puts the table in place before loading
 * it by name and then records the delta of each change event in m_changes. Comparing that list
 * with the balances shows where an event carries something other than what the balance gained.
 */
#include <gmock/gmock.h>

#include "game/economy/rewards/reward_base.h"
#include "game/economy/rewards/rewardable_provider_manager.h"
#include "game/spine/saving/save_system.h"
#include "support/economy_fixture.h"

namespace Trel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CurrencyManagerTest : public Testing::EconomyFixture {
protected:
    void SetUp() override {}

    // Coin has three start amounts and two categories, Nail is capped at 100, and the maximum of 0
    // takes Void out of play. The filters become attributes of the root element.
    void set_up(std::string_view filters = "") {
        put_data("Few", fmt::format(R"(<CurrencyManager {}><m_definitions_currency>
            <C m_unique_id="Coin" m_currency_type="Coin" m_categories="Metal,Round" m_amount_start="10,20,30"
               m_display_name_key="coin" m_display_name_plural_key="coins"/>
            <C m_unique_id="Nail" m_currency_type="Nail" m_categories="Metal" m_amount_max="100"/>
            <C m_unique_id="Void" m_currency_type="Void" m_amount_max="0"/>
            </m_definitions_currency></CurrencyManager>)",
                                    filters));
        SaveSystem::setup();
        CurrencyManager::load_resource("Few")->setup();
        Currency::on_currency_change_event.subscribe(
            [this](Currency&, double delta, std::string_view) { m_changes.push_back(delta); });
    }

    std::vector<double> m_changes;
};

TEST_F(CurrencyManagerTest, BalancesAreWholeAndCappedAndEventsCarryWhatWasAsked) {
    set_up();
    for (const auto [stored, read] : {std::pair(0.7, 0.0), {12.9, 12.0}, {-4.0, 0.0}, {10.0, 10.0}}) {
        // Written straight into the save, past the manager, so the cleaning has to happen when the
        // balance is read: fractions are cut off and a negative amount reads as 0.
        SaveSystem::set_double("CoinAmount", stored);
        EXPECT_EQ(amount("Coin"), read);
    }
    // Each half is cut to nothing on its own, so two of them do not add up to one coin.
    give("Coin", 0.5);
    give("Coin", 0.5);
    EXPECT_EQ(amount("Coin"), 10);

    m_changes.clear();
    give("Nail", 95);
    EXPECT_FALSE(CurrencyManager::is_any_amount_maxed()) << "Void, whose maximum is 0, is out of play";
    give("Nail", 10);
    EXPECT_EQ(amount("Nail"), 100);
    EXPECT_TRUE(CurrencyManager::is_amount_maxed("Nail"));
    EXPECT_TRUE(CurrencyManager::is_any_amount_maxed());
    CurrencyManager::set_amount("Nail", 50, "Test");
    // The second entry is the 10 that was asked for, although only 5 fitted under the cap. Setting
    // an amount shows up as the removal of the whole balance followed by an addition.
    EXPECT_THAT(m_changes, ElementsAre(95, 10, -100, 50));

    give("Coin", 1e308);
    // The plain sum of 2e308 would overflow a double to infinity; the balance has to stop at
    // 1e308.
    give("Coin", 1e308);
    EXPECT_EQ(amount("Coin"), 1e308);
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(CurrencyManagerTest, RefusedChangesChangeNothing) {
    set_up();
    EXPECT_FALSE(CurrencyManager::remove_amount("Coin", 11, "Test"));
    EXPECT_FALSE(CurrencyManager::remove_amount("Coin", 0, "Test"));
    give("Void", 5);
    give("Unknown", 5);
    EXPECT_THAT(m_log.Errors(), IsEmpty());

    give("Coin", -1);
    EXPECT_FALSE(CurrencyManager::remove_amount("Coin", -1, "Test"));
    CurrencyManager::add_amount(CurrencyDelta("Coin", 1, ""));
    // One error each for the negative gift, the negative removal and the delta without a source.
    // Asking for too much or for nothing, or naming a currency that is out of play or unknown, is
    // refused silently.
    EXPECT_EQ(m_log.Errors().size(), 3u);
    EXPECT_THAT(m_changes, IsEmpty());
    EXPECT_TRUE(CurrencyManager::remove_amount("Coin", 10, "Test"));
}

TEST_F(CurrencyManagerTest, ListenersOfTheCurrencyComeFirstThenItsCategories) {
    set_up();
    const auto note = [this](double mark) {
        return [=, this](Currency&, double, std::string_view) { m_changes.push_back(mark); };
    };
    // Registered in the reverse of the expected order, so the calls cannot simply follow
    // registration. Metal comes before Round as in Coin's category list, and the general event
    // comes last with the delta of 4.
    Currency::add_category_change_listener("Round", note(3));
    Currency::add_category_change_listener("Metal", note(2));
    Currency::add_currency_change_listener("Coin", note(1));
    give("Coin", 4);
    EXPECT_THAT(m_changes, ElementsAre(1, 2, 3, 4));
}

TEST_F(CurrencyManagerTest, ResetTakesTheRanksStartAmountEvenFromAHugeBalance) {
    set_up();
    // An index past the end takes the last start amount, so 7 gives 30.
    for (const auto [index, start] : {std::pair(1, 20), {7, 30}}) {
        // Doubles near 1e40 lie about 1e24 apart, so a reset that only added the difference to the
        // start amount would lose the 20.
        give("Coin", 1e40);
        CurrencyManager::set_amount_start_index(index);
        CurrencyManager::reset("Coin", "Test");
        EXPECT_EQ(amount("Coin"), start);
    }
}

TEST_F(CurrencyManagerTest, WhatIsCountedAsAffordableCanBePaid) {
    set_up();
    for (double balance = 1e17; balance < 1e300; balance *= 7.3) {
        CurrencyManager::get("Coin")->set_amount(balance);
        // Above 2^53 not every whole number fits a double; near 1e17 they are 16 apart. The count
        // times 37 may therefore round to more than the balance, and the count has to be low
        // enough to prevent that.
        const double count = CurrencyManager::get_multiple_of_amount("Coin", 37);
        EXPECT_TRUE(CurrencyManager::has_amount("Coin", count * 37)) << balance;
        EXPECT_GT(count * 37, balance * 0.999999);
    }
}

TEST_F(CurrencyManagerTest, NamesAndRewardStrings) {
    // Coin is in both categories and is dropped, so exclusion wins over inclusion and only Nail is
    // offered.
    set_up(R"(m_rewardable_category_include_list="Metal" m_rewardable_category_exclude_list="Round")");
    CurrencyManager::localize_strings();
    EXPECT_EQ(CurrencyManager::get_display_name("Coin", -1), "coin");
    EXPECT_EQ(CurrencyManager::get_display_name("Coin", 0.5), "coins");
    CurrencyManager::set_display_name("Coin", "token");
    EXPECT_EQ(CurrencyManager::get_display_name("Coin", 2), "token");

    const auto offered = CurrencyManager::Data()->Rewardables();
    ASSERT_EQ(offered.size(), 1u);
    for (const double refused : {2.5, 0.0, 101.0}) EXPECT_FALSE(offered[0]->get_reward_data(refused));
    // The data string leaves out the type, so "Nail" is put in front before it is parsed back into
    // a reward.
    RewardableProviderManager::parse_reward("Nail, " + *offered[0]->get_reward_data(3), "Gift")->claim_reward("Gift");
    EXPECT_EQ(amount("Nail"), 3);
}

}  // namespace
}  // namespace Trel
