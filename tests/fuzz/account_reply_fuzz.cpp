#include <cstdlib>

#include "app/register_types.h"
#include "engine/core/data/bytes.h"
#include "engine/core/data/json.h"
#include "engine/core/lifeline.h"
#include "engine/device/preferences.h"
#include "engine/device/settings.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/accounts/qv_account.h"
#include "framework/services/accounts/qv_account_login.h"
#include "framework/services/accounts/qv_account_sessions.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/server/data_encryptor.h"
#include "framework/services/server/get_geo_location.h"
#include "framework/services/server/qv_server_call.h"
#include "framework/services/social/qv_game_center_manager.h"
#include "standins/install.h"
#include "standins/server/qv_protocol.h"
#include "support/frames.h"
#include "support/test_server.h"

using namespace Ostrik;

namespace {

using Code = QVServerCall::ErrorCode;

struct Listener : Engine::Tracked {};

/// The studio server, answering every call with the input.
Testing::TestServer& server() {
    static auto* s_server = [] {
        auto* server = new Testing::TestServer();
        Engine::Settings::set("server.url", server->url(""));
        return server;
    }();
    return *s_server;
}

/// A key that the server sent is kept as XML, which gives the same key again. The library's check of a modulus that
/// is no product of two large primes is a random test, so such a key may pass once and fail when it is read back.
void check_kept_key() {
    if (!DataEncryptor::ServerRSA()) return;
    const std::string kept = DataEncryptor::get_server_key_as_xml();
    DataEncryptor::set_server_key_from_xml(kept);
    if (DataEncryptor::ServerRSA() && DataEncryptor::get_server_key_as_xml() != kept) std::abort();
}

// The data of the reply, which arrives signed as the server signs it: the envelope is the server call's own.
void read_geo_location(std::string_view text) {
    const auto data = Engine::Json::parse_map(text);
    if (!data) return;
    server().answer("/*", {.body = Standins::QVProtocol::signed_reply(*data, "2027-01-05T12:00:00+00:00"),
                           .headers = {{"Content-Type", "application/json"}}});
    GetGeoLocation::set_current_geo_location({});
    // A renewal or a login before may have left another token, or none.
    QVServerCall::set_session_token("fuzz-session");
    int answers = 0;
    const Listener listener;
    GetGeoLocation::on_get_geo_location_finished_event.subscribe(&listener, [&](const GeoLocationInfo&) { ++answers; });
    GetGeoLocation::get_current_geo_location();
    Testing::finish_pending_work();
    if (answers != 1) std::abort();
    const Engine::Value* country = data->get(GetGeoLocation::COUNTRY_CODE_KEY);
    if (country && !country->IsNull() && GetGeoLocation::CurrentGeoLocation().CountryCode != country->to_string())
        std::abort();
}

// The data of a login reply: the account takes it whole or not at all.
void read_login(std::string_view text) {
    const auto data = Engine::Json::parse_map(text);
    if (!data) return;
    server().answer("/*", {.body = R"({"success":true,"code":0,"msg":"","data":{}})"});
    auto account = std::make_shared<QVAccount>();
    account->QVUsername = "pell";
    const auto [code, message] = QVAccountLogin::Instance().create_or_login_parse_response(*data, account);
    Testing::finish_pending_work();
    if (code != Code::None && (!account->QVID.empty() || account->IsLoggedIn())) std::abort();
    if (code == Code::None && (!DataEncryptor::ServerRSA() || account->SessionToken().empty())) std::abort();
    check_kept_key();
}

// The whole reply to a renewal, which finishes once, and leaves the account logged in only with a key.
void read_renewal(std::string_view text) {
    server().answer("/*", {.body = R"({"success":true,"code":0,"msg":"","data":{}})"});
    auto& sessions = QVAccountSessions::Instance();
    auto account = std::make_shared<QVAccount>();
    account->set_session_token("old");
    std::vector<Code> finished;
    const Listener listener;
    QVAccountSessions::on_account_renew_token_finished_event.subscribe(
        &listener, [&](Code code, const std::string&, const auto&) { finished.push_back(code); });
    sessions.set_unit_test_response(text);
    sessions.renew_token(account);
    Testing::finish_pending_work();
    if (finished.size() > 1) std::abort();
    if (!finished.empty() && finished[0] == Code::None && (!DataEncryptor::ServerRSA() || !account->IsLoggedIn()))
        std::abort();
    check_kept_key();
}

// What the phone's Game Center hands over once the player signs in.
void read_game_center(std::string_view text) {
    QVGameCenterManager::authentication_info_retrieval_finished(std::string(text));
    const auto data = Engine::Json::parse_map(text);
    const Engine::Value* player = data ? data->get(QVGameCenterManager::JSON_KEY_PLAYER_ID) : nullptr;
    if (player && player->as_text() && !player->as_text()->empty() &&
        QVGameCenterManager::UserID() != *player->as_text())
        std::abort();
    QVGameCenterManager::logout();
}

void read_public_key(std::string_view text) {
    if (DataEncryptor::set_server_public_key(text) != DataEncryptor::ServerRSA().has_value()) std::abort();
    check_kept_key();
}

}  // namespace

/// The replies of the studio server that set the server's public key, a login's data and a renewal's whole reply,
/// the key on its own, the geo-location reply and what Game Center reports, chosen by the first byte. No data
/// folder is open, so nothing is written to the disk.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_ready = [] {
        Engine::Settings::reload();
        Engine::Preferences::reload();
        App::register_types();
        DebugManager::set_log_level(LogLevel::LogNone);
        Standins::install();
        MainThreadDispatcher::initialize();
        UserIDs::initialize();
        server();
        return true;
    }();
    (void)s_ready;
    if (size == 0) return 0;
    const Engine::ByteView bytes(data + 1, size - 1);
    const std::string_view text = Engine::as_text(bytes);
    switch (data[0] % 5) {
        case 0: read_geo_location(text); break;
        case 1: read_login(text); break;
        case 2: read_renewal(text); break;
        case 3: read_game_center(text); break;
        default: read_public_key(text); break;
    }
    DataEncryptor::clear_server_keys();
    return 0;
}
