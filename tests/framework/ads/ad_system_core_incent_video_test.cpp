/*
 * Drives the rewarded video flow of an ad core built on fakes, from a load request to its reward,
 * dismissal or failure. Tests start a request with load_incent_video, then play the ad network by
 * calling the core's listeners with payloads. Results are read from the calls the fakes noted, the
 * events the fixture collected and the metric strings the core recorded. Several tests also follow
 * the display attempt record in Preferences, which a load writes and which outlives the process
 * unless an outcome clears it.
 */
#include <gmock/gmock.h>

#include "engine/device/preferences.h"
#include "support/ad_flows_fixture.h"
#include "support/frames.h"
#include "support/sandbox.h"

namespace Testing {
namespace {

using Ostrik::AdSystemCoreFlows;
using Ostrik::RewardInfo;
using ServiceType = AdMediation::ServiceType;
using ::testing::ElementsAre;

// Shop has two providers, and the tests expect Alpha to be tried before Beta. The core holds plain
// pointers to the fakes, so a test can change or read them while a request runs.
class IncentVideoFlow : public ::testing::Test {
protected:
    IncentVideoFlow() {
        core.videos["Alpha"] = &alpha;
        core.videos["Beta"] = &beta;
        core.add_placement(ServiceType::IncentVideo, "Shop", {{"Alpha", 1}, {"Beta", 0}});
        // Each failure is kept as one string of provider and alias, for example Beta Shop. For
        // early failures the first word is a reason such as NoProfile instead.
        AdSystemCoreFlows::on_incent_video_failed_event.subscribe(
            [this](std::string provider, std::string alias) { failures.push_back(provider + " " + alias); });
        AdSystemCoreFlows::on_incent_video_reward_granted_event.subscribe(
            [this](RewardInfo& info) { granted.push_back(info); });
        AdSystemCoreFlows::on_incent_video_reward_failed_event.subscribe(
            [this](RewardInfo& info) { refused.push_back(info); });
    }

    Sandbox sandbox;
    TestAdCore core;
    FakeFullScreen<Ostrik::IIncentVideo> alpha, beta;
    std::vector<std::string> failures;
    std::vector<RewardInfo> granted, refused;
};

TEST_F(IncentVideoFlow, RewardRecordsFromTheirPayloads) {
    struct Case {
        const char* json;
        int amount;
        const char* error;
        const char* placement_id;
    };
    // The amount has to arrive as a string: "25" gives 25, while the JSON number 25 gives 0 and an
    // error that quotes an empty value. A payload with no amount, or text that is not JSON, also
    // gives 0 but no error. REWARD_FAILED_MESSAGE counts by its presence, so an empty one still
    // yields the default message.
    const Case cases[] = {
        {R"({"REWARD_AMOUNT":"25","QV_PLACEMENT_ALIAS":"Shop"})", 25, "", "unknown"},
        {R"({"REWARD_AMOUNT":25})", 0, "Reward string failed to parse into an integer. String: ", "unknown"},
        {R"({"REWARD_AMOUNT":"lots"})", 0, "Reward string failed to parse into an integer. String: lots", "unknown"},
        {R"({"QV_PLACEMENT_ID":"p9"})", 0, "", "p9"},
        {R"({"REWARD_FAILED_MESSAGE":""})", 0, "Unknown reward error; failure message was not provided", "unknown"},
        {R"({"REWARD_FAILED_MESSAGE":"closed early"})", 0, "closed early", "unknown"},
        {"not json", 0, "", "unknown"},
    };
    for (const Case& c : cases) {
        const RewardInfo info = core.parse_incent_video_reward_info(c.json);
        EXPECT_EQ(info.m_reward_amount, c.amount) << c.json;
        EXPECT_EQ(info.m_error_message, c.error) << c.json;
        EXPECT_EQ(info.m_placement_id, c.placement_id) << c.json;
    }
    // The placement id falls back to the current provider's once a load has picked one. Before
    // that it is unknown, even when the payload names the alias Shop.
    core.load_incent_video("Shop", true, nullptr);
    EXPECT_EQ(core.parse_incent_video_reward_info("{}").m_placement_id, "Alpha-unit");
}

TEST_F(IncentVideoFlow, GrantedRewardPaysOnceAndABadAmountFails) {
    core.incent_video_reward_granted_listener(payload("Alpha", "Shop", {{"REWARD_AMOUNT", "25"}}));
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].m_reward_amount, 25);
    EXPECT_EQ(granted[0].m_placement_alias, "Shop");
    EXPECT_THAT(core.metrics, ElementsAre("transaction Succeeded 25"));

