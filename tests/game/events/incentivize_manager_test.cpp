/*
 * Follows incentive points from the ad system's events into the saved bank and out again as
 * premium currency. Offerwall rewards are stored as a colon-separated list, reloaded by setup()
 * and paid as one sum by apply_points(), which empties the bank. Video rewards are only announced
 * and timed. The fixture writes down the manager's three events as text in one shared list, so the
 * tests can check their order and number as well as the balances.
 */
#include "game/events/incentives/incentivize_manager.h"

#include <limits>

#include <gmock/gmock.h>

#include "framework/ads/ad_system.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/spine/saving/save_system.h"
#include "support/economy_fixture.h"

namespace Trel {
namespace {

using namespace Testing;
using Ostrik::AdSystem;
using Ostrik::OfferwallRewardInfo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Incentives : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // The base fixture is set up before anything subscribes. The three handlers append to the
        // same list, so the order across different events is kept.
        IncentivizeManager::on_points_changed_event.subscribe(
            [this](IncentType kind) { m_events.push_back("changed " + Engine::enum_name(kind)); });
        IncentivizeManager::on_incent_complete_event.subscribe([this](IncentType kind, int points) {
            m_events.push_back("complete " + Engine::enum_name(kind) + " " + std::to_string(points));
        });
        IncentivizeManager::on_points_applied_event.subscribe([this](IncentType kind, int points) {
            m_events.push_back("applied " + Engine::enum_name(kind) + " " + std::to_string(points));
        });
    }

    // Writes the saved text directly and lets setup() read it, which replaces the points held
    // before. This raises none of the recorded events.
    static void load(std::string_view saved) {
        SaveSystem::set_string(IncentivizeManager::SAVE_KEY_TAPJOY, saved);
        IncentivizeManager::setup();
    }

    // Stands in for the ad system by raising its event directly; the manager has to be set up
    // first to hear it.
    static void consume(std::vector<OfferwallRewardInfo> rewards) {
        AdSystem::OnOfferwallRewardsConsumeFinishedEvent().raise(rewards, {});
    }

    std::vector<std::string> m_events;
};

TEST_F(Incentives, SavedPointsSkipWhatDoesNotParseAndTheirSumStaysWithinAnInt) {
    load("5:10:x:3");
    EXPECT_THAT(IncentivizeManager::Points(IncentType::Tapjoy), ElementsAre(5, 10, 3));
    // The unreadable x is dropped without ending the read: 5 + 10 + 3 = 18.
    EXPECT_EQ(IncentivizeManager::get_points(IncentType::Tapjoy), 18);
    EXPECT_EQ(IncentivizeManager::get_points(IncentType::VideoPack), 0);

    load("2147483647:2147483647:9");
    // The plain sum would overflow an int, so it stops at the largest value instead of wrapping to
    // a negative one.
    EXPECT_EQ(IncentivizeManager::get_points(IncentType::Tapjoy), std::numeric_limits<int>::max());
    load("");
    EXPECT_FALSE(IncentivizeManager::has_points(IncentType::Tapjoy));
}

TEST_F(Incentives, ConsumedOfferwallPointsAreBankedOnceAndOutlastARestart) {
    IncentivizeManager::setup();
    // A reward of 0 points raises no event.
    consume({{"Tapjoy", "p1", "Premium", 0}});
    EXPECT_THAT(m_events, IsEmpty());

    consume({{"Tapjoy", "p2", "Premium", 7}, {"Nobody", "p3", "Premium", 5}});
    // Only the 7 is stored: the 5 from an unknown network is dropped and does not hold up the rest
    // of the batch.
    EXPECT_EQ(SaveSystem::get_string(IncentivizeManager::SAVE_KEY_TAPJOY), "7");
    EXPECT_THAT(m_events, ElementsAre("changed Tapjoy", "complete Tapjoy 7"));
    EXPECT_GT(IncentivizeManager::TimeOfferwall(), 0);
    consume({{"Tapjoy", "p4", "Premium", 4}});
    // A later reward is added as an entry of its own, not summed into the first.
    EXPECT_EQ(SaveSystem::get_string(IncentivizeManager::SAVE_KEY_TAPJOY), "7:4");

    save();
    IncentivizeManager::setup();
    EXPECT_EQ(IncentivizeManager::get_points(IncentType::Tapjoy), 11);
}

