/*
 * Exercises the sign-in chain from the platform plugins up to the account services. Game Center is
 * driven by feeding its manager raw data strings, and Google Play Games by a scripted plugin,
 * while account and link requests are answered by JSON replies queued with set_unit_test_response.
 * Results come back through static events, which the tests subscribe to before they act and then
 * compare as counts or lists. Work that is spread over time moves on only when a test runs frames
 * or seconds, so what is expected before and after such a call differs on purpose.
 */
#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/accounts/accounts_manager.h"
#include "framework/services/accounts/qv_account.h"
#include "framework/services/accounts/qv_account_login.h"
#include "framework/services/accounts/qv_account_social_link.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/server/network_environment_manager.h"
#include "framework/services/social/qv_game_center_manager.h"
#include "framework/services/social/qv_google_play_games_manager.h"
#include "framework/services/social/social_api_relay.h"
#include "framework/services/social/social_manager.h"
#include "standins/install.h"
#include "support/frames.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using Code = QVServerCall::ErrorCode;

// Shared start for the sign-in tests. The fixture passes itself as the owner of its event
// subscriptions, which is why it also derives from Engine::Tracked.
class SignIn : public testing::Test, public Engine::Tracked {
protected:
    // The constructor runs before the test body, so a plugin that a test installs itself comes
    // after Standins::install and takes its place.
    SignIn() {
        App::register_types();
        Standins::install();
        MainThreadDispatcher::initialize();
        UserIDs::initialize();
        // Canned replies answer in place of the server, which is never reached.
        NetworkEnvironmentManager::UnitTestURLActive = true;
    }

    // Call this before the first action of a test, since an event raised earlier would not be
    // counted.
    void count_game_center_events() {
        QVGameCenterManager::on_login_complete_event.subscribe(this, [this] { ++m_completed; });
        QVGameCenterManager::on_login_failed_event.subscribe(this, [this] { ++m_failed; });
        QVGameCenterManager::on_login_authentication_timeout_event.subscribe(this, [this] { ++m_timeouts; });
    }

    Testing::Sandbox m_sandbox;
    int m_completed = 0;
    int m_failed = 0;
    int m_timeouts = 0;
};

/// A Game Center that never answers by itself.
class SilentGameCenter : public GameCenterPlugin {
public:
    // Only counts the request and reports nothing back, so a login stays open until the time-out
    // runs or the test hands over the data itself.
    void authenticate_local_user() override { ++requests; }
    int requests = 0;
};

// Walks one player through refused data, good data, refused data again and a logout, with the
// failure count carried along throughout.
TEST_F(SignIn, GameCenterSignsInOnlyWithAPlayerId) {
    Engine::Device::set_profile({.platform = Engine::Platform::IOS});
    count_game_center_events();

    // Empty text, valid JSON without a player id, and text that is not JSON must all fail in the
    // same way. Each one raises the failed event once, which gives the 3 checked after the loop.
    for (const char* data : {"", R"({"display_name":"Nameless"})", "not json"}) {
        QVGameCenterManager::authentication_info_retrieval_finished(data);
        EXPECT_FALSE(QVGameCenterManager::IsLoggedIn()) << data;
        EXPECT_EQ(QVGameCenterManager::SessionToken(), "") << data;
    }
    EXPECT_EQ(m_failed, 3);

    const std::string good = R"({"player_id":"G:17","display_name":"Ansgar Pell","signature":"abc"})";
    QVGameCenterManager::authentication_info_retrieval_finished(good);
    EXPECT_TRUE(QVGameCenterManager::IsLoggedIn());
    EXPECT_EQ(QVGameCenterManager::UserID(), "G:17");
    // The session token is the whole string as it was received, not a field taken out of it, so
    // the comparison is with the complete JSON text.
    EXPECT_EQ(QVGameCenterManager::SessionToken(), good);
    EXPECT_EQ(UserIDs::get_user_id(UserIDType::GameCenter), "G:17");

    // Later data without an id fails, and leaves the player as they were.
    QVGameCenterManager::authentication_info_retrieval_finished(R"({"display_name":"Someone"})");
    // The count goes on from the 3 failures above. The failed event alone does not mean that
    // nobody is signed in: the earlier player and name are still there.
    EXPECT_EQ(m_failed, 4);
    EXPECT_TRUE(QVGameCenterManager::IsLoggedIn());
    EXPECT_EQ(QVGameCenterManager::UserName(), "Ansgar Pell");

    QVGameCenterManager::logout();
    EXPECT_EQ(QVGameCenterManager::SessionToken(), "");
}

