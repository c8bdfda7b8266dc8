/*
 * Checks that the location and the attribution are fetched together and announced by a single
 * event once both calls are answered, whether they succeed or fail. initialize() only starts the
 * calls; settle_network() brings the answers in.
 */
#include "framework/services/packets/query_network_services.h"

#include <gmock/gmock.h>

#include "framework/foundation/diagnostics/status_report.h"
#include "support/logged_in_fixture.h"
#include "support/time_server.h"

namespace Ostrik {
namespace {

class QueryNetworkServicesTest : public Testing::LoggedInFixture {
protected:
    QueryNetworkServicesTest() : LoggedInFixture({.country_code = "DE"}) {}
};

TEST_F(QueryNetworkServicesTest, KeepsBothAnswersAndSaysSoOnce) {
    sign_in("account-a");
    int loaded = 0;
    QueryNetworkServices::OnServicesLoaded.subscribe([&] { ++loaded; });
    QueryNetworkServices::initialize();
    // Still 0 straight after initialize(): a subscriber must not expect the records to be filled
    // when that call returns.
    EXPECT_EQ(loaded, 0);
    Testing::settle_network();

    // Two answers, one event: it waits for the later of them.
    EXPECT_EQ(loaded, 1);
    // "DE" is the country code the fixture gave its server, so the value has come all the way
    // through the call.
    EXPECT_EQ(QueryNetworkServices::Location.CountryCode, "DE");
    EXPECT_TRUE(QueryNetworkServices::Attribution.IsOrganic);
    StatusReport::send_system_status_request();
    EXPECT_THAT(StatusReport::SystemStatus().value_or("GameData").value_or("Network Services"),
                testing::HasSubstr("\t\tIsOrganic: True\n\t\tProvider: organic\n"));
}

// Without a session both calls fail; they still count as answered, with empty records.
TEST_F(QueryNetworkServicesTest, FailedCallsStillCountAsAnswered) {
    int loaded = 0;
    QueryNetworkServices::OnServicesLoaded.subscribe([&] { ++loaded; });
    QueryNetworkServices::initialize();
    Testing::settle_network();
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(QueryNetworkServices::Location.CountryCode);
    EXPECT_FALSE(QueryNetworkServices::Attribution.Provider);
}

}  // namespace
}  // namespace Ostrik
