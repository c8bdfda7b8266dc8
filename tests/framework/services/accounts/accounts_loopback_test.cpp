/*
 * Runs the accounts against a real server in the same process, through actual requests on a
 * loopback port. A test starts the program's managers, lets frames pass until requests and their
 * follow-ups are done, and then compares what the listeners heard with what the server's database
 * and sessions hold. Being able to reach into the server lets a test expire a token, change the
 * owner of a link or replace an action, and so cause situations that the client alone could not.
 * The server has to be running before the managers start, because its address is known only then.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/core/console.h"
#include "engine/core/files.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/device/protected_store.h"
#include "engine/device/settings.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/logging/file_logger.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/accounts/accounts_manager.h"
#include "framework/services/accounts/qv_account.h"
#include "framework/services/accounts/qv_account_login.h"
#include "framework/services/accounts/qv_account_sessions.h"
#include "framework/services/accounts/qv_account_settings.h"
#include "framework/services/accounts/qv_account_social_link.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/social/social_manager.h"
#include "standins/install.h"
#include "standins/server/server_router.h"
#include "standins/server/server_sessions.h"
#include "standins/server/server_store.h"
#include "standins/server/stand_in_server.h"
#include "support/frames.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using Code = QVServerCall::ErrorCode;
using testing::HasSubstr;
using testing::Not;

/// Runs frames until the requests, and the work that they hand to later frames, are done.
void settle() {
    // A reply is often handled in a later frame and may start another request there, as when an
    // expired call leads to a renewal, a key exchange and the call again. Several rounds are
    // needed for such a chain, and the fixed number keeps a stuck one from hanging the test.
    for (int frame = 0; frame < 20; ++frame) {
        Testing::run_frames(1);
        Testing::finish_pending_work();
    }
}

/// Every line of the console and of the levelled log, at every level.
class FullLog : public Engine::Tracked {
public:
    FullLog() {
        // The level must be lowered before the program starts, or the detailed lines of the start
        // would be missing from the search.
        DebugManager::set_log_level(LogLevel::LogVerbose);
        Engine::Console::on_entry_event.subscribe(
            this, [this](const Engine::LogEntry& entry) { m_lines.push_back(entry.message); });
        DebugManager::OnLogEvent.subscribe(
            this, [this](LogLevel, const LogMessage& message) { m_lines.emplace_back(message.Body()); });
    }
    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

/// The program's accounts against our server on a free loopback port, in a data folder of its own.
class AccountsOnLoopback : public testing::Test, public Engine::Tracked {
protected:
    AccountsOnLoopback() {
        App::register_types();
        Standins::install();
        MainThreadDispatcher::initialize();
        // The server keeps its files in a subfolder called "server", and the search through stored
        // files at the end relies on that name to leave them out.
        m_server = std::make_unique<Standins::StandInServer>(
            Standins::ServerOptions{.data_folder = m_sandbox.Path() / "server", .time_port = -1});
        m_server->start();
        // The port is chosen when the server starts, so the address can be set only after start()
        // and must be set before a test makes its first call.
        Engine::Settings::set("server.url", m_server->Url());
        UserIDs::initialize();
        AccountsManager::on_login_complete_event.subscribe(
            this, [this](const std::shared_ptr<QVAccount>&) { ++m_logins_completed; });
        AccountsManager::on_login_failed_event.subscribe(this, [this](Code code, const std::string& message) {
            m_failures.push_back(fmt::format("{} {}", Engine::enum_name(code), message));
        });
    }

    ~AccountsOnLoopback() override { m_server->stop(); }

    void start_up() {
        // The accounts are initialised before the social sign-ins, whose results end up as links
        // on the account.
        AccountsManager::Instance().initialize();
        SocialManager::Instance().login_all();
        settle();
    }

    // The query must yield a row, since the result is read without a check. COUNT always gives
    // one, and its number is the first column.
    std::int64_t count(std::string_view sql) {
        return Standins::sql_int(m_server->Context().store.query_one(sql)->at(0));
    }

    Standins::ServerContext& server() { return m_server->Context(); }

    // Declared before the server, so it is built first and destroyed last, and the server's folder
    // exists for as long as the server does.
    Testing::Sandbox m_sandbox;
    std::unique_ptr<Standins::StandInServer> m_server;
    int m_logins_completed = 0;
    std::vector<std::string> m_failures;
};

TEST_F(AccountsOnLoopback, CreatesLogsInAndStaysLoggedInAfterARestart) {
    // The first start runs in a child process, which leaves the managers of this process
    // untouched. What the second start knows can then come only from storage.
    ASSERT_TRUE(Testing::run_in_child([this] {
        start_up();
        // The message is evaluated only when the check fails, and then the list does have a first
        // entry.
        EXPECT_TRUE(m_failures.empty()) << m_failures.front();
        EXPECT_EQ(m_logins_completed, 1);
        const AccountsManager& accounts = AccountsManager::Instance();
        ASSERT_TRUE(accounts.IsLoggedIn());
        EXPECT_FALSE(accounts.QVID().empty());
        EXPECT_EQ(accounts.QVUsername(), UserIDs::get_user_id(UserIDType::PlayerID));
        EXPECT_EQ(accounts.QVPasswordHash(), QVAccount::generate_password_hash(accounts.QVUsername()));
        EXPECT_TRUE(accounts.Account()->is_social_account_linked("GooglePlayGames"));
    }));
    // The server lives in this process and kept running, so the rows made for the child can be
    // counted here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM accounts_users"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM accounts_social_links WHERE server_key = 'gpgs'"), 1);
    const std::string saved_id = Engine::Preferences::get_string(QVAccount::SAVE_KEY_QV_ID);

    // The restart: a saved token is a login without a call, and its session still serves encrypted calls.
    int keys_sent = 0;
    QVAccountSessions::on_cypher_keys_sent_event.subscribe(this,
                                                           [&](Code, const std::string&, const auto&) { ++keys_sent; });
    start_up();
    // The counter starts from zero here, because the child counted in its own copy. The one login
    // is the one from the saved token.
    EXPECT_EQ(m_logins_completed, 1);
    EXPECT_EQ(keys_sent, 0);
    EXPECT_EQ(AccountsManager::Instance().QVID(), saved_id);
    std::vector<std::pair<Code, std::string>> names;
    AccountsManager::on_display_name_changed_event.subscribe(
        this, [&](Code code, const std::string& name) { names.emplace_back(code, name); });
    AccountsManager::Instance().set_display_name("Wendeline Orr");
    settle();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].first, Code::None);
    EXPECT_EQ(names[0].second, "Wendeline Orr");
    // The event alone would not show that the server could read the encrypted call; the stored
    // name does.
    EXPECT_EQ(count("SELECT COUNT(*) FROM accounts_users WHERE player_name = 'Wendeline Orr'"), 1);
}

TEST_F(AccountsOnLoopback, AnExpiredTokenIsRenewedOnceAndTheCallResent) {
    start_up();
    ASSERT_TRUE(AccountsManager::Instance().IsLoggedIn());
    const std::string first_token = AccountsManager::Instance().QVSessionToken();
    int renewals = 0;
    QVAccountSessions::on_account_renew_token_started_event.subscribe(this, [&] { ++renewals; });
    std::vector<std::pair<Code, std::string>> names;
    AccountsManager::on_display_name_changed_event.subscribe(
        this, [&](Code code, const std::string& name) { names.emplace_back(code, name); });

    // The token ends on the server only. The client still believes it is logged in and finds out
    // from the answer to its next call.
    ASSERT_TRUE(server().sessions.expire(first_token));
    AccountsManager::Instance().set_display_name("Ilka Brennholt");
    settle();
    EXPECT_EQ(renewals, 1);
    // The expired answer stays hidden from listeners: the resent call reports once, with the new
    // name.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].first, Code::None);
    EXPECT_EQ(names[0].second, "Ilka Brennholt");
    const std::string second_token = AccountsManager::Instance().QVSessionToken();
    EXPECT_NE(second_token, first_token);
    EXPECT_EQ(server().sessions.check(second_token), Standins::SessionCheck::Valid);
    // The new token must be stored as soon as it is taken, or a restart would begin with the
    // expired one.
    EXPECT_EQ(Engine::ProtectedStore::get_string(QVAccount::SAVE_KEY_SESSION_TOKEN), second_token);

    // A server that refuses the renewed token too: one more renewal, then the call ends as expired.
    server().router.add_action("account/change_display_name", [](const Standins::ActionRequest&) {
        return Standins::ActionReply::error(static_cast<int>(Code::ServerTokenExpired), "Expired again.");
    });
    // Counting starts again, so the next check shows that one call leads to at most one renewal.
    // Without that limit, a server that always answers "expired" would keep the client renewing
    // and resending forever.
    renewals = 0;
    AccountsManager::Instance().set_display_name("Ilka Brennholt-Sand");
    settle();
    EXPECT_EQ(renewals, 1);
    ASSERT_EQ(names.size(), 2u);
    // The server's code is turned into the client's own when the retry has failed, and the name
    // from the earlier change stays.
    EXPECT_EQ(names[1].first, Code::ClientTokenExpired);
    EXPECT_EQ(names[1].second, "Ilka Brennholt");
    // The flag must be cleared on this path too, or later changes would be answered as busy.
    EXPECT_FALSE(AccountsManager::Instance().Account()->ChangeInProgress);
}

TEST_F(AccountsOnLoopback, AnotherAccountsTokenIsRefused) {
    start_up();
    const auto own = AccountsManager::Instance().Account();
    const std::string other_token = server().sessions.open("someone-else", {}, {});

    // A social account that belongs to another player is not attached: the link goes and the sign-in with it.
    const auto& link = own->LinkedSocialAccounts().at("GooglePlayGames");
    server().store.execute("UPDATE accounts_social_links SET qv_id = 'someone-else' WHERE social_id = ?",
                           {link.UserID});
    std::vector<Code> links;
    QVAccountSocialLink::on_account_link_event.subscribe(this,
                                                         [&](Code code, const std::string&) { links.push_back(code); });
    QVAccountSocialLink::Instance().validate_all_social_accounts(own);
    settle();
    EXPECT_THAT(links, testing::ElementsAre(Code::ServerUserExists));
    EXPECT_FALSE(own->is_social_account_linked("GooglePlayGames"));
    // Taking the link away is not enough: had the sign-in stayed, the social account would still
    // count as connected.
    EXPECT_FALSE(SocialManager::Instance().is_logged_in("GooglePlayGames"));
    // The refusal leaves the other player's row as it was.
    EXPECT_EQ(count("SELECT COUNT(*) FROM accounts_social_links WHERE qv_id = 'someone-else'"), 1);

    // Naming our account with another's token renews nothing.
    auto intruder = std::make_shared<QVAccount>();
    // The id and the token belong to different accounts, so the server has to compare the two and
    // not just check that the token is valid.
    intruder->QVID = own->QVID;
    intruder->set_session_token(other_token);
    std::vector<Code> results;
    QVAccountSessions::on_account_renew_token_finished_event.subscribe(
        this, [&](Code code, const std::string&, const auto&) { results.push_back(code); });
    QVAccountSessions::Instance().renew_token(intruder);
    settle();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], Code::ServerNotAllowed);
    // The client drops the refused token, while the session on the server stays open for the
    // account it belongs to.
    EXPECT_TRUE(intruder->SessionToken().empty());
    EXPECT_EQ(server().sessions.check(other_token), Standins::SessionCheck::Valid);

    // The credentials check tells of no account without its password.
    std::vector<Code> checks;
    QVAccountSettings::on_accounts_check_event.subscribe(
        this, [&](Code code, const std::string&, const auto&) { checks.push_back(code); });
    auto guesser = std::make_shared<QVAccount>();
    guesser->QVUsername = own->QVUsername;
    // The name is right and the hash wrong. The result is the general code for missing data, so it
    // does not reveal that the name exists.
    guesser->QVPasswordHash = QVAccount::generate_password_hash("a guess");
    QVAccountSettings::Instance().perform_accounts_check(guesser, false);
    settle();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0], Code::ClientMissingData);
}

TEST_F(AccountsOnLoopback, NoLogHoldsATokenOrPassword) {
    // Created before the start, so that the first login is caught as well.
    const FullLog log;
    start_up();
    const std::string token = AccountsManager::Instance().QVSessionToken();
    // Forces a renewal, so two tokens and the renewal call itself pass through the logs before
    // they are searched.
    ASSERT_TRUE(server().sessions.expire(token));
    AccountsManager::Instance().set_display_name("Gerlind Vosk");
    settle();
    const std::string renewed = AccountsManager::Instance().QVSessionToken();
    const std::string password = AccountsManager::Instance().QVPasswordHash();
    // An empty string is contained in any text, so the search needs a real token. The next check
    // makes sure that the renewal did happen.
    ASSERT_FALSE(renewed.empty());
    ASSERT_NE(renewed, token);
    const auto traffic = FileLogger::get_log(QVServerCall::NETWORK_FILE_LOG_NAME);
    ASSERT_TRUE(traffic);
    // Proves that the traffic log records the calls. If it were empty, finding no token in it
    // would mean nothing.
    EXPECT_THAT(*Engine::Files::read_text(*traffic), HasSubstr("account/token_renew"));

    // The preferences too, where the credentials are kept protected.
    Engine::Preferences::flush();
    std::vector<std::string> texts = log.Lines();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Engine::Folders::Data())) {
        // Skips the server's own files, as its sessions and accounts are not part of what the
        // client stores. The match is on the whole path, so it works for files at any depth below
        // that folder.
        if (entry.is_regular_file() && entry.path().string().find("server") == std::string::npos) {
            texts.push_back(*Engine::Files::read_text(entry.path()));
        }
    }
    // The studio id is no secret: it is there in the clear, so the search does reach the stored files.
    const std::string qv_id = AccountsManager::Instance().QVID();
    EXPECT_TRUE(
        std::ranges::any_of(texts, [&](const std::string& text) { return text.find(qv_id) != std::string::npos; }));
    // Log lines and file contents are searched alike for the expired token, the renewed one and
    // the password hash.
    for (const std::string& text : texts) {
        EXPECT_THAT(text, Not(HasSubstr(token)));
        EXPECT_THAT(text, Not(HasSubstr(renewed)));
        EXPECT_THAT(text, Not(HasSubstr(password)));
    }
}

}  // namespace
}  // namespace Ostrik
