#pragma once

#include <memory>

#include "framework/services/accounts/accounts_manager.h"
#include "framework/services/server/qv_fix_token_then_resend.h"
#include "framework/services/server/qv_server_call.h"
#include "framework/services/server/qv_server_relay.h"

namespace Ostrik::ServerAccess {

/// The reply's data, empty when there is none.
inline const Engine::ValueMap& data_of(const QVServerRelay& relay) {
    static const Engine::ValueMap s_empty;
    return relay.ResponseData() ? *relay.ResponseData() : s_empty;
}

/// The kind of a decoded value, for logs.
inline std::string_view kind_name(const Engine::Value& value) {
    static constexpr std::string_view NAMES[] = {"Null",  "Boolean", "Integer", "Integer", "Float", "Float", "String",
                                                 "Array", "Object",  "Enum",    "Date",    "Bytes", "Object"};
    return NAMES[static_cast<int>(value.Kind())];
}

inline const std::string& SessionToken() {
    return QVServerCall::SessionToken();
}

/// A saved token counts as a login, as it does for the accounts manager.
inline bool IsLoggedIn() {
    return AccountsManager::Instance().IsLoggedIn();
}

inline std::shared_ptr<QVAccount> main_account() {
    const auto& service = QVFixTokenThenResend::Service();
    return service ? service->MainAccount() : nullptr;
}

/// Each resends the relay once the token is repaired, or finishes it with the repair's error; a relay that was
/// repaired before is not repaired again.
inline void renew_then_resend(const std::shared_ptr<QVServerRelay>& relay) {
    QVFixTokenThenResend::renew(main_account(), relay);
}

inline void relogin_then_resend(const std::shared_ptr<QVServerRelay>& relay) {
    QVFixTokenThenResend::relogin(main_account(), relay);
}

}  // namespace Ostrik::ServerAccess
