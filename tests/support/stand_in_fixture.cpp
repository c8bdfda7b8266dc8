#include "support/stand_in_fixture.h"

#include "app/register_types.h"
#include "engine/core/files.h"
#include "engine/device/settings.h"
#include "engine/net/network.h"
#include "framework/foundation/logging/file_logger.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/server/data_encryptor.h"
#include "framework/services/server/message_auth.h"
#include "framework/services/server/qv_server_call.h"
#include "standins/install.h"
#include "support/frames.h"

namespace Testing {

StandInFixture::StandInFixture(Standins::ServerOptions options)
    : m_server(std::make_unique<Standins::StandInServer>(std::move(options))) {
    App::register_types();
    Standins::install();
    Ostrik::UserIDs::initialize();
}

StandInFixture::~StandInFixture() {
    m_server->stop();
    Engine::Network::set_socket_of(m_server->Url(), {});
}

void StandInFixture::start() {
    m_server->start();
    Engine::Settings::set("server.url", m_server->Url());
    if (!m_server->SocketPath().empty()) Engine::Network::set_socket_of(m_server->Url(), m_server->SocketPath());
}

std::string StandInFixture::sign_in(const std::string& account_id) {
    const std::string token =
        Sessions().open(account_id, Ostrik::DataEncryptor::AesKey(), Ostrik::MessageAuth::SigningKey());
    Ostrik::QVServerCall::set_session_token(token);
    return token;
}

Engine::Value StandInFixture::call(Engine::ValueMap body, bool encrypted, const std::string& path, std::string nonce,
                                   std::shared_ptr<Engine::ValueMap> query) {
    auto call = std::make_shared<Ostrik::QVServerCall>(m_server->Url() + path, std::move(query),
                                                       std::make_shared<Engine::ValueMap>(std::move(body)), encrypted,
                                                       Ostrik::QVServerCall::SYSTEM_VERSION, std::move(nonce));
    std::optional<Engine::Value> result;
    call->on_call_finished_event.subscribe(
        [&result](const std::shared_ptr<Ostrik::QVServerCall>&, const Engine::Value& reply) { result = reply; });
    call->connect();
    finish_pending_work();
    EXPECT_TRUE(result) << "the call never finished";
    return result.value_or(Engine::Value());
}

std::string network_log() {
    const auto path = Ostrik::FileLogger::get_log(Ostrik::QVServerCall::NETWORK_FILE_LOG_NAME);
    if (!path) return {};
    return Engine::Files::read_text(*path).value;
}

}  // namespace Testing