// Checks that repeated logins share a single time-out, and that running into it does not close the
// door to data that arrives afterwards.
TEST_F(SignIn, GameCenterTimesOutOnceAndLateDataStillSignsIn) {
    Engine::Device::set_profile({.platform = Engine::Platform::IOS});
    // The test keeps its own shared pointer to the plugin so that it can read the request count
    // after the install.
    const auto platform = std::make_shared<SilentGameCenter>();
    GameCenterPlugin::install(platform);
    count_game_center_events();

    // Both calls are passed on to the platform, hence two requests, but the second must not start
    // another time-out beside the first.
    QVGameCenterManager::login();
    QVGameCenterManager::login();
    EXPECT_EQ(platform->requests, 2);
    // The two waits bracket the limit: nothing has happened after 9.5 seconds, and after 10.5
    // seconds in total the time-out has been raised.
    Testing::run_seconds(9.5);
    EXPECT_EQ(m_timeouts, 0);
    Testing::run_seconds(1);
    EXPECT_EQ(m_timeouts, 1) << "one time-out routine for both attempts";
    // A time-out is reported through both events, so a listener to the failed event alone hears of
    // it too.
    EXPECT_EQ(m_failed, 1);

    // The attempt has already been reported as failed, yet the data is accepted and raises the
    // completed event for the first time.
    QVGameCenterManager::authentication_info_retrieval_finished(R"({"player_id":"G:5","display_name":"Late"})");
    EXPECT_TRUE(QVGameCenterManager::IsLoggedIn());
    EXPECT_EQ(m_completed, 1);
}

// No device profile is set here, so the test runs on the default one, for which Game Center is
// expected to be refused.
TEST_F(SignIn, OnAndroidGameCenterFailsAtOnceAndTheSignInsResolveAfterGooglePlayGames) {
    std::vector<std::string> results;
    int resolved = 0;
    SocialManager::on_login_event.subscribe(this, [&](const std::string& id, Code code, const std::string&) {
        // Each answer is kept as the adapter id and the name of its code, for example "GameCenter
        // ClientNotAllowed".
        results.push_back(fmt::format("{} {}", id, Engine::enum_name(code)));
    });
    SocialManager::on_all_logins_resolved_event.subscribe(this, [&] { ++resolved; });
    SocialManager::Instance().initialize();
    SocialManager::Instance().login_all();
    // Even with one adapter that cannot sign in, login_all returns before the logins count as
    // resolved; that takes the frames run next.
    EXPECT_EQ(resolved, 0);
    Testing::run_frames(3);
    // The order in which the adapters answer is not part of the contract, so it is not compared. A
    // refused sign-in counts as an answer just as a successful one does, and the resolved event
    // comes once for both.
    EXPECT_THAT(results, testing::UnorderedElementsAre("GameCenter ClientNotAllowed", "GooglePlayGames None"));
    EXPECT_EQ(resolved, 1);
    EXPECT_TRUE(SocialManager::Instance().IsStarted());
    const auto adapter = SocialManager::Instance().get_adapter("GooglePlayGames");
    ASSERT_TRUE(adapter);
    EXPECT_THAT(adapter->SessionToken(), testing::StartsWith(R"({"AuthCode":)"));
    EXPECT_EQ(adapter->form_social_account_info_dict().size(), 2u);
    // The default of -1 tells a key that was never written from a stored 0, so this proves that
    // the successful sign-in wrote 1.
    EXPECT_EQ(Engine::Preferences::get_int(QVGooglePlayGamesManager::AUTO_SIGN_IN_AVAILABLE_SAVE_KEY, -1), 1);
    EXPECT_FALSE(SocialManager::Instance().get_adapter("Nothing"));
}

