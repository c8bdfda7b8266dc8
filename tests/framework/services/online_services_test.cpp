#include <filesystem>

#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/core/console.h"
#include "engine/core/files.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/device/settings.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/accounts/accounts_manager.h"
#include "framework/services/accounts/qv_account.h"
#include "framework/services/accounts/qv_account_sessions.h"
#include "framework/services/cloudsave/qv_cloud_save_manager.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/packets/user_packet_manager.h"
#include "framework/services/social/social_manager.h"
#include "standins/install.h"
#include "standins/server/server_sessions.h"
#include "standins/server/server_store.h"
#include "standins/server/stand_in_server.h"
#include "standins/server/user_packets_area.h"
#include "support/frames.h"
#include "support/sandbox.h"
#include "support/time_server.h"

namespace Ostrik {
namespace {

using Code = QVServerCall::ErrorCode;
using Packet = UserPacketManager::Packet;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr auto SAVE_TYPE = "CloudSaveVorskZuvo";

// Alternates one frame with finishing the pending work, because a reply handled in one round may
// start a call that only a later round can finish. Twenty rounds bound such a chain; a longer one
// would be checked too early.
void settle() {
    for (int frame = 0; frame < 20; ++frame) {
        Testing::run_frames(1);
        Testing::finish_pending_work();
    }
}

/// Takes every offerwall packet that it is offered.
struct OfferwallReceiver : Engine::Tracked {
    // The returned packets are the ones this receiver claims; the others are left for further
    // receivers. The copies in received let the test count how often a packet arrived.
    std::vector<Packet> on_packets(std::vector<Packet> packets) {
        std::vector<Packet> taken;
        for (auto& packet : packets) {
            if (packet.SystemType == "Offerwall") taken.push_back(packet);
        }
        received.insert(received.end(), taken.begin(), taken.end());
        return taken;
    }
    std::vector<Packet> received;
};

/// The accounts, the cloud saves and the user packets of the program together, against our server on a free
/// loopback port, in one data folder that outlasts a restart.
class OnlineServices : public testing::Test, public Engine::Tracked {
protected:
    OnlineServices() {
        App::register_types();
        Standins::install();
        MainThreadDispatcher::initialize();
        // The server keeps its data in a folder named "server" inside the sandbox. The scan at the
        // end of the test relies on that name to leave the server's files out.
        m_server = std::make_unique<Standins::StandInServer>(
            Standins::ServerOptions{.data_folder = m_sandbox.Path() / "server", .time_port = -1});
        m_server->start();
        // Set only after start(), since the server listens on whichever port was free.
        Engine::Settings::set("server.url", m_server->Url());
        UserIDs::initialize();
        DebugManager::set_log_level(LogLevel::LogVerbose);
        // Console entries and debug messages both end up in m_log. The level is set to verbose
        // first, so that the search for tokens at the end covers the most talkative logging as
        // well.
        Engine::Console::on_entry_event.subscribe(
            this, [this](const Engine::LogEntry& entry) { m_log.push_back(entry.message); });
        DebugManager::OnLogEvent.subscribe(
            this, [this](LogLevel, const LogMessage& message) { m_log.emplace_back(message.Body()); });
        AccountsManager::on_login_complete_event.subscribe(this, [this](const auto&) { ++m_logins; });
        // No test here expects a login to fail, so a failure is reported from the callback itself,
        // with its code and message.
        AccountsManager::on_login_failed_event.subscribe(
            this, [](Code code, const std::string& message) { ADD_FAILURE() << Engine::enum_name(code) << message; });
        // All cloud outcomes go into one list, in the order they happen. Comparing the whole list
        // therefore also catches an event that is doubled, out of order or unexpected.
        QVCloudSaveManager::OnSaveStatePostSuccessEvent.subscribe(this, [this] { m_cloud.push_back("posted"); });
        QVCloudSaveManager::OnHeaderInfoLoadSuccessEvent.subscribe(this, [this] { m_cloud.push_back("header"); });
        QVCloudSaveManager::OnSaveStateLoadSuccessEvent.subscribe(
            this, [this](const auto&, const std::string& text) { m_cloud.push_back("loaded " + text); });
        QVCloudSaveManager::OnSaveStatePostFailedEvent.subscribe(
            this, [this](Code code) { m_cloud.push_back(fmt::format("post failed {}", code)); });
        QVCloudSaveManager::OnHeaderInfoLoadFailedEvent.subscribe(
            this, [this](Code code) { m_cloud.push_back(fmt::format("header failed {}", code)); });
    }

    ~OnlineServices() override { m_server->stop(); }

    /// What the program does at each start: the sign-ins, the accounts' login, the cloud and the packets.
    void start_up() {
        Testing::start_network_state();
        AccountsManager::Instance().initialize();
        SocialManager::Instance().login_all();
        // The login has to be through before the cloud and the packets start, as both work with
        // the session it yields.
        settle();
        QVCloudSaveManager::initialize();
        UserPacketManager::Instance().initialize();
    }

    Standins::ServerContext& server() { return m_server->Context(); }

