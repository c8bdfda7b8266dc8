/*
 * Exercises the offerwall part of the ad core together with the metrics it reports. User packets
 * are parsed into pending rewards, which stay pending until a consume result names them as handled
 * or bad; handled ones are announced, tracked and written to a saved history. Other tests drive
 * the request side, where a failed load falls back along the entries of its placement, and the
 * fields and sequence numbers of metrics. OfferwallUnderTest supplies the hooks the core needs
 * from its surroundings, and RecordingAdapter catches what reaches analytics.
 */
#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/assets/resources.h"
#include "engine/core/data/json.h"
#include "engine/device/preferences.h"
#include "framework/ads/engine/ad_system_core_offerwall.h"
#include "framework/ads/engine/ad_system_metrics.h"
#include "framework/ads/engine/ad_system_profile.h"
#include "framework/analytics/metrics.h"
#include "framework/analytics/metrics_adapter_base.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/session/session_manager.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using namespace Engine;
using testing::ElementsAre;
using Packet = UserPacketManager::Packet;
using Type = AdMediation::ServiceType;

/// Keeps every event that reaches analytics.
class RecordingAdapter : public MetricsAdapterBase {
public:
    void subscribe_on_init_finished(InitFinishedListener listener) override { m_finished.subscribe(listener); }
    void unsubscribe_on_init_finished(const InitFinishedListener& listener) override {
        m_finished.unsubscribe(listener);
    }
    std::string AdapterName() const override { return "Recording"; }
    bool IsInitialized() const override { return true; }
    void init(const std::string&, bool, bool) override { m_finished.raise("Recording"); }
    void track_event(MetricEventData& event) override {
        // The options event is left out so that tests can count and index m_seen by the events
        // they cause themselves.
        if (event.EventName() != "options") m_seen.push_back(event.EventData());
    }
    bool can_send_event() const override { return true; }

    Event<std::string> m_finished;
    std::vector<ValueMap> m_seen;
};

/// An offer network that notes what it was asked.
class FakeWall : public IOfferwall {
public:
    void start() override { calls.push_back("start"); }
    void show(const std::string& alias, const std::string& id) override { calls.push_back("show " + alias + " " + id); }
    void cache(const std::string& alias, const std::string& id) override {
        calls.push_back("cache " + alias + " " + id);
    }
    bool has_cached(const std::string&) override { return false; }
    void on_pause() override { calls.push_back("pause"); }
    void on_unpause() override {}
    void on_quit() override {}

    std::vector<std::string> calls;
};

// Being Tracked, the object serves as its own listener owner, and the tests pass its address when
// subscribing. They steer it through public fields: adapters decides whether a start is possible
// and profile whether a mediation can be found, while banner_held mirrors the last hold or
// release.
class OfferwallUnderTest : public AdSystemCoreOfferwall, public Tracked {
public:
    Tracked& listener_owner() override { return *this; }
    std::vector<IOfferwall*> registered_offerwall_adapters() override { return {&wall}; }
    bool has_registered_adapters() const override { return adapters; }
    IOfferwall* get_offerwall_adapter(const std::string& identity) override {
        return identity == "Wall" ? &wall : nullptr;
    }
    ValueMap read_event_details(const std::string& json) const override {
        const auto map = Json::parse_map(json);
        return map ? *map : ValueMap();
    }
    bool has_current_profile() const override { return profile != nullptr; }
    std::shared_ptr<AdMediation> get_current_mediation(AdMediation::ServiceType type,
                                                       const std::string& alias) override {
        // A missing profile and a missing mediation both give null here; has_current_profile is
        // what tells NoProfile from NoMediation.
        return profile ? profile->get_mediation(alias, type) : nullptr;
    }
    bool debug_fail_offerwall() const override { return false; }
    void raise_offerwall_auto_fail(const std::string&) override {}
    void hold_banner_for_offerwall() override { banner_held = true; }
    void release_banner_after_offerwall() override { banner_held = false; }

    bool adapters = false;
    bool banner_held = false;
    FakeWall wall;
    std::shared_ptr<AdSystemProfile> profile;
};

