/*
 * Raises the game's events or calls the tracking methods, then reads what reached a recording
 * adapter. The adapter is supplied through a config in Resources, so events pass through Metrics
 * on their way to it. The fixture hooks up the listeners but leaves setup() to the tests, because
 * events tracked before it are held back and sent once it runs. The recorder gathers from the
 * start of a test, so counts include earlier events unless m_seen is cleared.
 */
#include "game/analytics/metrics_manager.h"

#include <cmath>

#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "framework/analytics/metrics.h"
#include "framework/analytics/metrics_adapter_base.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/session/session_manager.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/events/bidding/bidding_minigame_manager.h"
#include "game/events/bidding/bidding_pitch.h"
#include "game/shop/offers/player_segment_manager.h"
#include "support/cards_fixture.h"

namespace Trel {
namespace {

using Engine::Value;
using Engine::ValueMap;
using Ostrik::MetricEventData;
using testing::ElementsAre;

/// Keeps every event it is given, with the global data of that moment.
class RecordingAdapter : public Ostrik::MetricsAdapterBase {
public:
    struct Seen {
        std::string name;
        ValueMap data;
        ValueMap globals;
    };

    void subscribe_on_init_finished(InitFinishedListener listener) override { m_finished.subscribe(listener); }
    void unsubscribe_on_init_finished(const InitFinishedListener& listener) override {
        m_finished.unsubscribe(listener);
    }
    std::string AdapterName() const override { return "Recording"; }
    bool IsInitialized() const override { return m_initialized; }
    // Finishes inside the call. The flag is set before the event is raised, so a listener that
    // asks IsInitialized() already gets true.
    void init(const std::string&, bool, bool) override {
        m_initialized = true;
        m_finished.raise("Recording");
    }
    void track_event(MetricEventData& event) override {
        // The global data may be null; an empty map is kept then, so a lookup in a test just finds
        // no key.
        const auto* globals = Ostrik::Metrics::Instance().GlobalEventData();
        m_seen.push_back({event.EventName(), event.EventData(), globals ? *globals : ValueMap{}});
    }
    bool can_send_event() const override { return true; }

    // Returns copies in order of arrival. A result does not grow with later events, so tests call
    // this again after causing more.
    std::vector<Seen> named(std::string_view name) const {
        std::vector<Seen> found;
        for (const auto& seen : m_seen) {
            if (seen.name == name) found.push_back(seen);
        }
        return found;
    }

    Engine::Event<std::string> m_finished;
    std::vector<Seen> m_seen;
    bool m_initialized = false;
};

class GameMetrics : public Testing::CardsFixture {
protected:
    // The config goes into Resources before Metrics::initialize, so that the recorder is there to
    // be found as an adapter.
    void SetUp() override {
        CardsFixture::SetUp();
        Ostrik::UserIDs::initialize();
        Ostrik::SessionManager::initialize();
        auto config = std::make_shared<Ostrik::MetricsAdapterConfig>();
        config->set_metrics_adapters({Engine::Ref<Ostrik::MetricsAdapterBase>(m_recorder)});
        Engine::Resources::add(Engine::DataAsset::KIND, Ostrik::MetricsAdapterConfig::ASSET_FILE_NAME, config);
        Ostrik::Metrics::initialize("", true, true);
        Engine::SceneObject::create("Metrics")->add_component<MetricsManager>();
        MetricsManagerBase::setup_listeners();
    }

    static std::string text(const ValueMap& data, std::string_view key) { return data.value_or(key).to_string(); }

