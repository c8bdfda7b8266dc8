/*
 * Checks how QVVelmo decides whether a player must be asked for consent, and for which country,
 * with a local server running and with it stopped. initialize() answers through
 * on_gdpr_req_determined_event, which the fixture records in m_answers. The answer may come inside
 * that call or only once pending work is done, so the tests wait where it can be late.
 */
#include "game/analytics/qv_velmo.h"

#include <gmock/gmock.h>

#include "engine/device/preferences.h"
#include "engine/device/settings.h"
#include "framework/analytics/publisher/client_info.h"
#include "game/spine/saving/save_system.h"
#include "support/frames.h"
#include "support/stand_in_fixture.h"
#include "support/time_server.h"

namespace Trel {
namespace {

using namespace Engine;

class QVVelmoTest : public Testing::StandInFixture {
protected:
    explicit QVVelmoTest(std::string country = "DE")
        : StandInFixture(Standins::ServerOptions{.country_code = std::move(country)}) {
        start();
        Testing::start_network_state();
        SaveSystem::setup();
        sign_in("account-1");
        // Subscribed before a test calls initialize(), because an answer raised inside that call
        // would otherwise be missed.
        QVVelmo::on_gdpr_req_determined_event.subscribe(
            [this](bool needed, std::string country) { m_answers.emplace_back(needed, std::move(country)); });
    }

    Testing::TimeServer m_time_server;
    std::vector<std::pair<bool, std::string>> m_answers;
};

TEST_F(QVVelmoTest, TheServersCountryDecidesAndIsKeptUntilTheAnswer) {
    QVVelmo::initialize(5, true);
    Testing::finish_pending_work();
    ASSERT_EQ(m_answers.size(), 1u);
    EXPECT_EQ(m_answers[0], std::make_pair(true, std::string("DE")));
    EXPECT_EQ(SaveSystem::get_string(QVVelmo::SAVE_KEY_COUNTRY_CODE), "DE");
    EXPECT_TRUE(QVVelmo::NeedsConsent());
    EXPECT_EQ(Preferences::get_int(QVVelmo::SAVE_KEY_ATTRIBUTION_REPORTED), 1) << "an organic install";
    EXPECT_EQ(Preferences::get_string("VELMODATA_ATTRIBUTION"), "organic");

    QVVelmo::track_consent_result(false);
    EXPECT_FALSE(QVVelmo::NeedsConsent());
    EXPECT_FALSE(QVVelmo::HasConsented());
    // The country is the same, but the player has answered, so consent is no longer needed even
    // though the answer was a refusal.
    QVVelmo::initialize(5, true);
    ASSERT_EQ(m_answers.size(), 2u) << "raised inside initialize";
    EXPECT_EQ(m_answers[1], std::make_pair(false, std::string("DE")));
}

TEST_F(QVVelmoTest, WithTheServerGoneTheDeviceCountryServes) {
    Server().stop();
    QVVelmo::initialize(5, false);
    // Waits at most 8 seconds, one at a time, and stops at the first answer.
    for (int second = 0; second < 8 && m_answers.empty(); ++second) {
        Testing::run_seconds(1);
        Testing::finish_pending_work();
    }
    ASSERT_EQ(m_answers.size(), 1u);
    EXPECT_EQ(m_answers[0].second, Velmo::ClientInfo::country.value_or(""));
    EXPECT_NE(Preferences::get_int(QVVelmo::SAVE_KEY_ATTRIBUTION_REPORTED), 1);
}

}  // namespace
}  // namespace Trel
