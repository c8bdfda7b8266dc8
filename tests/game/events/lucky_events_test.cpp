/*
 * Checks lucky events on two small tables: one with reward amounts by rank, and one with an
 * advisor and a soft currency video offer. A test puts the tables, starts the game and then builds
 * a world manager, which takes its cooldown from an overridable variable and its amounts from the
 * reward table. Offers are claimed directly, and a counter on the shared claim event shows whether
 * anyone was told. Offers worth nothing, second claims and ranks outside the table are the main
 * cases.
 */
#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "framework/config/ab_variables.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/events/lucky/lucky_event.h"
#include "game/events/lucky/lucky_event_definitions.h"
#include "game/events/lucky/lucky_event_manager.h"
#include "game/events/lucky/lucky_event_reward_manager.h"
#include "game/events/lucky/lucky_event_world_manager.h"
#include "support/ab_override.h"
#include "support/economy_fixture.h"

namespace Trel {
namespace {

using Ostrik::ABVariables;

class LuckyEvents : public Testing::EconomyFixture {
protected:
    // Left empty because put_tables() has to come before start(), and its amounts differ from test
    // to test.
    void SetUp() override {}

    /// A main-world table whose video amounts are those given, and a world manager with one video offer of each kind.
    void put_tables(int advisor_video, int soft_video) const {
        // The second row is made by adding a digit 0 to the text, which multiplies the amount by
        // ten: 120 becomes 1200, while 0 becomes 00 and is still nothing.
        put_data("Managers/LuckyEvents/Rewards/LuckyEventRewardManager_Main_Default",
                 fmt::format(R"(<LuckyEventRewardManager><m_definitions>
                      <Row m_player_rank="1" m_currency_soft="30" m_currency_soft_video="{0}" m_currency_advisor_video="{1}"/>
                      <Row m_player_rank="2" m_currency_soft="60" m_currency_soft_video="{0}0" m_currency_advisor_video="{1}0"/>
                    </m_definitions></LuckyEventRewardManager>)",
                             soft_video, advisor_video));
        put_data("Managers/LuckyEvents/Test", R"(<LuckyEventWorldManager><m_definitions_video_offer>
              <Row m_unique_id="Advisor" m_reward_type="CurrencyAdvisor" m_weight="1"/>
              <Row m_unique_id="Soft" m_reward_type="CurrencySoft" m_weight="1"/>
            </m_definitions_video_offer></LuckyEventWorldManager>)");
    }