    // A granted callback whose amount is the number 25.0 and not a string ends up in refused, as
    // does the explicit failure after it. That makes two refusals while granted stays at one.
    core.incent_video_reward_granted_listener(payload("Alpha", "Shop", {{"REWARD_AMOUNT", 25.0}}));
    core.incent_video_reward_failed_listener(payload("Alpha", "Shop"));
    EXPECT_EQ(granted.size(), 1u);
    EXPECT_EQ(refused.size(), 2u);
}

TEST_F(IncentVideoFlow, FailedLoadFallsToTheNextProviderThenEndsTheRequest) {
    ASSERT_TRUE(core.load_incent_video("Shop", true, nullptr));
    EXPECT_THAT(alpha.calls, ElementsAre("show Shop Alpha-unit"));
    EXPECT_TRUE(core.IsIncentVideoActive());
    EXPECT_FALSE(core.m_banner_shown_internal);
    EXPECT_TRUE(Engine::Preferences::has_key(AdSystemCoreFlows::VIDEO_DISPLAY_ATTEMPT_SEQUENCE_NUMBER_SAVE_KEY));

    // A stray failure does not move the request on, yet it is still recorded as a metric, so
    // request Failed Gamma heads the list checked at the end.
    core.incent_video_failed_to_load_listener(payload("Gamma", "Shop"));  // not the current provider
    EXPECT_TRUE(beta.calls.empty());
    EXPECT_TRUE(core.IsIncentVideoActive());

    // Alpha's failure hands the request to Beta without telling the game. The failed event is held
    // back until no provider is left, and then names the last one tried.
    core.incent_video_failed_to_load_listener(payload("Alpha", "Shop"));
    EXPECT_THAT(beta.calls, ElementsAre("show Shop Beta-unit"));
    EXPECT_TRUE(failures.empty());

    core.incent_video_failed_to_load_listener(payload("Beta", "Shop"));
    EXPECT_THAT(failures, ElementsAre("Beta Shop"));
    EXPECT_FALSE(core.IsIncentVideoActive());
    EXPECT_TRUE(core.m_banner_shown_internal);
    EXPECT_FALSE(Engine::Preferences::has_key(AdSystemCoreFlows::VIDEO_DISPLAY_ATTEMPT_SEQUENCE_NUMBER_SAVE_KEY));
    EXPECT_THAT(core.metrics, ElementsAre("request Failed Gamma", "request Failed Alpha", "request Failed Beta"));
}

TEST_F(IncentVideoFlow, EarlyFailuresNameTheirReason) {
    core.placements[{ServiceType::IncentVideo, "Empty"}] =
        std::make_shared<AdMediation>("Empty", ServiceType::IncentVideo);
    // Nobody has no entry in core.videos, so this placement has a provider to pick but no adapter
    // to call. Empty, by contrast, has a mediation without a provider.
    core.add_placement(ServiceType::IncentVideo, "Unserved", {{"Nobody", 0}});
    EXPECT_FALSE(core.load_incent_video("Missing", true, nullptr));
    EXPECT_FALSE(core.load_incent_video("Empty", true, nullptr));
    EXPECT_FALSE(core.load_incent_video("Unserved", true, nullptr));
    core.profile_loaded = false;
    EXPECT_FALSE(core.load_incent_video("Shop", true, nullptr));
    EXPECT_THAT(failures,
                ElementsAre("NoMediation Missing", "NoProvider Empty", "NoAdWrapper Unserved", "NoProfile Shop"));
    EXPECT_THAT(core.metrics, ElementsAre("early NoMediation Missing ERROR_QV_NO_MEDIATION",
                                          "early NoProvider Empty ERROR_QV_NO_PROVIDER",
                                          "early NoAdWrapper Unserved ERROR_QV_COULD_NOT_FIND_AD_WRAPPER",
                                          "early NoProfile Shop ERROR_QV_NO_PROFILE"));
    // The attempt that found a provider but no adapter stays on record for the next start.
    EXPECT_TRUE(Engine::Preferences::has_key(AdSystemCoreFlows::VIDEO_DISPLAY_ATTEMPT_SEQUENCE_NUMBER_SAVE_KEY));
    EXPECT_FALSE(core.IsIncentVideoActive());
}

TEST_F(IncentVideoFlow, CacheQueryMovesTheCursorThatAFallbackContinuesFrom) {
    ASSERT_TRUE(core.load_incent_video("Shop", false, nullptr));
    EXPECT_THAT(alpha.calls, ElementsAre("cache Shop Alpha-unit"));
    // With nothing cached the query asks both providers once each and leaves the cursor on the
    // last one. The failure of Alpha below therefore finds nobody after it and ends the request
    // without Beta being tried.
    EXPECT_FALSE(core.has_cached_incent_video("Shop"));
    EXPECT_EQ(alpha.cached_queries, 1);
    EXPECT_EQ(beta.cached_queries, 1);

    core.incent_video_failed_to_load_listener(payload("Alpha", "Shop"));
    EXPECT_TRUE(beta.calls.empty());
    EXPECT_THAT(failures, ElementsAre("Alpha Shop"));

    beta.cached = true;
    EXPECT_TRUE(core.has_cached_incent_video("Shop"));
}

