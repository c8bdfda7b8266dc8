#include "support/logged_in_server.h"

#include "app/register_types.h"
#include "engine/device/settings.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/server/data_encryptor.h"
#include "framework/services/server/message_auth.h"
#include "framework/services/server/qv_server_call.h"
#include "standins/server/server_sessions.h"
#include "support/time_server.h"

namespace Testing {

using Ostrik::QVServerCall;

void LoggedInServer::TokenRepair::renew_token(const std::shared_ptr<Ostrik::QVAccount>&, Done done) {
    ++repairs;
    pending = std::move(done);
}

void LoggedInServer::TokenRepair::relogin(const std::shared_ptr<Ostrik::QVAccount>&, Done done) {
    ++repairs;
    pending = std::move(done);
}

void LoggedInServer::TokenRepair::finish() {
    if (renews_on_server) {
        if (const auto token = server->Context().sessions.renew(QVServerCall::SessionToken())) {
            QVServerCall::set_session_token(*token);
        }
    }
    std::exchange(pending, nullptr)(QVServerCall::ErrorCode::None, "");
}

LoggedInServer::LoggedInServer(Standins::ServerOptions options) {
    App::register_types();
    Ostrik::UserIDs::initialize();
    // The server's threads call this, so `m_now` must outlive the server; it is declared before
    // `m_server` and therefore destroyed after it.
    if (!options.now) options.now = [this] { return m_now.load(); };
    options.time_port = -1;
    m_server = std::make_unique<Standins::StandInServer>(std::move(options));
    m_server->start();
    Engine::Settings::set("server.url", m_server->Url());
    // The repair keeps a bare pointer, so `finish` must not be called once this object is gone.
    repair->server = this;
    Ostrik::QVFixTokenThenResend::set_service(repair);
    start_network_state();
}

LoggedInServer::~LoggedInServer() {
    m_server->stop();
}

std::string LoggedInServer::log_in(const std::string& account_id) {
    // The keys come first, because the session is opened with the keys that the device holds at
    // that moment.
    Ostrik::DataEncryptor::init_crypto_keys(false);
    const std::string token =
        Context().sessions.open(account_id, Ostrik::DataEncryptor::AesKey(), Ostrik::MessageAuth::SigningKey());
    QVServerCall::set_session_token(token);
    return token;
}

void LoggedInServer::expire_session() {
    Context().sessions.expire(QVServerCall::SessionToken());
}

}  // namespace Testing
