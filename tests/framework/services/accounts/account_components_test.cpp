/*
 * Exercises the account components one by one, with replies written in the test instead of a
 * server. A test queues replies on the component that will make the call, then starts the call,
 * and listeners collect the codes that come out; replies are used in the order they were queued,
 * so a chain of calls needs them queued beforehand in call order. The components are shared
 * instances, while most tests make their own account and pass it in. Checks cover both the
 * reported code and the state left in the account, since a failure may have to clear it or leave
 * it as it was.
 */
#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/core/data/bytes.h"
#include "engine/device/preferences.h"
#include "engine/device/protected_store.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/accounts/accounts_manager.h"
#include "framework/services/accounts/qv_account.h"
#include "framework/services/accounts/qv_account_login.h"
#include "framework/services/accounts/qv_account_sessions.h"
#include "framework/services/accounts/qv_account_settings.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/server/crypto_utilities.h"
#include "framework/services/server/data_encryptor.h"
#include "framework/services/server/network_environment_manager.h"
#include "standins/install.h"
#include "support/frames.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using Code = QVServerCall::ErrorCode;
using Engine::ValueMap;

// The key pair is static because making one is slow, so repeated calls return the same key. The
// text is the modulus and the exponent in base64 with a colon between them, the form that the
// reply parser accepts.
std::string server_public_key() {
    static const auto key = CryptoUtilities::create_rsa_keypair(1024);
    const auto numbers = key.to_parameters(false);
    return Engine::to_base64(numbers.modulus) + ":" + Engine::to_base64(numbers.exponent);
}

// A successful reply always has a "data" map, even when it is empty.
ValueMap reply_with(ValueMap data) {
    return {{"success", true}, {"code", 0}, {"msg", ""}, {"data", std::move(data)}};
}

// A refusal carries no "data" at all, so a test that needs data beside an error must build its
// reply by hand.
ValueMap refusal(Code code, std::string message = "refused") {
    return {{"success", false}, {"code", static_cast<int>(code)}, {"msg", std::move(message)}};
}

/// The account components with canned replies in place of the server.
class AccountComponents : public testing::Test, public Engine::Tracked {
protected:
    AccountComponents() {
        App::register_types();
        Standins::install();
        MainThreadDispatcher::initialize();
        UserIDs::initialize();
        NetworkEnvironmentManager::UnitTestURLActive = true;
    }

    // As a member it is built before the constructor's body runs, so what the setup stores already
    // lands in the sandbox.
    Testing::Sandbox m_sandbox;
};

TEST_F(AccountComponents, ALoginReplyIsTakenOnlyWhenWhole) {
    struct Case {
        ValueMap data;
        Code code;
        std::string message;
    };
    const std::string key = server_public_key();
    const std::vector<Case> cases = {
        {{{"suggested", "Pell2"}, {"qv_id", "q"}, {"session_token", "t"}, {"public_key", key}},
         Code::ServerUserExists,
         "Server suggested username because given one already exists"},
        {{{"session_token", "t"}, {"public_key", key}}, Code::ClientMissingData, "Missing UserId"},
        {{{"qv_id", "q"}, {"public_key", key}}, Code::ClientMissingData, "Missing SessionToken"},
        {{{"qv_id", "q"}, {"session_token", "t"}, {"public_key", "no key"}},
         Code::ClientInvalidKey,
         "Failed to get authorization data from server"},
        {{{"qv_id", "q"}, {"session_token", "t"}},
         Code::ClientInvalidKey,
         "Failed to get authorization data from server"},
    };
    for (const Case& test : cases) {
        auto account = std::make_shared<QVAccount>();
        account->QVUsername = "pell";
        const auto [code, message] = QVAccountLogin::Instance().create_or_login_parse_response(test.data, account);
        EXPECT_EQ(code, test.code) << message;
        EXPECT_EQ(message, test.message);
        // Nothing of a rejected reply may stay in the account, though four of the five cases carry
        // a qv_id. The parts must therefore all be checked before the first one is stored.
        EXPECT_EQ(account->QVID, "");
        EXPECT_FALSE(account->IsLoggedIn());
    }

    // A whole reply without "username" keeps the name and derives the password from it.
    int keys_sent = 0;
    QVAccountSessions::on_cypher_keys_sent_event.subscribe(this,
                                                           [&](Code, const std::string&, const auto&) { ++keys_sent; });
    // Accepting a login makes the sessions component send its cypher keys in a call of its own.
    // This reply answers that call; the login reply itself is passed straight to the parser below.
    QVAccountSessions::Instance().set_unit_test_response(reply_with({}));
    auto account = std::make_shared<QVAccount>();
    account->QVUsername = "pell";
    const auto [code, message] =
        QVAccountLogin::Instance().create_or_login_parse_response({{"qv_id", "q-9"},
                                                                   {"session_token", "t-9"},
                                                                   {"player_name", "Pell Orrin"},
                                                                   {"public_key", key},
                                                                   {"player_id", "playerid.9"}},
                                                                  account);
    EXPECT_EQ(code, Code::None);
    EXPECT_EQ(account->QVID, "q-9");
    EXPECT_EQ(account->SessionToken(), "t-9");
    // The token is kept in two places, the account and the shared state of the server calls, and a
    // login has to set both.
    EXPECT_EQ(QVServerCall::SessionToken(), "t-9");
    EXPECT_EQ(account->QVUsername, "pell");
    EXPECT_EQ(account->QVPasswordHash, QVAccount::generate_password_hash("pell"));
    // A player id in the reply replaces the one held on the device.
    EXPECT_EQ(UserIDs::get_user_id(UserIDType::PlayerID), "playerid.9");
    EXPECT_EQ(keys_sent, 1);
}

