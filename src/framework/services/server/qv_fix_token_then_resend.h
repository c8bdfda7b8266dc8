#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "framework/services/server/qv_server_call.h"

namespace Ostrik {

class QVAccount;
class QVServerRelay;

/// What a token repair needs of the account services, which install it as they start. Each operation calls `done`
/// exactly once: with `None` once the new session keys have been sent, or with the failure.
class ITokenRepairService {
public:
    using Done = Engine::Action<QVServerCall::ErrorCode, std::string>;

    virtual ~ITokenRepairService() = default;

    /// The accounts manager's main account, which the callers repair.
    virtual std::shared_ptr<QVAccount> MainAccount() const = 0;

    /// Renews the account's session token.
    virtual void renew_token(const std::shared_ptr<QVAccount>& account, Done done) = 0;
    /// Empties the account's session token, rebuilds its social links from the logged-in sign-in adapters and logs
    /// in again.
    virtual void relogin(const std::shared_ptr<QVAccount>& account, Done done) = 0;
};

/// Repairs a session whose token the server refused, then sends the refused relay once more. Relays that fail while
/// a repair runs wait for that one; a relay that was repaired once and is refused again finishes with the final error.
class QVFixTokenThenResend {
public:
    static void renew(const std::shared_ptr<QVAccount>& account, const std::shared_ptr<QVServerRelay>& relay);
    static void relogin(const std::shared_ptr<QVAccount>& account, const std::shared_ptr<QVServerRelay>& relay);

    static void set_service(std::shared_ptr<ITokenRepairService> service) { s_service = std::move(service); }
    static const std::shared_ptr<ITokenRepairService>& Service() { return s_service; }
    /// The account whose session a repair renews; none without a service.
    static std::shared_ptr<QVAccount> MainAccount() { return s_service ? s_service->MainAccount() : nullptr; }
    static bool IsRepairActive() { return s_active_instance != nullptr; }

private:
    struct Waiting {
        std::shared_ptr<QVServerRelay> Relay;
        QVServerCall::ErrorCode FinalError;
    };

    static void start(const std::shared_ptr<QVAccount>& account, const std::shared_ptr<QVServerRelay>& relay,
                      QVServerCall::ErrorCode final_error);
    static void on_repair_finished(QVServerCall::ErrorCode code, const std::string& message);
    static void finish_with_error(const std::shared_ptr<QVServerRelay>& relay, QVServerCall::ErrorCode final_error);

    std::vector<Waiting> m_relays;
    QVServerCall::ErrorCode m_final_error = QVServerCall::ErrorCode::ClientTokenExpired;

    static inline std::unique_ptr<QVFixTokenThenResend> s_active_instance;
    static inline std::shared_ptr<ITokenRepairService> s_service;
};

}  // namespace Ostrik
