/*
 * Answers the requests of two sign-in services with one made-up player, whose name and ids are
 * kept in the data folder so that later runs meet the same player. Answers to callbacks go through
 * the main-thread dispatcher. Tokens, auth codes and signatures are random guids made for each
 * request and stored nowhere. Without an open data folder everything still answers, but nothing is
 * logged or remembered.
 */
#include "standins/phone/desktop_sign_in.h"

#include <fmt/format.h>

#include "engine/core/data/json.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/core/text/strings.h"
#include "engine/device/folders.h"
#include "engine/device/settings.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/social/qv_game_center_manager.h"
#include "standins/phone/desktop_user_ids.h"

namespace Standins {
namespace {

using Ostrik::MainThreadDispatcher;

void note(std::string_view line) {
    if (!Engine::Folders::IsOpen()) return;
    Engine::Files::append(Engine::Folders::Data() / "phone" / "sign_in.log", fmt::format("{}\n", line)).or_log();
}

// Empty when the folder is closed, the file cannot be read or it holds only blanks; the caller
// takes each of these as no name yet.
std::string stored_name() {
    if (!Engine::Folders::IsOpen()) return {};
    const auto stored = Engine::Files::read_text(Engine::Folders::Data() / "phone" / "player_name.txt");
    return stored ? std::string(Engine::trim(*stored)) : std::string();
}

}  // namespace

std::string desktop_player_name() {
    if (auto name = stored_name(); !name.empty()) return name;
    const auto names = Engine::Settings::get_list("accounts.player_names");
    std::string name =
        names.empty()
            ? std::string("Player")
            : names[static_cast<std::size_t>(Engine::Random::Global().range(0, static_cast<int>(names.size())))];
    // Storing the pick is what makes it last. With the folder closed, the next call picks again
    // and may give another name.
    if (Engine::Folders::IsOpen()) {
        Engine::Files::write_atomic(Engine::Folders::Data() / "phone" / "player_name.txt", name).or_log();
    }
    return name;
}

void DesktopGooglePlayGames::initialize(const Ostrik::GooglePlayGamesClientConfiguration& configuration,
                                        bool debug_logging) {
    note(fmt::format("GooglePlayGames initialize saved_games={} server_auth_code={} id_token={} logging={}",
                     configuration.enable_saved_games, configuration.request_server_auth_code,
                     configuration.request_id_token, debug_logging));
}

void DesktopGooglePlayGames::authenticate(bool silent, Engine::Action<bool> answer) {
    note(fmt::format("GooglePlayGames authenticate silent={}", silent));
    MainThreadDispatcher::call_on_main({this, [this, answer] {
                                            // Set before the answer goes out, so a callback that
                                            // asks is_authenticated already gets true.
                                            m_is_authenticated = true;
                                            answer(true);
                                        }});
}

void DesktopGooglePlayGames::sign_out() {
    note("GooglePlayGames sign_out");
    // Only the flag is cleared. The stored name and id stay, so the next authenticate brings back
    // the same player.
    m_is_authenticated = false;
}

Ostrik::GooglePlayGamesProfile DesktopGooglePlayGames::local_user() {
    return {.id = "g" + DesktopUserIDs::id_named("google_play_games"), .user_name = desktop_player_name()};
}

std::string DesktopGooglePlayGames::display_name() {
    return desktop_player_name();
}

void DesktopGooglePlayGames::load_friends(Engine::Action<bool, std::vector<Ostrik::GooglePlayGamesProfile>> answer) {
    note("GooglePlayGames load_friends");
    // Reports success with an empty list: the player simply has no friends.
    MainThreadDispatcher::call_on_main({this, [answer] { answer(true, {}); }});
}

std::string DesktopGooglePlayGames::id_token() {
    note("GooglePlayGames id_token");
    return Engine::new_guid();
}

void DesktopGooglePlayGames::request_server_auth_code(Engine::Action<std::string> answer) {
    note("GooglePlayGames request_server_auth_code");
    MainThreadDispatcher::call_on_main({this, [answer] { answer(Engine::new_guid()); }});
}

void DesktopGameCenter::authenticate_local_user() {
    note("GameCenter authenticate_local_user");
    // Captures nothing, so the task does not depend on this object still being there when it runs.
    // The login is reported first, then the player's details as JSON.
    MainThreadDispatcher::call_on_main([] {
        Ostrik::QVGameCenterManager::on_login_complete(true);
        const Engine::ValueMap data{{"player_id", "G:" + DesktopUserIDs::id_named("game_center")},
                                    {"display_name", desktop_player_name()},
                                    {"signature", Engine::new_guid()}};
        Ostrik::QVGameCenterManager::authentication_info_retrieval_finished(Engine::Json::write(data));
    });
}

}  // namespace Standins
