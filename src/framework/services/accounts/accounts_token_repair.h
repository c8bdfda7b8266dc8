#pragma once

#include "framework/services/server/qv_fix_token_then_resend.h"

namespace Ostrik {

/// Renews a refused session token, or logs in again, for the relays that the server refused.
class AccountsTokenRepair : public ITokenRepairService {
public:
    std::shared_ptr<QVAccount> MainAccount() const override;
    void renew_token(const std::shared_ptr<QVAccount>& account, Done done) override;
    void relogin(const std::shared_ptr<QVAccount>& account, Done done) override;
};

}  // namespace Ostrik
