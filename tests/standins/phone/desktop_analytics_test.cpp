#include "standins/phone/desktop_analytics.h"

#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/core/files.h"
#include "engine/device/folders.h"
#include "engine/device/settings.h"
#include "engine/net/network.h"
#include "framework/analytics/deltadna/deltadna_manager.h"
#include "framework/services/device/user_ids.h"
#include "support/frames.h"
#include "support/sandbox.h"
#include "support/test_server.h"
#include "support/time_server.h"

namespace Standins {
namespace {

using namespace Engine;

/// The analytics stand-in's start, heard as the configuration's set-up hears it.
class DesktopAnalyticsTest : public testing::Test {
protected:
    // Subscribing here, before a test calls initialize(), means that an outcome raised inside that
    // call would be noted too.
    DesktopAnalyticsTest() {
        App::register_types();
        Settings::set("server.url", m_server.url());
        Testing::start_network_state();
        Ostrik::UserIDs::initialize();
        Ostrik::DeltaDNAManager::OnSessionConfiguredEvent().subscribe(
            [this](bool cached) { m_outcomes.push_back(cached ? "cached" : "configured"); });
        Ostrik::DeltaDNAManager::OnSessionConfigurationFailedEvent().subscribe(
            [this] { m_outcomes.push_back("failed"); });
    }

    Testing::Sandbox m_sandbox;
    Testing::TestServer m_server;
    Testing::TimeServer m_time_server;
    std::vector<std::string> m_outcomes;
};

TEST_F(DesktopAnalyticsTest, ReportsItsConfigurationOnTheNextFrameAndRecordsEvents) {
    Ostrik::DeltaDNAManager::Instance().initialize();
    // Still empty right after initialize(): the outcome must come with a later frame, not from
    // inside the call.
    EXPECT_TRUE(m_outcomes.empty());
    Testing::run_frames(2);
    EXPECT_THAT(m_outcomes, testing::ElementsAre("configured"));

    Ostrik::DeltaDNASdk::instance().record_event("spend", ValueMap{{"amount", 3}});
    const auto lines = Files::read_text((Folders::Data() / "standins" / "analytics.jsonl").string());
    ASSERT_TRUE(lines);
    // The substring pins the order of the keys and the absence of spaces, and leaves the rest of
    // the line free.
    EXPECT_THAT(*lines, testing::HasSubstr(R"("eventName":"spend","parameters":{"amount":3})"));
}

TEST_F(DesktopAnalyticsTest, OfflineItsConfigurationFails) {
    Network::set_is_on(false);
    // The switch-off is settled first, so that initialize() starts with the network already off.
    Testing::settle_network();
    Ostrik::DeltaDNAManager::Instance().initialize();
    Testing::run_frames(2);
    EXPECT_THAT(m_outcomes, testing::ElementsAre("failed"));
}

}  // namespace
}  // namespace Standins
