#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/data/value.h"
#include "standins/server/server_router.h"
#include "standins/server/server_sessions.h"
#include "standins/server/stand_in_server.h"
#include "support/sandbox.h"

namespace Testing {

/// Our server on a free loopback port, or on the socket that the options name, in memory, with the settings of the
/// studio server pointed at it. Add routes with `Router()` before `start()`.
class StandInFixture : public testing::Test {
protected:
    explicit StandInFixture(Standins::ServerOptions options = {});
    ~StandInFixture() override;

    void start();
    Standins::ServerRouter& Router() { return m_server->Router(); }
    Standins::ServerSessions& Sessions() { return m_server->Context().sessions; }
    Standins::StandInServer& Server() { return *m_server; }

    /// Opens a session of the account with the device's keys and makes its token the device's.
    std::string sign_in(const std::string& account_id);

    /// Sends one server call and runs frames until its result, which it gives.
    Engine::Value call(Engine::ValueMap body, bool encrypted, const std::string& path = "/core", std::string nonce = {},
                       std::shared_ptr<Engine::ValueMap> query = nullptr);

    Sandbox m_sandbox;
    std::unique_ptr<Standins::StandInServer> m_server;
};

/// The text of the studio traffic log so far.
std::string network_log();

}  // namespace Testing
