/*
 * Opens crates and compares what they pay with their tables, at different ranks, with advisor
 * perks and with video bonuses. Most tests claim a crate through open() and then read either the
 * sub-rewards left on that reward, which cover one opening, or the player's balances and cards,
 * which add up over every opening in the test. Narrow ranges are checked as exact sets of values
 * and chances as counts with a tolerance. The last two tests leave the rolls aside and cover the
 * rest period of the video and the lookup of bonus rows and sprites.
 */
#include <set>

#include <gmock/gmock.h>

#include "engine/core/random.h"
#include "game/economy/crates/crate_video_bonus_manager.h"
#include "game/economy/crates/crate_visual_settings.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/spine/time/time_manager.h"
#include "support/cards_fixture.h"

namespace Trel {
namespace {

using enum AdvisorRarityType;

class Crates : public Testing::CardsFixture {
protected:
    void SetUp() override {
        start();
        build(BusinessSlotID::BusinessSlot00_00);
    }

    // The claim runs before the return, so callers see contents that have already been paid. The
    // args carry the result of a video, if there was one, and count is the number of crates held
    // by this single reward.
    static RewardPtr open(std::string_view id, const Engine::Args& args = {}, double count = 1) {
        const auto reward = std::make_shared<RewardCrate>(&crate(id), count);
        reward->claim_reward("Test", args);
        return reward;
    }

    // Gives one entry per advisor reward of the rarity, in the order of the sub-rewards. Currency
    // rewards fail the cast and are skipped, so the size tells how many card rewards there are and
    // the sum tells how many cards.
    static std::vector<double> shares(const RewardPtr& reward, AdvisorRarityType rarity) {
        std::vector<double> amounts;
        for (const auto& content : reward->SubRewards()) {
            const auto* cards = dynamic_cast<RewardAdvisor*>(content.get());
            if (cards && cards->Advisor()->RarityType() == rarity) amounts.push_back(cards->Amount());
        }
        return amounts;
    }

    static double total(const RewardPtr& reward, AdvisorRarityType rarity) {
        double sum = 0;
        for (const double share : shares(reward, rarity)) sum += share;
        return sum;
    }

