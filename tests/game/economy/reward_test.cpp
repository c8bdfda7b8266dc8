/*
 * Turns reward strings and reward definitions into reward objects, claims them, and compares the
 * player's currencies, cards and rank before and after. The strings go through the registry, which
 * finds the rewardable named by the first field and lets it read the rest. Claiming is the step
 * that pays, so most tests build a reward, claim it and then read amounts through the fixture. The
 * fixture also keeps the error log, which tells a refused reward from one that was granted without
 * complaint.
 */
#include "game/economy/rewards/reward_advisor.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/economy/rewards/reward_festival.h"
#include "game/economy/rewards/reward_rank.h"
#include "game/economy/rewards/rewardable_provider_manager.h"
#include "game/events/festivals/festival_reward_table_manager.h"
#include "support/cards_fixture.h"

namespace Trel {
namespace {

using Rewards = Testing::CardsFixture;
using Registry = RewardableProviderManager;

// The result is null when no rewardable matches the string, so callers that expect a reward
// dereference it through Engine::deref.
RewardPtr parse(std::string_view text) {
    return Registry::parse_reward(text, "Gift");
}

// The text that a rewardable writes for a value must be readable by the parser again, so each case
// goes from value to data string to reward to display text. The premium case uses 1e15 because
// such an amount is written with an exponent. A crate's text leaves its amount out, so its count
// of 2 does not show.
TEST_F(Rewards, StringsRoundTrip) {
    const std::tuple<std::string, double, std::string> cases[] = {
        {"CurrencySoft", 250, "Type: Soft, Amount: 250"},
        {"CurrencyPremium", 1e15, "Type: Premium, Amount: 1E+15"},
        {"Advisor060", 3, "Type: Advisor060, Amount: 3"},
        {"CrateFixed", 2, "Type: CrateFixed"},
        {"Rank", 4, "Type: Rank 4"}};
    for (const auto& [id, value, text] : cases) {
        const auto& rewardable = Engine::deref(Registry::get_rewardable(id));
        EXPECT_EQ(Engine::deref(parse(id + ", " + rewardable.get_reward_data(value).value())).to_string(), text);
        // Zero, negative and fractional values yield no data string at all, even for currencies.
        for (const double bad : {0.0, -1.0, 2.5}) EXPECT_FALSE(rewardable.get_reward_data(bad)) << id;
    }
    // The search ignores case and stray blanks, whereas the exact lookup below returns null when
    // the id exists but belongs to another type.
    EXPECT_EQ(Registry::find_rewardables("Crate", " main  FIX").size(), 1);
    EXPECT_EQ(Registry::get_rewardable("CrateFixed", "Advisor"), nullptr);
}

// Empty fields before the id are skipped, blanks are trimmed and the key before a number may be
// left out. Of two equal keys the first counts, and an unreadable keyed value gives way to a later
// bare number, so "A:x,5" yields 5. A crate cannot take a fractional count and reports -1, and a
// rank given a bare 12 reports -2.
TEST_F(Rewards, FieldsAreReadLeniently) {
    const std::pair<const char*, double> cases[] = {{",, CurrencySoft ,A:1000 ", 1000},
                                                    {"CurrencySoft,1000", 1000},
                                                    {"CurrencySoft,A:7,A:9", 7},
                                                    {"CurrencySoft,A:x,5", 5},
                                                    {"CrateFixed,C:3", 3},
                                                    {"CrateFixed,4", 4},
                                                    {"CrateFixed,C:2.5", -1},
                                                    {"Rank,12", -2}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(Engine::deref(parse(text)).Amount(), expected) << text;
}

// There are two ways to fail: a string without a known id, matched with its exact case, parses to
// null, while a known id with an unusable amount still gives a reward whose claim does nothing.
TEST_F(Rewards, BadStringsGrantNothing) {
    for (const char* text : {"", ",,", " ,A:5", "currencysoft,A:5"}) EXPECT_EQ(parse(text), nullptr) << text;
    for (const char* text : {"CurrencyPremium", "CurrencyPremium,A:-5", "CurrencyPremium,A:NaN",
                             "CurrencyPremium,A:Infinity", "Advisor060,A:0"}) {
        const auto reward = parse(text);
        Engine::deref(reward).claim_reward("Gift");
        EXPECT_FALSE(reward->IsClaimed()) << text;
    }
    // Four strings that parse to null and five that refuse the claim make nine errors.
    EXPECT_EQ(m_log.Errors().size(), 9);
    EXPECT_EQ(amount("CurrencyPremium") + cards(60), 0);
}

// The currency listener runs in the middle of the claim and claims the same reward again. Without
// a guard set before paying, this would pay twice or recurse without end.
TEST_F(Rewards, AListenerCannotClaimWhatIsBeingClaimed) {
    const auto gems = parse("CurrencyPremium,5");
    const auto bundle = std::make_shared<RewardProgressContainer>(RewardList{gems});
    RewardList claimed;
    RewardBase::on_reward_claimed_event.subscribe(
        [&](const RewardPtr& reward, auto, const auto&) { claimed.push_back(reward); });
    Currency::add_currency_change_listener("CurrencyPremium",
                                           [&](Currency&, double, auto) { gems->claim_reward("Echo"); });

    bundle->claim_reward("Gift");
    EXPECT_EQ(amount("CurrencyPremium"), 5);
    // The inner reward is announced once and before the container that holds it.
    EXPECT_EQ(claimed, (RewardList{gems, bundle}));
}

TEST_F(Rewards, DefinitionsNameCratesRaritiesAndCurrencies) {
    const auto make = [](std::string type, double count) {
        return RewardDefinition{type, count}.get_reward(WorldType::Main, "Quest");
    };
    // A crate definition yields one crate whatever its count, here 5.
    EXPECT_EQ(make("CrateRank", 5)->Amount(), 1);
    EXPECT_EQ(make("CurrencyPremium", 5)->to_string(), "Type: Premium, Amount: 5");
    EXPECT_EQ(make("CurrencyPremium", 0), nullptr);

    // Thirty claims of two cards make 60, shared between the two advisors that can be drawn. The
    // second must turn up at least once, which shows that the pick is not stuck on the first.
    for (int draw = 0; draw < 30; ++draw) make("AdvisorLegendary", 2)->claim_reward("");
    EXPECT_EQ(cards(66) + cards(68), 60);
    EXPECT_GT(cards(68), 0);
    EXPECT_TRUE(m_log.Errors().empty());

    // An unknown rarity gives no reward, while a known one with nobody to draw gives a reward that
    // stays unclaimed.
    EXPECT_EQ(make("AdvisorShiny", 1), nullptr);
    const auto nobody = make("AdvisorEvent", 1);
    nobody->claim_reward("Quest");
    EXPECT_FALSE(nobody->IsClaimed());
}

// Going from rank 1 to 3 passes two ranks, each with a crate worth 7 premium currency, hence 14.
TEST_F(Rewards, ARankGrantsEachCrateOnceAndStopsAtTheLast) {
    const auto third = parse("Rank,L:3");
    third->claim_reward("Gift");
    EXPECT_EQ(third->RewardType(), RewardType::RankWithAdvisors);
    EXPECT_EQ(third->SubRewards().size(), 1);
    EXPECT_EQ(amount("CurrencyPremium"), 2 * 7);

    // The target is cut to the last rank, 10. The total is 9 * 7 = 63, so the two crates already
    // paid are not paid again.
    parse("Rank,L:2000000000")->claim_reward("Gift");
    EXPECT_EQ(ranks().RankInternal(), 10);
    EXPECT_EQ(amount("CurrencyPremium"), 9 * 7);
}

// The sum 10 + 5 + 1 lands where the first soft currency stood, and the other rewards keep their
// order. The merged entry is a new object, so the reward held in the earlier copy still says 10.
TEST_F(Rewards, CurrenciesConsolidateInPlace) {
    RewardList list{parse("CurrencySoft,10"), parse("Advisor060,1"), parse("CurrencySoft,5"),
                    parse("CurrencyPremium,2"), parse("CurrencySoft,1")};
    const auto before = list;
    RewardCurrency::consolidate_currency(list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0]->Amount(), 16);
    EXPECT_EQ(list[1], before[1]);
    EXPECT_EQ(list[2]->Amount(), 2);
    EXPECT_EQ(before[0]->Amount(), 10);

    // The later ones are summed from the end back, so the two small ones are not rounded away one by one.
    RewardList large{parse("CurrencySoft,1"), parse("CurrencySoft,1e16"), parse("CurrencySoft,1")};
    RewardCurrency::consolidate_currency(large);
    ASSERT_EQ(large.size(), 1);
    // Near 1e16 neighbouring doubles lie 2 apart, so adding 1 alone is lost. Adding 1 + 1 first
    // gives 2, which survives the sum.
    EXPECT_EQ(large[0]->Amount(), 1e16 + 2);
}

TEST_F(Rewards, AFestivalTierPaysItsPaidPrizeOnlyWithThePassAndOnlyIfItHasOne) {
    put_data("Track", R"(<FestivalRewardTableManager><m_reward_tables_small><Table><m_rewards>
        <Tier m_rank="1"><m_free_reward RewardType="CurrencyPremium" RewardAmount="1"/>
                         <m_paid_reward RewardType="CurrencyPremium" RewardAmount="10"/></Tier>
        <Tier m_rank="2"><m_free_reward RewardType="CrateRank" RewardAmount="1"/></Tier>
        </m_rewards></Table></m_reward_tables_small></FestivalRewardTableManager>)");
    // The table type must be registered before the resource that contains it is loaded.
    Engine::Types::add<FestivalRewardTableManager>();
    FestivalRewardTableManager::load_resource("Track")->setup();
    // Returns how much premium currency one claim of the tier adds. A new reward is made for each
    // call, so the same tier can be claimed under both passes.
    const auto gems = [](int index, FestivalRewardPassTier pass) {
        const double before = amount("CurrencyPremium");
        const auto& row = FestivalRewardTableManager::get_tables(FestivalSize::Small).front().Rewards().at(index);
        std::make_shared<RewardFestivalTier>(WorldType::F08, index + 1, &row)->claim_reward("Festival", {pass});
        return amount("CurrencyPremium") - before;
    };
    // Free pays 1, and the paid pass adds its 10 to that. The second tier has only a crate worth
    // 7, and its absent paid prize must not log an error.
    EXPECT_EQ(gems(0, FestivalRewardPassTier::Free), 1);
    EXPECT_EQ(gems(0, FestivalRewardPassTier::Paid), 11);
    EXPECT_EQ(gems(1, FestivalRewardPassTier::Paid), 7);
    EXPECT_TRUE(m_log.Errors().empty());
}

}  // namespace
}  // namespace Trel