/// A Google Play Games service that answers at once, as told.
class ScriptedGames : public GooglePlayGamesPlugin {
public:
    // Takes the next result from the front of answers and fails once the list is empty. The state
    // is set before the callback runs, because the callback runs inside this call and may ask
    // is_authenticated at once. With answers {false, true}, the first call fails and the second
    // succeeds.
    void authenticate(bool silent, Engine::Action<bool> answer) override {
        attempts.push_back(silent ? "silent" : "interactive");
        const bool success = !answers.empty() && answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        authenticated = success;
        answer(success);
    }
    bool is_authenticated() override { return authenticated; }
    GooglePlayGamesProfile local_user() override { return {.id = "g-me", .user_name = "Me"}; }
    // Hands over whatever list the test has set at that moment, also within the call, so changing
    // friends between two loads plays a changed list on the service.
    void load_friends(Engine::Action<bool, std::vector<GooglePlayGamesProfile>> answer) override {
        answer(true, friends);
    }

    std::vector<bool> answers;
    std::vector<std::string> attempts;
    std::vector<GooglePlayGamesProfile> friends;
    bool authenticated = false;
};

TEST_F(SignIn, GooglePlayGamesFallsBackToAnInteractiveSignInAndKeepsItsFriends) {
    const auto games = std::make_shared<ScriptedGames>();
    GooglePlayGamesPlugin::install(games);
    const auto manager = QVGooglePlayGamesManager::Instance();
    ASSERT_TRUE(manager);
    int failed = 0;
    QVGooglePlayGamesManager::on_login_failed_event.subscribe(this, [&] { ++failed; });

    // One login(true) uses up both answers: the silent attempt fails, the interactive one follows
    // and fails too. Only the end of the whole login is reported, so the failed event comes once,
    // not twice.
    games->answers = {false, false};
    manager->login(true);
    EXPECT_THAT(games->attempts, testing::ElementsAre("silent", "interactive"));
    EXPECT_EQ(failed, 1);
    // The stored 0 records that automatic sign-in did not work, where a successful login_all
    // leaves 1.
    EXPECT_EQ(Engine::Preferences::get_int(QVGooglePlayGamesManager::AUTO_SIGN_IN_AVAILABLE_SAVE_KEY, -1), 0);
    EXPECT_FALSE(manager->IsLoggedIn());

    games->answers = {true};
    manager->login(false);
    ASSERT_TRUE(manager->IsLoggedIn());
    EXPECT_EQ(UserIDs::get_user_id(UserIDType::GooglePlayGames), "g-me");
    // The signed-in player is found by id like a friend, and as the same object that CurrentUser
    // returns.
    EXPECT_EQ(manager->get_friend("g-me"), manager->CurrentUser());

    // The second friend has no name on purpose, to reach the fallback name checked below.
    games->friends = {
        {.id = "f1", .user_name = "Zora"}, {.id = "f2", .user_name = ""}, {.id = "f3", .user_name = "Ada"}};
    manager->load_friends();
    // The second load brings only f1, under a new name. It updates f1 and leaves f2 and f3 in
    // place, so loading merges into the known friends and does not replace them.
    games->friends = {{.id = "f1", .user_name = "Zora Lind"}};
    manager->load_friends();
    EXPECT_THAT(manager->FriendIds(), testing::ElementsAre("f1", "f2", "f3")) << "a reload removes no one";
    EXPECT_EQ(manager->get_friend("f1")->UserName(), "Zora Lind");
    EXPECT_EQ(manager->get_friend("f2")->UserName(), "Unknown User");
    EXPECT_FALSE(manager->get_friend("f2")->PictureLoaded());
    EXPECT_FALSE(manager->get_friend(""));
    std::vector<std::string> sorted;
    // Sorting goes by the name that is shown: the nameless f2 stands as "Unknown User" between
    // "Ada" and "Zora Lind", where an empty name would have come first.
    for (const auto& player : manager->get_friends_sorted_by_name()) sorted.push_back(player->UserName());
    EXPECT_THAT(sorted, testing::ElementsAre("Ada", "Unknown User", "Zora Lind"));

    // Unlike a reload, a logout does empty the list of friends, and the stored flag is 0
    // afterwards.
    manager->logout();
    EXPECT_FALSE(manager->IsLoggedIn());
    EXPECT_TRUE(manager->Friends().empty());
    EXPECT_EQ(Engine::Preferences::get_int(QVGooglePlayGamesManager::AUTO_SIGN_IN_AVAILABLE_SAVE_KEY, -1), 0);
}