TEST_F(Incentives, ClaimingPaysPremiumOnceAndEmptiesTheBank) {
    load("5:10:x:3");
    const double before = amount(CurrencyType::CURRENCY_PREMIUM);
    // The reward comes back already claimed, so the caller may show it but must not claim it
    // again. The cast also gives null if the reward is of another kind.
    const auto reward = std::dynamic_pointer_cast<RewardCurrency>(IncentivizeManager::apply_points(IncentType::Tapjoy));
    ASSERT_TRUE(reward);
    EXPECT_TRUE(reward->IsClaimed());
    EXPECT_EQ(reward->CurrencyDelta().CurrencySource(), "Tapjoy");
    EXPECT_EQ(amount(CurrencyType::CURRENCY_PREMIUM), before + 18);
    // The key is removed, not set to 0, and the change of the bank is announced before the
    // payment.
    EXPECT_FALSE(SaveSystem::has_key(IncentivizeManager::SAVE_KEY_TAPJOY, SaveKeyType::String));
    EXPECT_THAT(m_events, ElementsAre("changed Tapjoy", "applied Tapjoy 18"));

    // An empty bank gives null, and neither the balance nor the list of events moves.
    EXPECT_FALSE(IncentivizeManager::apply_points(IncentType::Tapjoy));
    EXPECT_FALSE(IncentivizeManager::apply_points(IncentType::Video));
    EXPECT_EQ(amount(CurrencyType::CURRENCY_PREMIUM), before + 18);
    EXPECT_THAT(m_events, ElementsAre("changed Tapjoy", "applied Tapjoy 18"));
}

TEST_F(Incentives, AVideoRewardIsNotedButNotBanked) {
    IncentivizeManager::setup();
    Ostrik::RewardInfo reward("AppLovinMax", "VideoCrateBonus", "unit", 1, "");
    AdSystem::OnIncentVideoRewardGrantedEvent().raise(reward);
    // There is no "changed" event because no points were stored, and only the video's time is set.
    EXPECT_THAT(m_events, ElementsAre("complete VideoCrateBonus 1"));
    EXPECT_GT(IncentivizeManager::TimeVideo(), 0);
    EXPECT_EQ(IncentivizeManager::TimeOfferwall(), 0);
    EXPECT_THAT(IncentivizeManager::Points(IncentType::VideoCrateBonus), IsEmpty());
}

TEST_F(Incentives, PlacementsMapToKinds) {
    // The alias is tried first and has to match a kind's name exactly, case included. Otherwise
    // the id is searched for a known word in any case: "my_TapJoy_wall" gives Tapjoy. An id
    // without such a word, like "banner", gives Invalid.
    const struct {
        std::string_view alias, id;
        IncentType kind;
    } cases[] = {
        {"VideoLuckyEvent", "", IncentType::VideoLuckyEvent},
        {"videoluckyevent", "", IncentType::Invalid},
        {"Shop", "", IncentType::Invalid},
        {"Shop", "Wall-IRON-src-SOURCE", IncentType::IronSource},
        {"Shop", "my_TapJoy_wall", IncentType::Tapjoy},
        {"Shop", "rewarded_Video_01", IncentType::Video},
        {"Shop", "banner", IncentType::Invalid},
    };
    for (const auto& [alias, id, kind] : cases)
        EXPECT_EQ(IncentivizeManager::get_incent_type(alias, id), kind) << alias << " " << id;
    EXPECT_EQ(IncentivizeManager::get_currency_type(IncentType::IronSource), CurrencyType::CURRENCY_ADVISOR);
    EXPECT_FALSE(IncentivizeManager::get_currency_type(IncentType::Video).IsValid());
}

}  // namespace
}  // namespace Trel