    // Reads the reward and not the balance, so the figure belongs to one opening even inside a
    // loop.
    static double paid(const RewardPtr& reward, CurrencyType currency) {
        return RewardCurrency::get_currency_delta(reward, currency);
    }
};

TEST_F(Crates, RollWithinTheirTables) {
    build(BusinessSlotID::BusinessSlot00_01);
    build(BusinessSlotID::BusinessSlot00_02);
    std::set<double> tokens, gems;
    double legendary = 0, with_gems = 0;
    for (int opening = 0; opening < 1000; ++opening) {
        const auto reward = open("CrateRolled");
        const double common = total(reward, Common);
        // A legendary card takes the place of a common one: the two always add up to 8, and the 2
        // epic cards bring the crate to 10.
        ASSERT_EQ(common + total(reward, Legendary), 8);
        ASSERT_EQ(shares(reward, Epic), std::vector{2.0});
        ASSERT_GE(shares(reward, Common).size(), 2);
        ASSERT_LE(shares(reward, Common).size(), 3);
        // The first common share is about half of them. With 7 common cards half is 3.5, so the
        // share must be 3 or 4.
        ASSERT_NEAR(shares(reward, Common).front(), common / 2, 1);
        legendary += total(reward, Legendary);
        with_gems += paid(reward, "CurrencyPremium") > 0;
        tokens.insert(paid(reward, "CurrencyAdvisor"));
        gems.insert(paid(reward, "CurrencyPremium"));
    }
    EXPECT_NEAR(legendary, 500, 60);
    // If each opening draws with a chance of one in four, the standard deviation over 1000
    // openings is about 14, so a tolerance of 60 hardly ever fails by bad luck.
    EXPECT_NEAR(with_gems, 250, 60);
    EXPECT_EQ(tokens, (std::set<double>{5, 6, 7, 8}));
    // The 0 stands for openings without gems. A 1 must not turn up, because a draw that succeeds
    // pays 2 to 4.
    EXPECT_EQ(gems, (std::set<double>{0, 2, 3, 4}));
    // Every legendary card of the 1000 openings must have reached the same advisor, so the stored
    // cards equal the sum taken from the rewards.
    EXPECT_EQ(cards(66), legendary);
    EXPECT_EQ(cards(68) + cards(3), 0) << "only for rarity rewards; not employed";
    EXPECT_TRUE(open("CrateEmpty")->SubRewards().empty());
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(Crates, APremiumRangeThatCannotPayDrawsNoLot) {
    // Both crates pay 0 to 1000 tokens and no gems; the second one's gems have a chance but a reversed range. With
    // the same seed, both must roll the same tokens: a chance that cannot pay is not drawn.
    const auto tokens = [&](std::string_view id) {
        // Seeding again for each crate gives both the same sequence. Five openings are compared
        // because an extra draw made after the tokens would only shift the rolls of the next
        // opening.
        Engine::Random::Global().set_seed(20261230);
        std::vector<double> rolled;
        for (int opening = 0; opening < 5; ++opening) {
            const auto reward = open(id);
            EXPECT_EQ(paid(reward, "CurrencyPremium"), 0);
            rolled.push_back(paid(reward, "CurrencyAdvisor"));
        }
        return rolled;
    };
    EXPECT_EQ(tokens("CrateTokensReversedGems"), tokens("CrateTokens"));
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(Crates, FollowTheRank) {
    auto& rolled = dynamic_cast<CrateDynamic&>(crate("CrateRolled"));
    // The pool is asked for rank 1 explicitly, while the checks after add_ranks follow the
    // player's current rank.
    EXPECT_EQ(rolled.get_gacha_pool_advisors(1).size(), 1 + 4 + 1);
    ranks().add_ranks(3, nullptr);
    EXPECT_EQ(rolled.AdvisorDuplicates(), 20);
    EXPECT_EQ(total(open("CrateRolled"), Rare), 1);
    EXPECT_EQ(rolled.MaxRarityGuaranteed(), Epic);
    EXPECT_EQ(rolled.MaxRarityGuaranteedCount(), 2);

    ranks().reset_world();
    crates().reset_world();
    EXPECT_EQ(rolled.AdvisorDuplicates(), 10);
}

TEST_F(Crates, GrantOnceEvenWithoutASource) {
    // A count of 2.7 pays two whole crates: one crate holds 20 tokens, and 40 arrive. The claim
    // with an empty source logs nothing and still pays, whereas the second claim logs one error
    // and leaves the amounts below as they were.
    const auto reward = std::make_shared<RewardCrate>(&crate("CrateFixed"), 2.7);
    reward->claim_reward("");
    EXPECT_TRUE(m_log.Errors().empty());
    reward->claim_reward("Again");
    EXPECT_EQ(m_log.Errors().size(), 1);

    EXPECT_EQ(reward->SubRewards().size(), 10);
    EXPECT_EQ(amount("CurrencyAdvisor"), 40);
    EXPECT_EQ(amount("CurrencyPremium"), 6);
    EXPECT_EQ(cards(60), 6);
    EXPECT_EQ(cards(64), 2);
}

TEST_F(Crates, ReplaceAdvisorsWhoCannotBeHad) {
    EXPECT_EQ(shares(open("CrateStrangers"), Common).size(), 3);
    EXPECT_EQ(cards(0), 4);
}

TEST_F(Crates, PerksEnlargeTheCratesOfTheirVisual) {
    give_cards(65);
    give_cards(66);
    const auto reward = open("CrateFixed");
    // Without these two advisors the crate pays 6 common cards and 20 tokens. CrateRolled keeps
    // its 10 cards, so the perks do not reach every crate.
    EXPECT_EQ(total(reward, Common), 6 + 5);
    EXPECT_EQ(total(reward, Rare), 3);
    EXPECT_EQ(paid(reward, "CurrencyAdvisor"), 40);
    EXPECT_EQ(crate("CrateRolled").AdvisorDuplicates(), 10);
}

TEST_F(Crates, APerkSometimesAddsHoursOfALineagesIncome) {
    // The bonus is measured in the lineage's income per second, which is used as a divisor below
    // and so must not be zero.
    automate(slot(BusinessSlotID::BusinessSlot00_00));
    EXPECT_EQ(paid(open("CrateFixed", {}, 50), "CurrencyLineage00"), 0);

    give_cards(67);
    const double bonus = businesses().get_lineage_income_per_second(LineageType::Lineage00) * 7200;
    const double bonuses = paid(open("CrateFixed", {}, 500), "CurrencyLineage00") / bonus;
    // Each bonus is exactly two hours of income, so the total must be a whole number of bonuses.
    // About one crate in five should add one, which makes 100 in 500.
    EXPECT_EQ(bonuses, std::floor(bonuses));
    EXPECT_NEAR(bonuses, 100, 35);
}

TEST_F(Crates, AWatchedVideoAddsItsBonus) {
    EXPECT_EQ(paid(open("CrateFixed", {IncentRewardStatus::Failed}), "CurrencyAdvisor"), 20);
    // The status sits in nested args behind another value and must still be found. A consolation
    // result earns the bonus too: 30 tokens against 20, and 8 common cards against 6.
    const auto fixed = open("CrateFixed", {3, Engine::Args{IncentRewardStatus::Consolation}});
    EXPECT_EQ(paid(fixed, "CurrencyAdvisor"), 30);
    EXPECT_EQ(total(fixed, Common), 8);

    ranks().add_ranks(1, nullptr);
    std::set<double> rare;
    for (int opening = 0; opening < 40; ++opening) {
        const auto reward = open("CrateRolled", {IncentRewardStatus::Succeeded});
        // The number of rare cards varies between 1 and 2 while the total stays at 20, so a second
        // rare card replaces another card and is not added on top.
        ASSERT_EQ(total(reward, Common) + total(reward, Rare) + total(reward, Legendary), 20);
        rare.insert(total(reward, Rare));
    }
    EXPECT_EQ(rare, (std::set<double>{1, 2}));
}

TEST_F(Crates, TheVideoRestsAfterDecliningAndOnceADay) {
    // Two hours ahead of UTC: the device's day ends at 22:00 UTC.
    setenv("TZ", "Etc/GMT-2", 1);
    tzset();
    crates().set_cooldown_time();
    // Declining rests the video for an hour: it is still closed after 3599 seconds and open after
    // 3601. Completing a video of another type does not close it again.
    away(3599);
    EXPECT_FALSE(crates().IsVideoAvailable());
    away(2);
    crates().on_incent_complete_listener(IncentType::VideoPack, 1);
    EXPECT_TRUE(crates().IsVideoAvailable());

    crates().on_incent_complete_listener(IncentType::VideoCrateBonus, 1);
    away(crates().SecondsUntilVideoReset() - 5);
    EXPECT_FALSE(crates().IsVideoAvailable());
    away(10);
    EXPECT_TRUE(crates().IsVideoAvailable());
    // Five seconds before the reset plus ten gives 22:00:05 UTC, which is just past midnight on
    // the device.
    EXPECT_NEAR(TimeManager::DateDevice().TimeOfDay().TotalSeconds(), 22 * 3600 + 5, 0.1);
}

TEST_F(Crates, BonusRowsAreTakenByPositionAndSpritesFallBackToTheFormats) {
    put_data("BonusTest", R"(<CrateVideoBonusManager><m_definitions>
        <Bonus m_rank="5" m_bonus_duplicates="2" m_bonus_currency_advisor="10"/>
        <Bonus m_rank="9" m_bonus_duplicates="3" m_bonus_currency_advisor="20"/>
        </m_definitions></CrateVideoBonusManager>)");
    const auto bonuses = CrateVideoBonusManager::load_resource("BonusTest");
    // The m_rank values 5 and 9 play no part. The row is the rank minus one, held within the
    // table: ranks 0 and 1 take the first row, and rank 7 takes the second, which is the last.
    for (const auto [rank, cards, currency] : {std::tuple(0, 2, 10), {1, 2, 10}, {2, 3, 20}, {7, 3, 20}}) {
        EXPECT_EQ(bonuses->get_bonus_duplicates(rank), cards) << rank;
        EXPECT_EQ(bonuses->get_bonus_currency_advisor(rank), currency) << rank;
    }
    put_data("BonusEmpty", "<CrateVideoBonusManager/>");
    EXPECT_EQ(CrateVideoBonusManager::load_resource("BonusEmpty")->get_bonus_currency_advisor(1), 0);

    put_data("VisualsTest", R"(<CrateVisualSettings><m_crate_visuals>
        <Visual m_crate_visual_id="Crate03" m_sprite_closed="SpriteShut"/>
        </m_crate_visuals></CrateVisualSettings>)");
    // The static getters below answer from the settings that were set up last. Crate03 has only a
    // closed sprite, so its opened one is built from the format and the crate's id.
    CrateVisualSettings::load_resource("VisualsTest")->setup();
    EXPECT_EQ(CrateVisualSettings::get_crate_closed_sprite("Crate03"), "SpriteShut");
    EXPECT_EQ(CrateVisualSettings::get_crate_opened_sprite("Crate03"), "SpriteCrate03_Open");
    EXPECT_EQ(CrateVisualSettings::get_crate_closed_sprite("Crate04"), "SpriteCrate04_Closed");
    EXPECT_EQ(CrateVisualSettings::SpriteVideoBonusClosed(), "SpriteCrate09_Closed");

    CrateVisualSettings::Data()->shutdown();
    EXPECT_EQ(CrateVisualSettings::get_crate_closed_sprite("Crate03"), "");
    EXPECT_THAT(m_log.Errors(), testing::ElementsAre("CrateVisualSettings has not been setup"));
}

}  // namespace
}  // namespace Trel