// The mirror image of the Android test: here Google Play Games is the one refused. It must still
// answer, or the resolved event would wait for it.
TEST_F(SignIn, OnIOSGooglePlayGamesAnswersAtOnceSoTheSignInsResolve) {
    Engine::Device::set_profile({.platform = Engine::Platform::IOS});
    std::vector<std::string> results;
    SocialManager::on_login_event.subscribe(this, [&](const std::string& id, Code code, const std::string&) {
        results.push_back(fmt::format("{} {}", id, Engine::enum_name(code)));
    });
    int resolved = 0;
    SocialManager::on_all_logins_resolved_event.subscribe(this, [&] { ++resolved; });
    SocialManager::Instance().initialize();
    SocialManager::Instance().login_all();
    Testing::run_frames(3);
    EXPECT_FALSE(QVGooglePlayGamesManager::Instance()->IsInitialized());
    EXPECT_THAT(results, testing::UnorderedElementsAre("GooglePlayGames ClientNotAllowed", "GameCenter None"));
    EXPECT_EQ(resolved, 1);
}

// Two accounts are linked, and the second link is removed while the first is being validated.
TEST_F(SignIn, ALinkRemovedWhileQueuedIsSkipped) {
    auto account = std::make_shared<QVAccount>();
    account->set_session_token("token");
    account->link_social_account("GameCenter", "gamecenter", "G:1", "data");
    account->link_social_account("GooglePlayGames", "gpgs", "g1", "code");
    std::vector<Code> links;
    // This listener is subscribed before the one that moves the validation on, and the test relies
    // on that order: the unlink must be done by the time the next account is picked.
    QVAccountSocialLink::on_account_link_event.subscribe(this, [&](Code code, const std::string&) {
        links.push_back(code);
        account->unlink_social_account("GooglePlayGames");
    });
    auto& social = QVAccountSocialLink::Instance();
    QVAccountSocialLink::on_account_link_event.subscribe(&social,
                                                         &QVAccountSocialLink::validate_all_social_accounts_listener);
    social.set_unit_test_response(R"({"success":true,"code":0,"msg":"","data":{}})");
    // A second good reply is queued although only one request should go out. If the removed link
    // were still sent, it would succeed and add a second None to the list.
    social.set_unit_test_response(R"({"success":true,"code":0,"msg":"","data":{}})");

    social.validate_all_social_accounts(account);
    EXPECT_THAT(links, testing::ElementsAre(Code::None));
    EXPECT_TRUE(social.PendingAdapterID().empty());
}