// A missing key reads as an empty string, so a failed lookup shows up as a mismatch and not a
// crash. Use contains where a field must be absent, as an empty value looks the same.
std::string text(const ValueMap& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? "" : found->second.to_string();
}

class OfferwallRewardsTest : public testing::Test {
protected:
    OfferwallRewardsTest() {
        App::register_types();
        UserIDs::initialize();
        SessionManager::initialize();
        auto metrics_config = std::make_shared<MetricsAdapterConfig>();
        metrics_config->set_metrics_adapters({Ref<MetricsAdapterBase>(m_metrics)});
        Resources::add(DataAsset::KIND, MetricsAdapterConfig::ASSET_FILE_NAME, metrics_config);
        Metrics::initialize("", false, false);
        auto config = std::make_shared<AdSystemConfig>();
        config->set_offerwall_transaction_types({{"Premium", OfferwallTransactionType::Premium}});
        Resources::add(DataAsset::KIND, AdSystemConfig::ASSET_FILE_NAME, config);
        AdSystemMetrics::initialize();
        // Each announcement is noted with the number of rewards pending at the time, so the size
        // of m_pending_seen counts the announcements.
        AdSystemCoreOfferwall::on_offerwall_rewards_pending_event.subscribe(
            &m_wall, [this](std::vector<OfferwallRewardInfo>& pending) { m_pending_seen.push_back(pending.size()); });
    }

    static Packet packet(std::string id, std::string data, std::string type = "Offerwall") {
        return {std::move(id), std::move(type), "Tapjoy", std::move(data)};
    }

    Testing::Sandbox m_sandbox;
    std::shared_ptr<RecordingAdapter> m_metrics = std::make_shared<RecordingAdapter>();
    OfferwallUnderTest m_wall;
    std::vector<std::size_t> m_pending_seen;
};

TEST_F(OfferwallRewardsTest, PacketsBecomePendingRewardsOnce) {
    // Only the Offerwall packet is claimed; the one of type Other is not reported as handled. The
    // data splits at the comma into the type Premium and, after A:, the amount 250.
    const auto handled = m_wall.on_packet_received_listener({packet("p1", "Premium,A:250"), packet("x", "1", "Other")});
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].PacketID, "p1");
    ASSERT_EQ(m_wall.PendingOfferwallRewards().size(), 1u);
    const auto& reward = m_wall.PendingOfferwallRewards()[0];
    EXPECT_EQ(reward.m_provider_name, "Tapjoy");
    EXPECT_EQ(reward.m_reward_type, "Premium");
    EXPECT_EQ(reward.m_reward_amount, 250);

    // The same packet id again adds nothing, but the reward still pending is announced a second
    // time, which gives the entries 1 and 1. Deliveries with no offerwall packet, or no packet at
    // all, are silent.
    m_wall.on_packet_received_listener({packet("p1", "Premium,A:250")});
    EXPECT_EQ(m_wall.PendingOfferwallRewards().size(), 1u);
    EXPECT_THAT(m_pending_seen, ElementsAre(1u, 1u));

    EXPECT_TRUE(m_wall.on_packet_received_listener({packet("y", "1", "CustomerService")}).empty());
    EXPECT_TRUE(m_wall.on_packet_received_listener({}).empty());
    EXPECT_EQ(m_pending_seen.size(), 2u);
}

