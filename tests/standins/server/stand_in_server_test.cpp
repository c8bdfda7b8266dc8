#include "standins/server/stand_in_server.h"

#include <fstream>

#include <gmock/gmock.h>
#include <httplib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/register_types.h"
#include "engine/core/data/json.h"
#include "engine/core/error.h"
#include "engine/core/temporary_folder.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "engine/device/settings.h"
#include "engine/net/network.h"
#include "engine/net/web_request.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/network/network_state_manager.h"
#include "framework/services/server/data_encryptor.h"
#include "framework/services/server/get_geo_location.h"
#include "framework/services/server/message_auth.h"
#include "framework/services/server/qv_server_call.h"
#include "standins/server/embedded_server.h"
#include "standins/server/server_router.h"
#include "support/frames.h"
#include "support/stand_in_fixture.h"
#include "support/time_server.h"

namespace Standins {
namespace {

using namespace Engine;

class OperatorServerTest : public Testing::StandInFixture {
protected:
    // The bound of 4096 bytes lies between the two bodies sent below: "hi" passes, 5000 letters do
    // not.
    OperatorServerTest() : StandInFixture(ServerOptions{.operator_actions = true, .max_request_bytes = 4096}) {
        Router().add_action("internal/add_packet",
                            [](const ActionRequest&) { return ActionReply::ok({{"given", 1}}); });
        Router().add_http("POST", "/plain", [](const HttpRequest& request) {
            // Looked up in lower case while the client sends X-Test, so this also shows that the
            // case of header names does not matter. The body "hi" and the header "!" give "hi!".
            return HttpReply{.body = request.body + request.header("x-test")};
        });
        start();
    }
};

TEST_F(OperatorServerTest, OperatorActionsPlainEndpointsAndSizeBounds) {
    sign_in("account-1");
    const Value given = call({{"action", "internal/add_packet"}}, true);
    EXPECT_EQ(given["data"]["given"], Value(1)) << Json::write(given);

    httplib::Client client("127.0.0.1", Server().Port());
    const auto plain = client.Post("/plain", {{"X-Test", "!"}}, "hi", "text/plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->body, "hi!");
    const auto large = client.Post("/plain", std::string(5000, 'a'), "text/plain");
    // A reply has to arrive: a server that merely dropped the connection on a large body would
    // fail here, before the status is read.
    ASSERT_TRUE(large);
    EXPECT_EQ(large->status, 413);
    EXPECT_EQ(client.Get("/nothing")->status, 404);
}

/// The mode bits of what lies at `path`, with its kind.
mode_t mode_of(const std::filesystem::path& path) {
    struct stat found = {};
    // lstat() does not follow a symbolic link, so a link would be reported as itself. Zero means
    // that nothing was found, since the mode of an existing entry always carries the bits of its
    // kind.
    return lstat(path.c_str(), &found) == 0 ? found.st_mode : 0;
}

/// Whether a client may connect to the socket at `path`.
bool connects(const std::filesystem::path& path) {
    const int link = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    // One byte less than the array is copied at most, so the zeroed last byte ends the path. A
    // longer path would be cut, so this helper suits short ones only.
    path.native().copy(address.sun_path, sizeof(address.sun_path) - 1);
    const bool connected = connect(link, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    // A caller reads the errno of a refused connect() after this returns, so a step added here
    // that sets errno would hide the reason.
    close(link);
    return connected;
}

// Holds the folder as a base class instead of a member. Bases are constructed in the order of the
// base list and before any member, so with this one first the folder exists when the path of the
// socket is built for StandInFixture, and it is destroyed after that fixture.
struct PrivateFolder {
    TemporaryFolder folder;
};

class SocketServerTest : protected PrivateFolder, public Testing::StandInFixture {
protected:
    SocketServerTest() : StandInFixture(ServerOptions{.socket_path = folder.Path() / "server.sock"}) {}
};

TEST_F(SocketServerTest, OnlyItsUserReachesItThroughTheSocket) {
    // With the process's mask cleared, the modes checked below cannot be owed to it: the server
    // has to narrow the socket to 0600 itself. The old mask returns right after start(), since it
    // holds for the whole process.
    const mode_t umask_before = umask(0);
    start();
    umask(umask_before);
    const auto socket = folder.Path() / "server.sock";
    EXPECT_TRUE(S_ISSOCK(mode_of(socket)));
    EXPECT_EQ(mode_of(socket) & 0777, 0600u);
    EXPECT_EQ(mode_of(folder.Path()) & 0777, 0700u);
    EXPECT_EQ(Server().Url(), StandInServer::SOCKET_URL);
    // A server on a socket has no TCP port, which Port() tells as -1.
    EXPECT_EQ(Server().Port(), -1);

    // The protocol is the same on the socket.
    sign_in("account-1");
    const Value result = call({{"action", "session/geo_location"}}, true, "/services");
    EXPECT_EQ(result["data"]["country_code"], Value("US")) << Json::write(result);

    if (geteuid() == 0) {
        // Another user, even with the socket's path.
        EXPECT_TRUE(Testing::run_in_child([&socket] {
            ASSERT_EQ(setuid(65534), 0);
            EXPECT_FALSE(connects(socket));
            EXPECT_EQ(errno, EACCES);
        }));
    }
    EXPECT_TRUE(connects(socket));
    Server().stop();
    // A mode of 0 is mode_of()'s answer for a path where nothing lies.
    EXPECT_EQ(mode_of(socket), 0u) << "the socket goes with the server";
}

TEST(SocketServer, TakesTheSocketOfAnEarlierRunAndAPathOfAnyLength) {
    const Testing::Sandbox sandbox;
    // The path field of a socket address holds about a hundred bytes, 108 on Linux, so a folder
    // name of 120 letters cannot fit in it, wherever the sandbox lies.
    const auto long_folder = Folders::Data() / std::string(120, 'f');
    std::filesystem::create_directories(long_folder);
    const auto served = [](const std::filesystem::path& path) {
        StandInServer server(ServerOptions{.socket_path = path, .time_port = -1});
        server.start();
        // The URL is the same for any socket, so the network has to be told anew which path it
        // stands for.
        Network::set_socket_of(server.Url(), server.SocketPath());
        const auto request = WebRequest::send({.url = server.Url() + "/prod/getconsenttranslations"});
        Testing::finish_pending_work();
        return request->Response().status;
    };

    // A socket that nobody serves, as a run that was killed leaves it.
    const auto left = Folders::Data() / "left.sock";
    const int link = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    left.native().copy(address.sun_path, sizeof(address.sun_path) - 1);
    // bind() creates the socket's file and close() does not remove it, so the file stays behind
    // with nobody listening.
    ASSERT_EQ(bind(link, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    close(link);
    EXPECT_EQ(served(left), 200);
    EXPECT_EQ(served(long_folder / "server.sock"), 200);

    // Anything else is left alone.
    const auto taken = Folders::Data() / "taken.sock";
    std::ofstream(taken) << "mine";
    StandInServer server(ServerOptions{.socket_path = taken, .time_port = -1});
    EXPECT_THROW(server.start(), Error);
    EXPECT_TRUE(std::filesystem::is_regular_file(taken));
}

TEST(EmbeddedServer, FollowsTheDevicesCountryAndClock) {
    const Testing::Sandbox sandbox;
    App::register_types();
    const DateTime noon(2027, 1, 5, 12, 0, 0, DateTimeKind::Utc);
    Clock::make_virtual();
    Clock::start_at(noon);
    DeviceProfile profile = Device::Profile();
    // The country is expected from the region part of this locale: "de-DE" gives "DE". It is set
    // before the server starts.
    profile.locale = "de-DE";
    Device::set_profile(profile);
    const std::string url = start_embedded_server();
    EXPECT_EQ(Settings::get("server.url"), url);
    EXPECT_TRUE(std::filesystem::exists(Folders::Data() / "server" / "server.sqlite"));

    // Opens the session directly in the server's own store, with the client's keys, so both sides
    // share a token and keys without a sign-in call.
    Ostrik::QVServerCall::set_session_token(embedded_server()->Context().sessions.open(
        "account-1", Ostrik::DataEncryptor::AesKey(), Ostrik::MessageAuth::SigningKey()));
    // Empty until the event comes, so a missing answer fails the comparison too.
    std::optional<std::string> country;
    Ostrik::GetGeoLocation::on_get_geo_location_finished_event.subscribe(
        [&](const Ostrik::GeoLocationInfo& info) { country = info.CountryCode; });
    Ostrik::UserIDs::initialize();
    Ostrik::GetGeoLocation::get_current_geo_location();
    Testing::finish_pending_work();
    EXPECT_EQ(country, "DE");

    std::vector<DateTime> dates;
    Ostrik::NetworkStateManager::on_date_set_event.subscribe([&](DateTime date) { dates.push_back(date); });
    Testing::start_network_state();
    Ostrik::NetworkStateManager::query_network_date();
    Testing::settle_network();
    // Stops the test on an empty list, since back() may not be called on one.
    ASSERT_FALSE(dates.empty()) << "the time answer came";
    EXPECT_LT(std::abs((dates.back() - noon).TotalSeconds()), 5);
}

class GeoCountryTest : public Testing::StandInFixture {
protected:
    // Differs from the "US" that the socket test gets without setting a country, so a default
    // answer would not pass.
    GeoCountryTest() : StandInFixture(ServerOptions{.country_code = "DE"}) { start(); }
};

TEST_F(GeoCountryTest, GeoAnswerGivesTheConfiguredCountry) {
    sign_in("account-1");
    const Value result = call({{"action", "session/geo_location"}}, true, "/services");
    EXPECT_EQ(result["data"]["country_code"], Value("DE"));
}

}  // namespace
}  // namespace Standins
