#include "framework/config/remote_config_services.h"

#include <gmock/gmock.h>

#include "app/register_types.h"
#include "framework/analytics/analytics_plugins.h"
#include "framework/analytics/deltadna/deltadna_manager.h"
#include "framework/services/device/user_ids.h"
#include "support/frames.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

/// An analytics SDK that keeps what it was set to and answers its start with the outcome it is given.
class AnsweringDeltaDNA : public DeltaDNASdk {
public:
    void set_multiple_actions_for_event_trigger(bool value) override { m_multiple_actions = value; }
    void start_sdk(const DeltaDNASdkConfiguration&, const std::string&) override {
        // The answer is raised inside the start call itself, so a listener that subscribes after
        // the start would miss it.
        m_is_configured ? on_session_configured_event.raise(false) : on_session_configuration_failed_event.raise();
    }

    bool m_multiple_actions = false;
    bool m_is_configured = true;
};

class RemoteConfigServicesTest : public testing::Test {
protected:
    RemoteConfigServicesTest() {
        App::register_types();
        DeltaDNASdk::install(m_sdk);
        UserIDs::initialize();
        // The services object is a temporary that is gone after this statement, so the
        // subscriptions must not depend on it; the listeners refer to the fixture.
        RemoteConfigServices().listen_to_analytics(
            {.on_configured = [this](bool) { ++m_configured; },
             .on_configuration_failed = [this] { ++m_failed; },
             .on_game_parameters = [this](const Engine::ValueMap& parameters) { m_parameters = parameters; }});
    }

    Testing::Sandbox m_sandbox;
    std::shared_ptr<AnsweringDeltaDNA> m_sdk = std::make_shared<AnsweringDeltaDNA>();
    int m_configured = 0;
    int m_failed = 0;
    Engine::ValueMap m_parameters;
};

TEST_F(RemoteConfigServicesTest, TheAnalyticsStartIsHeardWhicheverWayItEnds) {
    EXPECT_TRUE(m_sdk->m_multiple_actions);
    for (const bool is_configured : {true, false}) {
        SCOPED_TRACE(is_configured);
        // The same manager is started twice in this test, so the counts of the first outcome must
        // be cleared before the second.
        m_configured = m_failed = 0;
        m_sdk->m_is_configured = is_configured;
        // The loading scene starts the manager only after the configuration has begun to listen.
        DeltaDNAManager::Instance().initialize();
        EXPECT_EQ(m_configured, is_configured ? 1 : 0);
        EXPECT_EQ(m_failed, is_configured ? 0 : 1);
    }
}

TEST_F(RemoteConfigServicesTest, GameParametersReachTheSplitTests) {
    DeltaDNAManager::Instance().on_game_parameters_received_event.raise(
        {{"abTest", Engine::Value(std::string("EconomySimplification"))}});
    // at() throws if the event did not arrive, so a lost subscription fails the test here.
    EXPECT_EQ(m_parameters.at("abTest"), Engine::Value(std::string("EconomySimplification")));
}

}  // namespace
}  // namespace Ostrik