TEST_F(OfferwallRewardsTest, MalformedPacketsAreHandledButNotPending) {
    struct Case {
        const char* data;
        const char* error;
    };
    // Data needs two parts around one comma and a whole number after A:. The value 99999999999 is
    // too large for a 32-bit int, which ends at 2147483647, and fails like x9. For an amount of 0
    // or an empty type no error text is checked, but the reward is kept out of pending all the
    // same.
    for (const Case& c :
         {Case{"Premium", "unable to parse reward information"},
          Case{"Premium,A:1,2", "unable to parse reward information"},
          Case{"Premium,A:", "unable to parse reward amount"}, Case{"Premium,5", "unable to parse reward amount"},
          Case{"Premium,A:x9", "unable to parse reward amount"},
          Case{"Premium,A:99999999999", "unable to parse reward amount"}, Case{"Premium,A:0", nullptr},
          Case{",A:40", nullptr}}) {
        Testing::LogCapture log;
        const auto handled = m_wall.on_packet_received_listener({packet("bad", c.data)});
        EXPECT_EQ(handled.size(), 1u) << c.data;
        EXPECT_TRUE(m_wall.PendingOfferwallRewards().empty()) << c.data;
        if (c.error) {
            ASSERT_FALSE(log.Errors().empty()) << c.data;
            EXPECT_NE(log.Errors()[0].find(c.error), std::string::npos) << c.data;
        }
    }
    // Parsing alone trims blanks and accepts a negative number; whether an amount may become
    // pending is not decided at this step.
    EXPECT_EQ(m_wall.parse_offerwall_reward_info(packet("p", "Primary,A: 7 ")).m_reward_amount, 7);
    EXPECT_EQ(m_wall.parse_offerwall_reward_info(packet("p", "Primary,A:-3")).m_reward_amount, -3);
}

TEST_F(OfferwallRewardsTest, ConsumeResultPaysHandledAndDropsBad) {
    m_wall.on_packet_received_listener(
        {packet("a", "Premium,A:40"), packet("b", "Primary,A:5"), packet("c", "Premium,A:1")});
    std::vector<std::string> consumed, rejected;
    AdSystemCoreOfferwall::on_offerwall_rewards_consumed_event.subscribe(
        &m_wall, [&](const std::vector<OfferwallRewardInfo>& paid, const std::vector<OfferwallRewardInfo>& bad) {
            for (const auto& reward : paid) consumed.push_back(reward.m_reward_id);
            for (const auto& reward : bad) rejected.push_back(reward.m_reward_id);
        });
    m_metrics->m_seen.clear();

    UserPacketManager::HandlePacketResult result;
    // Three outcomes for three packets: a is paid, b is dropped as bad, and c failed and has to
    // stay pending.
    result.HandledIDs = std::vector<std::string>{"a"};
    result.BadIDs = std::vector<std::string>{"b"};
    result.FailedIDs = std::vector<std::string>{"c"};
    Testing::LogCapture log;
    m_wall.on_consume_finished_listener(result, UserPacketManager::ErrorCode{});

    EXPECT_THAT(consumed, ElementsAre("a"));
    EXPECT_THAT(rejected, ElementsAre("b"));
    ASSERT_EQ(m_wall.PendingOfferwallRewards().size(), 1u);
    EXPECT_EQ(m_wall.PendingOfferwallRewards()[0].m_reward_id, "c");

    // There are two events and not three, since c has no final outcome yet. Rejected rewards are
    // tracked before paid ones, which is why b comes first.
    ASSERT_EQ(m_metrics->m_seen.size(), 2u);
    EXPECT_EQ(text(m_metrics->m_seen[0], "transactionStatus"), "Failed");
    EXPECT_EQ(text(m_metrics->m_seen[0], "transactionType"), "OWInvalid");
    EXPECT_EQ(text(m_metrics->m_seen[1], "transactionStatus"), "Succeeded");
    EXPECT_EQ(text(m_metrics->m_seen[1], "transactionType"), "OWPremium");
    EXPECT_NE(text(m_metrics->m_seen[1], "productsReceived").find("40"), std::string::npos);
    EXPECT_FALSE(log.Errors().empty());

    ASSERT_EQ(m_wall.OfferwallRewardedHistory().Count(), 1);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the entry open. A history of one entry is saved without a separator,
    // which makes the stored string equal to it.
    EXPECT_EQ(m_wall.OfferwallRewardedHistory()[0].rfind("+40 - Tapjoy - ", 0), 0u);
    EXPECT_EQ(Preferences::get_string(AdSystemCoreOfferwall::ENTRY_OFFERWALL_REWARDED_HISTORY_SAVE_KEY),
              m_wall.OfferwallRewardedHistory()[0]);

    // A refused request lists nothing: everything stays pending and the event still comes.
    m_wall.on_consume_finished_listener({}, UserPacketManager::ErrorCode{});
    EXPECT_EQ(m_wall.PendingOfferwallRewards().size(), 1u);
    EXPECT_THAT(consumed, ElementsAre("a"));
}