TEST_F(SignIn, ARefusedSocialLinkIsRemovedAndTheNextOneFollows) {
    auto account = std::make_shared<QVAccount>();
    account->link_social_account("GameCenter", "gamecenter", "G:1", "data");
    account->link_social_account("GooglePlayGames", "gpgs", "g1", "code");
    std::vector<Code> links;
    QVAccountSocialLink::on_account_link_event.subscribe(this,
                                                         [&](Code code, const std::string&) { links.push_back(code); });
    auto& social = QVAccountSocialLink::Instance();
    QVAccountSocialLink::on_account_link_event.subscribe(&social,
                                                         &QVAccountSocialLink::validate_all_social_accounts_listener);
    // Replies are used in the order they are queued. The first refuses the GameCenter link, its
    // code 14 arriving as ServerUserExists, and the second accepts GooglePlayGames. The refusal
    // removes only the link it concerns.
    social.set_unit_test_response(R"({"success":false,"code":14,"msg":"taken"})");
    social.set_unit_test_response(R"({"success":true,"code":0,"msg":"","data":{}})");

    social.validate_all_social_accounts(account);
    EXPECT_THAT(links, testing::ElementsAre(Code::ServerUserExists, Code::None));
    EXPECT_FALSE(account->is_social_account_linked("GameCenter"));
    EXPECT_TRUE(account->is_social_account_linked("GooglePlayGames"));
}

// Checks that a login requested while another renewal is in progress is kept and carried out
// later, not dropped or mixed in.
TEST_F(SignIn, ALoginAskedForDuringASocialValidationRunsAfterIt) {
    AccountsManager::Instance().initialize();
    AccountsManager::Instance().set_is_sync_mode(true);
    SocialManager::Instance().login_all();
    Testing::run_frames(3);
    std::vector<Code> logins;
    QVAccountLogin::on_qv_account_login_event.subscribe(
        this, [&](Code code, const std::string&, const auto&) { logins.push_back(code); });
    // The queued refusal makes the login easy to recognise: its code 15 must come out as
    // ServerUserDoesntExist.
    QVAccountLogin::Instance().set_unit_test_response(R"({"success":false,"code":15,"msg":"No such account."})");

    auto account = std::make_shared<QVAccount>();
    account->QVID = "qv-1";
    AccountsManager::renew_session_tokens_then_validate_social(account);
    EXPECT_EQ(AccountsManager::PendingSessionRenewAction(), SessionRenewAction::ValidateSocial);
    AccountsManager::renew_social_tokens_then_login(account);
    // The request is made twice while the validation is still pending, yet the list below holds a
    // single login result.
    AccountsManager::renew_social_tokens_then_login(account);
    Testing::run_frames(5);
    EXPECT_THAT(logins, testing::ElementsAre(Code::ServerUserDoesntExist));
    // With the work done, the pending action must be back at None.
    EXPECT_EQ(AccountsManager::PendingSessionRenewAction(), SessionRenewAction::None);
}

// A relay with empty send and response steps, so that the building of the request body can be
// tested without a request.
class NamedRelay : public SocialApiRelay {
public:
    void send() override {}
    void process_server_response(const Engine::Value&) override {}
};

TEST_F(SignIn, TheSocialApiBodyNamesThePlayerAndOnlyWholeSecondaryIds) {
    NamedRelay relay;
    EXPECT_FALSE(relay.get_base_server_data_dictionary().contains(SocialApiRelay::PLAYER_ID_KEY));
    relay.PlayerId = "p-1";
    // Only a pair with both parts filled is sent, joined by an underscore: {"gpgs", "g-1"} becomes
    // "gpgs_g-1", while the pair without an id and the pair without a name are left out.
    relay.SecondaryPlayerIds = {{"gpgs", "g-1"}, {"gamecenter", ""}, {"", "lost"}};
    const auto data = relay.get_base_server_data_dictionary();
    EXPECT_EQ(data.get(SocialApiRelay::PLAYER_ID_KEY)->to_string(), "p-1");
    EXPECT_EQ(*data.get(SocialApiRelay::SECONDARY_PLAYER_IDS_KEY), Engine::Value(Engine::ValueList{"gpgs_g-1"}));
    EXPECT_TRUE(data.contains(SocialApiRelay::SERVER_TIME_KEY));
    EXPECT_TRUE(SocialApiRelay::get_base_data_dictionary().contains(SocialApiRelay::BUILD_KEY));
}

}  // namespace
}  // namespace Ostrik