TEST_F(AccountComponents, ThePasswordHashIsTheDigestOfTheEncryptedName) {
    EXPECT_EQ(QVAccount::OBFUSCATION_KEY().size(), 24u);
    const std::string hash = QVAccount::generate_password_hash("playerid.1");
    EXPECT_EQ(hash.size(), 64u);
    // The hash follows from the name and a fixed key alone, so the password can be worked out
    // again at any time from the name. A change to the key, the cipher or the digest would change
    // the password of existing accounts. The 64 characters are the 32 bytes of SHA-256 in hex.
    EXPECT_EQ(hash, CryptoUtilities::hash_sha256(
                        CryptoUtilities::qv_rc4_encrypt(QVAccount::OBFUSCATION_KEY(), "playerid.1")));
    EXPECT_NE(hash, QVAccount::generate_password_hash("playerid.2"));
    // An empty name is not refused: it encrypts to nothing, and the result is the digest of the
    // empty string.
    EXPECT_EQ(QVAccount::generate_password_hash(""), CryptoUtilities::hash_sha256(""));
}

TEST_F(AccountComponents, TheRecordKeepsItsLinksAndProtectsItsCredentials) {
    QVAccount saved;
    saved.QVID = "q-1";
    saved.QVUsername = "pell";
    saved.QVPasswordHash = "secret-hash";
    saved.set_session_token("secret-token");
    saved.link_social_account("GooglePlayGames", "gpgs", "g1", "secret-code");
    // A link needs a user id. Without one it is dropped silently, so the stored list below names a
    // single network.
    saved.link_social_account("GameCenter", "", "", "dropped: no user id");
    saved.save();
    EXPECT_EQ(Engine::Preferences::get_string(QVAccount::SAVE_KEY_SOCIAL_LIST), "GooglePlayGames");
    // Read through the plain preferences, the token and the password must not appear as they were
    // set. The list of networks is no credential and is stored readable.
    EXPECT_NE(Engine::Preferences::get_string(QVAccount::SAVE_KEY_SESSION_TOKEN), "secret-token");
    EXPECT_NE(Engine::Preferences::get_string(QVAccount::SAVE_KEY_PASSWORD), "secret-hash");

    QVAccount loaded;
    loaded.load();
    EXPECT_EQ(loaded.QVID, "q-1");
    EXPECT_EQ(loaded.SessionToken(), "secret-token");
    ASSERT_TRUE(loaded.is_social_account_linked("GooglePlayGames"));
    // The code of a social account comes back as well, so a link is restored together with its
    // credential.
    EXPECT_EQ(loaded.LinkedSocialAccounts().at("GooglePlayGames").SessionToken, "secret-code");

    // A token without a password is dropped, so the next start logs in again.
    Engine::ProtectedStore::set_string(QVAccount::SAVE_KEY_PASSWORD, "");
    Engine::Preferences::set_string(QVAccount::SAVE_KEY_SOCIAL_LIST, "");
    // The same object is loaded a second time, so load has to replace what the object held: the
    // token and the link from the first load must go.
    loaded.load();
    EXPECT_EQ(loaded.SessionToken(), "");
    EXPECT_TRUE(loaded.LinkedSocialAccounts().empty());

    // Set onto itself keeps everything but the pending renewal.
    saved.RenewTokenPending = true;
    // Source and target are one object here, so a copy that cleared the target first would lose
    // the very values it is about to read.
    saved.set(saved);
    EXPECT_EQ(saved.SessionToken(), "secret-token");
    EXPECT_TRUE(saved.is_social_account_linked("GooglePlayGames"));
    EXPECT_FALSE(saved.RenewTokenPending);
}