    std::shared_ptr<RecordingAdapter> m_recorder = std::make_shared<RecordingAdapter>();
};

// A packed amount has its sign in bit 31, the power of two from bit 21 up, and the leading digits
// below that with the first one at bit 20. For 10 = 1.25 * 2^3 this gives 3 * 2097152 + 1.25 *
// 1048576 = 7602176. Zero packs to 0.
TEST(MetricAmounts, PackIntoThirtyTwoBitsAndRefuseWhatIsBelowOne) {
    Testing::LogCapture log;
    // 0.5, infinity and NaN give -1, the mark of a refusal, and log one error each. The amount -1
    // is accepted, since its size is one, and packs to a different number.
    const std::vector<std::pair<double, int>> cases{
        {0, 0},         {1, 1048576},      {2, 3145728},          {3, 3670016}, {10, 7602176},  {1000, 20922368},
        {1.5, 1572864}, {-1, -2146435072}, {123456789, 56454964}, {0.5, -1},    {INFINITY, -1}, {NAN, -1}};
    for (const auto& [value, packed] : cases) EXPECT_EQ(MetricsManagerBase::to_metric(value), packed) << value;
    // The digits that do not fit are cut off: 123456789 / 64 becomes 1929012, and 1929012 * 64 =
    // 123456768, a loss of 21.
    EXPECT_EQ(MetricsManagerBase::from_metric(56454964), 123456768);
    EXPECT_EQ(MetricsManagerBase::from_metric(-2146435072), -1);
    EXPECT_TRUE(std::isnan(MetricsManagerBase::from_metric(-1)));
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(GameMetrics, EventsWaitForSetupAndThenCarryTheBalances) {
    give("CurrencyPremium", 7);
    MetricsManagerBase::track_debug("Early");
    EXPECT_TRUE(m_recorder->named("debug").empty());

    MetricsManagerBase::setup();
    const auto debug = m_recorder->named("debug");
    ASSERT_EQ(debug.size(), 1u);
    EXPECT_EQ(text(debug[0].data, "debugAction"), "Early");
    EXPECT_EQ(debug[0].globals.value_or("premiumBalance"), Value(7));
    EXPECT_EQ(debug[0].globals.value_or("userLevel"), Value(ranks().Rank()));
    EXPECT_EQ(debug[0].globals.value_or("festivalID"), Value(-1));

    MetricsManagerBase::track_debug("Late");
    EXPECT_EQ(m_recorder->named("debug").size(), 2u);
}

TEST_F(GameMetrics, PlayerMetricsAreSetOnceAndUpdatedOnChange) {
    MetricsManagerBase::setup();
    // The first value is reported as Set, the repeated A sends nothing, and B is reported as
    // Updated.
    for (const char* value : {"A", "A", "B"}) MetricsManagerBase::track_player_metrics("adTracking", value);
    std::vector<std::string> actions;
    for (const auto& seen : m_recorder->named("options")) {
        // Other player metrics arrive under the same event name, so only events with this key
        // count.
        if (seen.data.contains("adTracking")) actions.push_back(text(seen.data, "action"));
    }
    EXPECT_THAT(actions, ElementsAre("Set", "Updated"));
}

TEST_F(GameMetrics, TheMonetizationSegmentIsTheIdOfTheSegmentThePlayerIsIn) {
    PlayerSegmentManager::load_manager()->setup();
    MetricsManagerBase::setup();
    // The difference brings the player to rank 3 from a lower starting rank. That ends Onboarding
    // and sends the second id.
    ranks().add_ranks(3 - ranks().Rank(), nullptr);
    std::vector<std::string> segments;
    for (const auto& seen : m_recorder->named("options")) {
        if (seen.data.contains("monetizationSegment")) segments.push_back(text(seen.data, "monetizationSegment"));
    }
    EXPECT_THAT(segments, ElementsAre("Onboarding", "Freeloader Pre-Event"));
}

TEST_F(GameMetrics, ProfitBoostsBySourceAndListenersSubscribeOnce) {
    // SetUp has already made this call. If a second one subscribed again, the four transactions
    // below would be eight.
    MetricsManagerBase::setup_listeners();
    MetricsManagerBase::setup();
    for (const auto source : {ProfitBoostSource::Debug, ProfitBoostSource::Free, ProfitBoostSource::Video,
                              ProfitBoostSource::VideoConsolation, ProfitBoostSource::VIP}) {
        ProfitBoostManager::on_profit_boost_activated_event.raise(WorldType::Main, 3600.7, source);
    }
    const auto boosts = m_recorder->named("localTransaction");
    // Five boosts are raised and four reported: Debug leaves no transaction, and VIP is reported
    // like Free.
    ASSERT_EQ(boosts.size(), 4u);
    // The flag tells whether productsSpent is present. A consolation boost has the type Free but
    // still carries productsSpent, with the error VideoFailed.
    const std::vector<std::tuple<std::string, bool, std::string>> expected{
        {"Free", false, ""}, {"IncentVideo", true, ""}, {"Free", true, "VideoFailed"}, {"Free", false, ""}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [type, spent, error] = expected[i];
        EXPECT_EQ(text(boosts[i].data, "transactionType"), type) << i;
        EXPECT_EQ(boosts[i].data.contains("productsSpent"), spent) << i;
        EXPECT_EQ(text(boosts[i].data, "transactionError"), error) << i;
        EXPECT_EQ(text(boosts[i].data, "uiLocation"), "ScreenProfitBoost");
    }
    // The raised 3600.7 is reported as 3600: the fraction is cut off, not rounded.
    const ValueMap received{
        {"items",
         Engine::ValueList{ValueMap{
             {"item", ValueMap{{"itemType", "ProfitBoost"}, {"itemName", "ProfitBoost"}, {"itemAmount", 3600}}}}}}};
    EXPECT_EQ(boosts[0].data.value_or("productsReceived"), Value(received));
}

TEST_F(GameMetrics, UpgradesBeforeSetupAreBatchedAndAScreenOrTheTenthSendsThem) {
    auto& first = build(BusinessSlotID::BusinessSlot00_00);
    // The first screen comes before setup: it must find the batch.
    ScreenBase::on_screen_show_event.raise(Engine::SceneObject::create("Screen")->add_component<ScreenBase>());
    // The 1, 2 and 3.25 come back as bSpent, lSpent and sSpent in the batch.
    BusinessSlot::on_business_upgraded_event.raise({&first, 1, 2, 3.25, true, 1});
    // This screen closes the batch with one upgrade in it, which is still held until setup().
    ScreenBase::on_screen_show_event.raise(Engine::SceneObject::create("Screen")->add_component<ScreenBase>());
    MetricsManagerBase::setup();
    auto batches = m_recorder->named("coreInteraction");
    // Two screens were shown but one batch is sent, since the first screen had no upgrades to
    // report.
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(text(batches[0].data, "actionName"), "BusinessUpgrade");
    // The time differs from run to run, so only its form is matched. The order of the keys and the
    // quotes around the spent amounts are fixed by the pattern.
    const auto interactions = text(batches[0].data, "interactions");
    EXPECT_THAT(interactions, testing::MatchesRegex(R"(\[\{"ts":[0-9.e+]+,"slotID":"BusinessSlot00_00","level":1,)"
                                                    R"("bSpent":"1","lSpent":"2","sSpent":"3.25","mult":"[A-Za-z]+",)"
                                                    R"("eff":0\}\])"));

    // No screen is shown in this loop, so the count alone sends the batch: the tenth upgrade
    // completes it.
    for (int i = 0; i < 10; ++i) BusinessSlot::on_business_upgraded_event.raise({&first, 1, 0, 0, false, 1});
    batches = m_recorder->named("coreInteraction");
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(text(batches[1].data, "actionName"), "BusinessUpgrade");
}

TEST_F(GameMetrics, CratesReportWhereTheyWereOpened) {
    MetricsManagerBase::setup();
    // What the crate held is claimed first; the crate's own transaction comes last.
    const auto open = [&](std::string_view source, const Engine::Args& args) {
        m_recorder->m_seen.clear();
        std::make_shared<RewardCrate>(&crate("CrateFixed"))->claim_reward(source, args);
        const auto opened = m_recorder->named("localTransaction");
        // With no transaction, back() would be undefined; the empty map makes the name checks
        // below fail instead.
        return opened.empty() ? ValueMap{} : opened.back().data;
    };
    const auto prestige = open("Prestige", {7});
    EXPECT_EQ(text(prestige, "transactionType"), "TRADE");
    EXPECT_EQ(text(prestige, "transactionName"), "CrateOpened");
    EXPECT_EQ(text(prestige, "uiLocation"), "levelUpReward");
    EXPECT_EQ(text(prestige, "uiSource"), "7");
    const ValueMap spent{
        {"items", Engine::ValueList{ValueMap{
                      {"item", ValueMap{{"itemType", "Crate"}, {"itemName", "CrateFixed"}, {"itemAmount", 1}}}}}}};
    EXPECT_EQ(prestige.value_or("productsSpent"), Value(spent));
    EXPECT_TRUE(prestige.contains("productsReceived"));

    // A quest crate claimed without its quest has no place to report, and must not fail.
    for (const auto source : {"Quest", "Elsewhere"}) {
        const auto opened = open(source, {});
        // This check must stay beside the next two, which an empty map would pass.
        EXPECT_EQ(text(opened, "transactionName"), "CrateOpened") << source;
        EXPECT_FALSE(opened.contains("uiLocation")) << source;
        EXPECT_FALSE(opened.contains("uiSource")) << source;
    }
}

TEST_F(GameMetrics, PitchesAreMissionsAndTheirPrizesItemActions) {
    MetricsManagerBase::setup();
    const auto pitch = [](BiddingPitchState state) {
        // Only the state is given, so the reports below have to work with null in the pitch's
        // other parts.
        return std::make_shared<BiddingPitch>(nullptr, BiddingPitchVorskList{}, nullptr, nullptr, state);
    };
    BiddingPitch::on_pitch_started_event.raise(pitch(BiddingPitchState::Playing));
    const auto started = m_recorder->named("missionStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(text(started[0].data, "missionType"), "BiddingMinigame");
    EXPECT_EQ(text(started[0].data, "missionID"), "0");

    for (const auto& [state, progress, item] :
         {std::tuple{BiddingPitchState::PlayerWon, 1.0, "MinigameReward"},
          std::tuple{BiddingPitchState::PlayerLost, 0.0, "MinigameConsolationPrize"}}) {
        // Without this the second round would also count the first round's missionCompleted and
        // fail the check for one.
        m_recorder->m_seen.clear();
        const auto prize = std::make_shared<RewardCrate>(&crate("CrateFixed"));
        BiddingMinigameManager::on_pitch_reward_claimed_event.raise(pitch(state), 2, prize);
        const auto completed = m_recorder->named("missionCompleted");
        ASSERT_EQ(completed.size(), 1u) << item;
        // The fallback of -1 matches neither expected progress, so a missing or non-numeric value
        // fails.
        EXPECT_DOUBLE_EQ(completed[0].data.value_or("missionProgress").as_number().value_or(-1), progress) << item;
        EXPECT_TRUE(completed[0].data.contains("reward")) << item;
        const auto actions = m_recorder->named("itemActioned");
        ASSERT_FALSE(actions.empty()) << item;
        EXPECT_EQ(text(actions.back().data, "itemName"), item);
        EXPECT_EQ(text(actions.back().data, "itemType"), "Crate");
        EXPECT_EQ(text(actions.back().data, "itemID"), "2");
    }
}

}  // namespace
}  // namespace Trel