TEST_F(IncentVideoFlow, DismissalEndsTheRequestAndAForcedFailureNeedsAListener) {
    std::vector<std::string> dismissed;
    AdSystemCoreFlows::on_incent_video_dismissed_event.subscribe(
        [&](std::string provider, std::string alias) { dismissed.push_back(provider + " " + alias); });
    core.load_incent_video("Shop", true, nullptr);
    core.incent_video_dismissed_listener(payload("Alpha", "Shop"));
    EXPECT_THAT(dismissed, ElementsAre("Alpha Shop"));
    EXPECT_FALSE(core.IsIncentVideoActive());
    EXPECT_THAT(core.metrics, ElementsAre("close Dismissed"));

    // A forced failure is accepted like a real load and returns true, but its event comes after a
    // delay, within 1.1 s here. The adapter is not reached: alpha.calls keeps the single entry
    // from the first load.
    core.fail_videos = true;
    EXPECT_TRUE(core.load_incent_video("Shop", true, nullptr));
    EXPECT_TRUE(failures.empty());
    run_seconds(1.1);
    EXPECT_THAT(failures, ElementsAre("AutoFail Shop"));
    EXPECT_EQ(alpha.calls.size(), 1u);
}

TEST_F(IncentVideoFlow, MissedDisplayIsReportedOnceAndForgotten) {
    Engine::ValueMap data;
    data["uiSource"] = "ProfitBoost";
    core.load_incent_video("Shop", true, std::make_shared<const Engine::ValueMap>(data));
    EXPECT_EQ(Engine::Preferences::get_string(AdSystemCoreFlows::VIDEO_DISPLAY_ATTEMPT_UI_SOURCE_SAVE_KEY),
              "ProfitBoost");
    core.report_missed_incent_video_display();
    EXPECT_FALSE(Engine::Preferences::has_key(AdSystemCoreFlows::VIDEO_DISPLAY_ATTEMPT_SEQUENCE_NUMBER_SAVE_KEY));
    EXPECT_FALSE(Engine::Preferences::has_key(AdSystemCoreFlows::VIDEO_DISPLAY_ATTEMPT_UI_SOURCE_SAVE_KEY));
}

TEST_F(IncentVideoFlow, OnlyAnAttemptCutShortByTheEndOfTheProcessIsOnRecordAtTheNextStart) {
    using Engine::Preferences;
    // Reloading first makes the answer come from what was saved, as a new process would see it.
    // Either key alone counts as a record.
    const auto on_record = [] {
        Preferences::reload();
        return Preferences::has_key(AdSystemCoreFlows::VIDEO_DISPLAY_ATTEMPT_SEQUENCE_NUMBER_SAVE_KEY) ||
               Preferences::has_key(AdSystemCoreFlows::VIDEO_DISPLAY_ATTEMPT_UI_SOURCE_SAVE_KEY);
    };
    // The child starts a video and ends before a listener is called, which leaves the attempt
    // open. This process has loaded nothing itself, so the record has to come from the saved
    // preferences.
    ASSERT_TRUE(run_in_child([this] {
        Engine::ValueMap data;
        data["uiSource"] = "ProfitBoost";
        core.load_incent_video("Shop", true, std::make_shared<const Engine::ValueMap>(data));
    }));
    EXPECT_EQ(Preferences::get_string(AdSystemCoreFlows::VIDEO_DISPLAY_ATTEMPT_UI_SOURCE_SAVE_KEY), "ProfitBoost");
    core.report_missed_incent_video_display();
    EXPECT_FALSE(on_record()) << "reported once";

    core.load_incent_video("Shop", true, nullptr);
    core.incent_video_dismissed_listener(payload("Alpha", "Shop"));
    EXPECT_FALSE(on_record()) << "dismissed";

    // Both providers have to fail before the record is checked, because Alpha's failure alone only
    // moves the attempt on to Beta.
    core.load_incent_video("Shop", true, nullptr);
    core.incent_video_failed_to_load_listener(payload("Alpha", "Shop"));
    core.incent_video_failed_to_load_listener(payload("Beta", "Shop"));
    EXPECT_FALSE(on_record()) << "failed for good";
}

}  // namespace
}  // namespace Testing