TEST_F(AccountComponents, ARenewalRunsOnceAndABadKeyLeavesTheAccountLoggedOut) {
    int started = 0;
    int keys_sent = 0;
    std::vector<Code> finished;
    QVAccountSessions::on_account_renew_token_started_event.subscribe(this, [&] { ++started; });
    QVAccountSessions::on_cypher_keys_sent_event.subscribe(this,
                                                           [&](Code, const std::string&, const auto&) { ++keys_sent; });
    QVAccountSessions::on_account_renew_token_finished_event.subscribe(
        this, [&](Code code, const std::string&, const auto&) { finished.push_back(code); });
    auto& sessions = QVAccountSessions::Instance();
    auto account = std::make_shared<QVAccount>();
    account->set_session_token("old");

    // The flag is what marks a renewal as running. Setting it by hand makes the call return before
    // it announces a start, and it must be cleared again for the renewals below.
    account->RenewTokenPending = true;
    sessions.renew_token(account);
    EXPECT_EQ(started, 0) << "a renewal is already running";
    account->RenewTokenPending = false;

    // The new token arrives with a key that cannot be used, so encrypted calls would be
    // impossible. The account ends logged out, holding neither the old token nor the new one, and
    // no cypher keys are sent.
    sessions.set_unit_test_response(reply_with({{"session_token", "new"}, {"public_key", "malformed"}}));
    sessions.renew_token(account);
    EXPECT_EQ(started, 1);
    EXPECT_THAT(finished, testing::ElementsAre(Code::ClientInvalidKey));
    EXPECT_FALSE(account->IsLoggedIn());
    EXPECT_EQ(keys_sent, 0);

    // Two replies are queued on the same component: the first answers the renewal and the second
    // the key call that a successful renewal makes.
    sessions.set_unit_test_response(reply_with({{"session_token", "new"}, {"public_key", server_public_key()}}));
    sessions.set_unit_test_response(reply_with({}));
    // The account is logged out after the failure above, yet the renewal still runs and logs it in
    // again.
    sessions.renew_token(account);
    EXPECT_EQ(account->SessionToken(), "new");
    EXPECT_EQ(keys_sent, 1);
    EXPECT_EQ(finished.back(), Code::None);
}

TEST_F(AccountComponents, KeysWithoutAServerKeyAreNotSent) {
    std::vector<std::string> results;
    QVAccountSessions::on_cypher_keys_sent_event.subscribe(
        this, [&](Code code, const std::string& message, const auto&) {
            results.push_back(fmt::format("{} {}", Engine::enum_name(code), message));
        });
    auto account = std::make_shared<QVAccount>();
    // Without a token the call ends before anything is reported. With one it gets as far as the
    // missing server key and reports that, in both cases without a queued reply.
    QVAccountSessions::Instance().send_session_cypher_keys(account);
    EXPECT_TRUE(results.empty()) << "not logged in: nothing at all";
    account->set_session_token("t");
    QVAccountSessions::Instance().send_session_cypher_keys(account);
    EXPECT_THAT(results, testing::ElementsAre("ClientInvalidData Failed to process cypher keys."));
    EXPECT_EQ(QVAccountSessions::session_keys_payload().size(), 4u + 32u + 64u);
}

TEST_F(AccountComponents, SettingsAndLogoutReportAsSpecified) {
    auto account = std::make_shared<QVAccount>();
    account->QVDisplayName = "Old Name";
    account->set_session_token("t");
    std::vector<std::pair<Code, std::string>> names;
    QVAccountSettings::on_display_name_change_event.subscribe(
        this, [&](Code code, const std::string& name) { names.emplace_back(code, name); });
    auto& settings = QVAccountSettings::Instance();

    // One reply is enough for three calls, because the busy account and the empty name are turned
    // away before a request is made.
    settings.set_unit_test_response(reply_with({}));
    settings.set_display_name(account, "New Name");
    // Set by hand to stand for a change that is still running. The refused call must not clear it,
    // or the running change would lose its protection against a second one.
    account->ChangeInProgress = true;
    settings.set_display_name(account, "Other");
    EXPECT_TRUE(account->ChangeInProgress) << "the busy answer leaves the flag to its owner";
    account->ChangeInProgress = false;
    settings.set_display_name(account, "");
    // Each event carries the name the account has, not the one that was asked for. Even the
    // successful call reports "Old Name", as its reply held no new name.
    EXPECT_THAT(names, testing::ElementsAre(std::pair(Code::None, std::string("Old Name")),
                                            std::pair(Code::ClientSystemBusy, std::string("Old Name")),
                                            std::pair(Code::ClientMissingData, std::string("Old Name"))));

    std::vector<std::pair<Code, std::string>> checks;
    QVAccountSettings::on_account_exists_event.subscribe(
        this,
        [&](Code code, const std::string&, const std::string& suggested) { checks.emplace_back(code, suggested); });
    // Written out because refusal() has no data and the suggestion travels there. Code 14 from the
    // server reaches the listener as ClientUserExists, together with the suggested name.
    settings.set_unit_test_response(
        ValueMap{{"success", false}, {"code", 14}, {"msg", "taken"}, {"data", ValueMap{{"suggested", "pell7"}}}});
    settings.check_username(account, "pell");
    settings.set_unit_test_response(reply_with({{"valid_user", true}}));
    settings.check_username(account, "free");
    // An empty name is reported as missing data without using a reply, so none is queued for it.
    settings.check_username(account, "");
    EXPECT_THAT(checks, testing::ElementsAre(std::pair(Code::ClientUserExists, std::string("pell7")),
                                             std::pair(Code::None, std::string()),
                                             std::pair(Code::ClientMissingData, std::string())));

    std::vector<Code> logouts;
    QVAccountLogout::on_qv_account_logout_event.subscribe(
        this, [&](Code code, const std::string&, const auto&) { logouts.push_back(code); });
    account->QVID = "q";
    // The logout holds on the device even when the server fails: listeners get the server's code,
    // but the token and the id are cleared all the same.
    QVAccountLogout::Instance().set_unit_test_response(refusal(Code::ServerDatabaseError));
    QVAccountLogout::Instance().logout_qv_account(account);
    EXPECT_THAT(logouts, testing::ElementsAre(Code::ServerDatabaseError));
    EXPECT_FALSE(account->IsLoggedIn());
    EXPECT_EQ(account->QVID, "");
}