TEST_F(OfferwallRewardsTest, HistoryKeepsTheNewestFiftyAndReportsThem) {
    std::string saved = "|";
    // Builds |old0|old1| and so on up to old49|. The bars at both ends must not turn into empty
    // entries, or history[0] below would not be old1.
    for (int index = 0; index < 50; ++index) saved += "old" + std::to_string(index) + "|";
    // The wall already exists at this point, so the saved text is picked up only because the
    // history is read after construction.
    Preferences::set_string(AdSystemCoreOfferwall::ENTRY_OFFERWALL_REWARDED_HISTORY_SAVE_KEY, saved);
    Preferences::set_string(AdSystemCoreOfferwall::ENTRY_OFFERWALL_DISPLAY_HISTORY_SAVE_KEY, "shown");
    m_wall.on_packet_received_listener({packet("a", "Premium,A:40")});
    UserPacketManager::HandlePacketResult result;
    result.HandledIDs = std::vector<std::string>{"a"};
    m_wall.on_consume_finished_listener(result, UserPacketManager::ErrorCode{});

    auto& history = m_wall.OfferwallRewardedHistory();
    // Fifty saved entries plus the new one make 51, so old0 is dropped. Fifty entries joined by
    // bars need 49 of them.
    EXPECT_EQ(history.Count(), 50);
    EXPECT_EQ(history[0], "old1");
    const std::string stored =
        Preferences::get_string(AdSystemCoreOfferwall::ENTRY_OFFERWALL_REWARDED_HISTORY_SAVE_KEY);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '|'), 49);

    const auto answer = m_wall.on_request_status_listener();
    EXPECT_EQ(answer.reporting_subsystem_name, "AdSystem.Offerwall");
    EXPECT_EQ(answer.status_report.rfind("\tOfferwall Display History:\n\t\tshown\n\tOfferwall Reward History:\n"
                                         "\t\told1\n",
                                         0),
              0u);
}

TEST_F(OfferwallRewardsTest, StartWaitsForAnAdapterAndRunsOnce) {
    // Without an adapter the call leaves HasStarted false, so a later one can still succeed. After
    // that a repeat is ignored, and the adapter sees one start.
    m_wall.start_offerwall();
    EXPECT_FALSE(m_wall.HasStarted());
    m_wall.adapters = true;
    m_wall.start_offerwall();
    m_wall.start_offerwall();
    EXPECT_TRUE(m_wall.HasStarted());
    EXPECT_THAT(m_wall.wall.calls, ElementsAre("start"));
}

TEST_F(OfferwallRewardsTest, ShowFallsToTheNextProviderThenFails) {
    std::vector<std::string> failed;
    AdSystemCoreOfferwall::on_offerwall_failed_event.subscribe(
        &m_wall,
        [&](const std::string& provider, const std::string& alias) { failed.push_back(provider + " " + alias); });
    EXPECT_FALSE(m_wall.load_offerwall("Tapjoy", true, nullptr));
    EXPECT_THAT(failed, ElementsAre("NoProfile Tapjoy"));

    // Both entries belong to the same provider and differ only in the placement id, so the
    // fallback moves along entries and not provider names: w1 fails, then w2 is shown.
    m_wall.profile = AdSystemProfileParserJSON::parse(
        "P", R"({"Offerwall": {"Tapjoy": [{"Provider": "Wall", "ProviderPlacementID": "w1"},
                                          {"Provider": "Wall", "ProviderPlacementID": "w2"}]}})");
    EXPECT_FALSE(m_wall.load_offerwall("Other", true, nullptr));
    ASSERT_TRUE(m_wall.load_offerwall("Tapjoy", true, nullptr));
    EXPECT_TRUE(m_wall.is_offerwall_active());
    EXPECT_TRUE(m_wall.banner_held);

    // A failure of another network changes nothing.
    m_wall.offerwall_failed_to_load_listener(R"({"QV_PROVIDER_NAME":"Else","QV_PLACEMENT_ALIAS":"Tapjoy"})");
    const std::string own = R"({"QV_PROVIDER_NAME":"Wall","QV_PLACEMENT_ALIAS":"Tapjoy"})";
    m_wall.offerwall_failed_to_load_listener(own);
    EXPECT_THAT(m_wall.wall.calls, ElementsAre("show Tapjoy w1", "show Tapjoy w2"));
    // The second failure finds no entry after w2. The request ends, the banner is released, and
    // only now is the failure announced, with the provider's name in place of a reason.
    m_wall.offerwall_failed_to_load_listener(own);
    EXPECT_FALSE(m_wall.is_offerwall_active());
    EXPECT_FALSE(m_wall.banner_held);
    EXPECT_THAT(failed, ElementsAre("NoProfile Tapjoy", "NoMediation Other", "Wall Tapjoy"));
}