    // Declared before m_server and so destroyed after it: the server's data folder lies in the
    // sandbox and must outlast the server.
    Testing::Sandbox m_sandbox;
    std::unique_ptr<Standins::StandInServer> m_server;
    std::vector<std::string> m_log;
    std::vector<std::string> m_cloud;
    int m_logins = 0;
};

TEST_F(OnlineServices, ASessionKeptOverARestartServesTheCloudAndThePacketsAndIsRepairedOnce) {
    // The first run happens in a child process, whose memory is lost with it. That is why m_logins
    // is 1 and not 2 further down, and why "posted" is missing from the later m_cloud. What
    // carries over is what was saved on disk and what the server holds.
    ASSERT_TRUE(Testing::run_in_child([this] {
        start_up();
        ASSERT_TRUE(AccountsManager::Instance().IsLoggedIn());
        QVCloudSaveManager::post_state(SAVE_TYPE, R"({"rank":7})");
        settle();
        EXPECT_THAT(m_cloud, ElementsAre("posted"));
    }));
    // The child wrote the session to the preferences; without a reload this process would go on
    // with the values it had read earlier.
    Engine::Preferences::reload();

    // The restart: the saved session is the login, and the cloud and packets take it as one.
    int renewals = 0;
    QVAccountSessions::on_account_renew_token_started_event.subscribe(this, [&] { ++renewals; });
    start_up();
    EXPECT_EQ(m_logins, 1);
    const std::string first_token = AccountsManager::Instance().QVSessionToken();
    const std::string password = AccountsManager::Instance().QVPasswordHash();
    ASSERT_FALSE(first_token.empty());

    // An expired token is repaired once by the accounts, and the cloud's call resent with the new one.
    ASSERT_TRUE(server().sessions.expire(first_token));
    QVCloudSaveManager::load_header();
    settle();
    // This second call already goes out with the renewed token, so the count of renewals stays at
    // 1 for both calls together.
    QVCloudSaveManager::load_latest_save_state(SAVE_TYPE);
    settle();
    EXPECT_EQ(renewals, 1);
    EXPECT_THAT(m_cloud, ElementsAre("header", R"(loaded {"rank":7})"));
    const std::string renewed = AccountsManager::Instance().QVSessionToken();
    EXPECT_NE(renewed, first_token);

    // The packet heartbeat polls while the accounts say so; the packet is consumed once.
    const auto receiver = std::make_shared<OfferwallReceiver>();
    UserPacketManager& packets = UserPacketManager::Instance();
    packets.subscribe_packet_received_delegate({receiver, &OfferwallReceiver::on_packets});
    const std::string id = Standins::queue_user_packet(server().store, AccountsManager::Instance().QVID(), "Offerwall",
                                                       Standins::PacketSource::Offerwall, "Premium,A:40", 0);
    // Brings the next poll near, so that three seconds of frames are enough to fetch the packet
    // just queued.
    packets.reset_get_packets_heartbeat_frequency();
    Testing::run_seconds(3);
    settle();
    ASSERT_EQ(receiver->received.size(), 1u);
    std::vector<Code> codes;
    // The same id is consumed twice. Only the first answer is fixed to None; what matters for the
    // second is that the server's consumed column still reads 1 afterwards.
    for (int attempt = 0; attempt < 2; ++attempt) {
        packets.consume_pending_packets(
            [&](const UserPacketManager::HandlePacketResult&, Code code) { codes.push_back(code); }, {id});
        settle();
    }
    EXPECT_EQ(codes.front(), Code::None);
    const auto consumed = server().store.query_one("SELECT consumed FROM packets_queue WHERE hash_id = ?", {id});
    ASSERT_TRUE(consumed);
    EXPECT_EQ(Standins::sql_int((*consumed)[0]), 1);
    Testing::run_seconds(5);
    settle();
    EXPECT_EQ(receiver->received.size(), 1u) << "a consumed packet never comes back";

    // Once the accounts hold no session, the cloud refuses without a call.
    QVAccount::Instance()->set_session_token({});
    QVCloudSaveManager::load_header();
    // There is no settle() before this check: the refusal is reported from within load_header()
    // itself, which shows that no reply was waited for.
    EXPECT_EQ(m_cloud.back(), "header failed ClientNotAllowed");

    // No log line and no file of the device's data folder holds a token or the password.
    Engine::Preferences::flush();
    std::vector<std::string> texts = m_log;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Engine::Folders::Data())) {
        if (entry.is_regular_file() && entry.path().string().find("server") == std::string::npos) {
            texts.push_back(*Engine::Files::read_text(entry.path()));
        }
    }
    // Guards against an empty scan. If no file had been read, texts would be just the log lines
    // and the checks below would say nothing about the disk.
    ASSERT_GT(texts.size(), m_log.size());
    for (const std::string& text : texts) {
        EXPECT_THAT(text, Not(HasSubstr(first_token)));
        EXPECT_THAT(text, Not(HasSubstr(renewed)));
        EXPECT_THAT(text, Not(HasSubstr(password)));
    }
}

}  // namespace
}  // namespace Ostrik