TEST_F(AccountComponents, ACreateAnsweredWithASuggestionLogsInInstead) {
    AccountsManager::Instance().initialize();
    AccountsManager::Instance().set_is_sync_mode(true);
    std::vector<Code> failures;
    AccountsManager::on_login_failed_event.subscribe(this,
                                                     [&](Code code, const std::string&) { failures.push_back(code); });
    std::vector<Code> logins;
    QVAccountLogin::on_qv_account_login_event.subscribe(
        this, [&](Code code, const std::string&, const auto&) { logins.push_back(code); });
    auto& login = QVAccountLogin::Instance();
    // The first reply answers the create. Its suggestion means that the name exists, so the
    // component goes on to a login, which takes the second reply. Both must be queued now, as the
    // second call follows by itself.
    login.set_unit_test_response(reply_with({{"suggested", "pell2"}, {"qv_id", "q"}, {"session_token", "t"}}));
    login.set_unit_test_response(refusal(Code::ServerUserDoesntExist));

    const auto account = AccountsManager::Instance().Account();
    AccountsManager::Instance().login_with_credentials(account);
    // Follow-up work is handed to later frames, so the outcome can be read only after some have
    // run.
    Testing::run_frames(3);
    // The account takes the player id as its name, not the suggested "pell2", and keeps none of
    // the id in the first reply.
    EXPECT_EQ(account->QVUsername, UserIDs::get_user_id(UserIDType::PlayerID));
    EXPECT_EQ(account->QVID, "");
    // The turn from create to login is not announced, so listeners hear one result for the two
    // calls.
    EXPECT_THAT(logins, testing::ElementsAre(Code::ServerUserDoesntExist));
    EXPECT_THAT(failures, testing::ElementsAre(Code::ServerUserDoesntExist)) << "only the login's failure";
}

TEST_F(AccountComponents, AnEnvironmentSwitchLogsOutAndClearsTheAccount) {
    AccountsManager::Instance().initialize();
    const auto account = AccountsManager::Instance().Account();
    account->QVID = "q-3";
    account->QVUsername = "pell";
    account->QVPasswordHash = "hash";
    account->set_session_token("t-3");
    int logouts = 0;
    AccountsManager::on_logout_event.subscribe(this, [&] { ++logouts; });
    // The environment switch below logs the account out by itself, and that logout call needs an
    // answer waiting.
    QVAccountLogout::Instance().set_unit_test_response(reply_with({}));

    NetworkEnvironmentManager::initialize();
    NetworkEnvironmentManager::set_network_environment(EnvironmentType::Staging);
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(AccountsManager::Instance().IsLoggedIn());
    EXPECT_EQ(AccountsManager::Instance().QVID(), "");
    EXPECT_EQ(AccountsManager::Instance().QVUsername(), "");
    // The public key came from the server of the previous environment, so it must go with the
    // account.
    EXPECT_FALSE(DataEncryptor::ServerRSA());

    StatusReport::send_system_status_request();
    // The report says whether a token exists and never shows the token itself. After the switch
    // both answers are False and the display name is empty.
    EXPECT_EQ(StatusReport::SystemStatus().at("Ostrik").at("AccountsManager"),
              "\tIsLoggedIn False\n\tQVSessionToken False\n\tQVDisplayName \n");
}

}  // namespace
}  // namespace Ostrik