TEST_F(OfferwallRewardsTest, MetricsCarryTheLatestRequestDataAndSequence) {
    Preferences::set_int(std::string(AdSystemMetrics::AD_SEQUENCE_SAVE_KEY_PREFIX) + "IncentVideo", 7);
    // Initializing again picks up the saved number 7, and storing the data for a new request
    // raises it to 8.
    AdSystemMetrics::initialize();
    const ValueMap data{{"uiSource", "Shop"}, {"other", 1}};
    AdSystemMetrics::store_additional_metric_data(Type::IncentVideo, &data);
    EXPECT_EQ(AdSystemMetrics::get_sequence_number(Type::IncentVideo), 8);
    m_metrics->m_seen.clear();

    const ValueMap details{{"QV_PROVIDER_NAME", "AppLovinMax"},
                           {"QV_PLACEMENT_ALIAS", "Video"},
                           {"ERROR_CODE_QV", "ERROR_QV_SDK_REPORTED_ERROR"},
                           {"SDK_ERROR_MESSAGE", "no fill"}};
    // A time of 0 is sent as 0, while -1 in the next call leaves adRequestTimeMs out.
    AdSystemMetrics::track_ad_request(Type::IncentVideo, "Failed", details, 0);
    AdSystemMetrics::track_ad_close(Type::Banner, "Completed", {{"QV_PROVIDER_NAME", "B"}}, true, -1);
    // An empty status sends nothing, which is why three events are expected from four calls.
    AdSystemMetrics::track_ad_request(Type::IncentVideo, "", details, 0);
    // The caller's own adSequence of 99 is overwritten in its map: Offerwall counts separately
    // from IncentVideo and gets 1, which is also saved.
    ValueMap caller{{"adSequence", 99}};
    AdSystemMetrics::track_early_failure(Type::Offerwall, "ERROR_QV_NO_PROFILE", "Tapjoy", "ERROR_QV_NO_PROFILE",
                                         &caller);

    ASSERT_EQ(m_metrics->m_seen.size(), 3u);
    const auto& request = m_metrics->m_seen[0];
    EXPECT_EQ(text(request, "adError"), "ERROR_QV_SDK_REPORTED_ERROR | no fill");
    EXPECT_EQ(text(request, "uiSource"), "Shop");
    EXPECT_EQ(text(request, "adRequestTimeMs"), "0");
    // uiSource has a field of its own, so only the remaining data and the sequence number are
    // packed here. Banner had no data stored, so the close event lacks this field altogether.
    EXPECT_EQ(text(request, "additionalData"), R"({"other":1,"adSequence":8})");
    const auto& close = m_metrics->m_seen[1];
    EXPECT_FALSE(close.contains("adRequestTimeMs"));
    EXPECT_FALSE(close.contains("additionalData"));
    EXPECT_EQ(text(close, "adClicked"), "True");
    EXPECT_EQ(caller.at("adSequence"), Value(1));
    EXPECT_EQ(Preferences::get_int(std::string(AdSystemMetrics::AD_SEQUENCE_SAVE_KEY_PREFIX) + "Offerwall"), 1);
}

}  // namespace
}  // namespace Ostrik