    // Expects the tables to be in place and the game to be started. The reward table of the same
    // world is set up too, since the offers get their amounts from it.
    static Engine::Ref<LuckyEventWorldManager> world_manager(WorldType world) {
        const auto manager = Engine::Resources::load<LuckyEventWorldManager>("Managers/LuckyEvents/Test");
        manager->set_world(world);
        LuckyEventRewardManager::setup(world);
        return manager;
    }
};

TEST_F(LuckyEvents, AWorldWithoutLuckyEventsWaitsAYearForEachOfThem) {
    start();
    // The entries are functions, called below with a world that has no events.
    for (const auto seconds :
         {LuckyEventManager::get_seconds_until_next_event, LuckyEventManager::get_seconds_until_next_early_event,
          LuckyEventManager::get_seconds_until_video_reset}) {
        // 365 days of 86400 seconds, a finite wait instead of an error or a 0 that would mean
        // "now".
        EXPECT_EQ(seconds(WorldType::Invalid), 31536000);
    }
}

TEST_F(LuckyEvents, ACooldownRangeOfFewerThanTwoEntriesKeepsSixtySeconds) {
    put_tables(5, 120);
    start();
    // Each case pairs a configured range with the expected minimum and maximum. No entry or a
    // single one is ignored in favour of 60, {50, 20} is put in order, and a third entry has no
    // effect.
    const std::vector<std::pair<std::vector<float>, std::pair<float, float>>> cases = {
        {{}, {60, 60}}, {{45}, {60, 60}}, {{50, 20}, {20, 50}}, {{10, 30, 99}, {10, 30}}};
    for (const auto& [range, expected] : cases) {
        // Set before the manager is built in each round, so that the manager sees this case's
        // range.
        Testing::override_variable(*ABVariables::LUCKY_EVENT_MAIN_COOLDOWN_RANGE, range);
        const auto manager = world_manager(WorldType::Main);
        EXPECT_EQ(manager->CooldownMin(), expected.first) << range.size();
        EXPECT_EQ(manager->CooldownMax(), expected.second) << range.size();
    }
}

TEST_F(LuckyEvents, AVideoOfferOfNothingIsNoEvent) {
    put_tables(0, 0);
    start();
    const auto manager = world_manager(WorldType::Main);
    for (const auto& definition : manager->DefinitionsVideoOffer()) {
        // With both amounts at 0, the advisor and the soft offer alike give null, so a caller has
        // to test the result.
        EXPECT_FALSE(LuckyEventWorldManager::create_video_offer(&definition)) << definition.UniqueID();
        // Claimed anyway, it pays nothing and tells no one.
        LuckyEventVideoOffer offer(&definition);
        int claims = 0;
        const auto count = [&claims](const std::shared_ptr<LuckyEventBase>&) { ++claims; };
        LuckyEventBase::on_lucky_event_claimed_event.subscribe(count);
        // This offer was built by hand, past the check in create_video_offer(), so claim() has to
        // handle an amount of nothing itself.
        offer.claim(IncentRewardStatus::Invalid);
        LuckyEventBase::on_lucky_event_claimed_event.unsubscribe(count);
        EXPECT_EQ(claims, 0);
    }
}

TEST_F(LuckyEvents, AnAdvisorVideoOfferPaysItsCountUnmultipliedAndOnlyOnce) {
    put_tables(7, 0);
    start();
    const auto manager = world_manager(WorldType::Main);
    // The advisor row stands first in the table that was put.
    const auto& advisor = manager->DefinitionsVideoOffer().front();
    const auto event =
        std::dynamic_pointer_cast<LuckyEventVideoOffer>(LuckyEventWorldManager::create_video_offer(&advisor));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->RewardCurrencyDelta().Amount(), 7);
    const CurrencyType currency = CurrencyType::get_currency_advisor_type(WorldType::Main);
    const double before = amount(currency);
    int claims = 0;
    const auto count = [&claims](const std::shared_ptr<LuckyEventBase>&) { ++claims; };
    LuckyEventBase::on_lucky_event_claimed_event.subscribe(count);
    // A consolation pays the full 7, the same count the offer showed before the claim.
    event->claim(IncentRewardStatus::Consolation);
    // Checked between the two claims, so that the single error found at the end must come from the
    // second.
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>{});
    // A second claim pays nothing: the reward refuses it and says so, and neither the status of the claim that paid
    // nor the count of claims changes.
    event->claim(IncentRewardStatus::Succeeded);
    LuckyEventBase::on_lucky_event_claimed_event.unsubscribe(count);
    EXPECT_EQ(amount(currency) - before, 7);
    EXPECT_EQ(claims, 1);
    // Stops here unless there is exactly one error, because the next line reads the first.
    ASSERT_EQ(m_log.Errors().size(), 1u);
    EXPECT_THAT(m_log.Errors().front(), testing::HasSubstr("Reward Already claimed"));
    EXPECT_EQ(event->VideoStatus(), IncentRewardStatus::Consolation);
    EXPECT_EQ(event->MetricsType(), "Video");
}

TEST_F(LuckyEvents, RewardRowsGoByPositionAndLineagesTheWorldLacksPayNothing) {
    put_tables(5, 120);
    start();
    LuckyEventRewardManager::setup(WorldType::Main);
    const auto& table = *LuckyEventRewardManager::get_world_specific(WorldType::Main);
    const CurrencyType soft = CurrencyType::get_currency_soft_type(WorldType::Main);
    // The rows are 1 and 2 by position, with plain soft amounts of 30 and 60. Ranks 12 and 0 have
    // no row and both get the last one, whose video amount is 1200.
    EXPECT_EQ(table.get_amount(1, soft, false), 30);
    EXPECT_EQ(table.get_amount(2, soft, false), 60);
    EXPECT_EQ(table.get_amount(12, soft, true), 1200) << "past the table, its last row";
    EXPECT_EQ(table.get_amount(0, soft, true), 1200) << "before it too";
    // The world decides which lineages exist, so a lineage reward that F08 lacks becomes the
    // invalid currency.
    EXPECT_EQ(LuckyEventEnums::get_currency_type(LuckyEventRewardType::CurrencyLineage03, WorldType::F08),
              CurrencyType::INVALID);
    // The rows give an advisor amount for videos only. Asking for the plain one yields 0 and logs
    // an error that names the rank, so the gap in the data does not pass unnoticed.
    EXPECT_EQ(table.get_amount(1, CurrencyType::get_currency_advisor_type(WorldType::Main), false), 0);
    EXPECT_TRUE(std::ranges::any_of(m_log.Errors(), [](const std::string& error) {
        return error.find("Missing definition for Rank 1") != std::string::npos;
    }));
}

}  // namespace
}  // namespace Trel
