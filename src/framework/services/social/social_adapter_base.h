#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/data/value.h"
#include "engine/core/event.h"
#include "framework/services/server/qv_server_call.h"

namespace Ostrik {

/// One platform sign-in service behind the contract that the accounts use.
class SocialAdapterBase : public Engine::DataAsset {
public:
    using ErrorCode = QVServerCall::ErrorCode;
    using ResultEvent = Engine::Event<SocialAdapterBase*, ErrorCode, std::string>;
    using RenewEvent = Engine::Event<SocialAdapterBase*>;

    static void describe(Engine::TypeInfo<SocialAdapterBase>& type);

    virtual std::string AdapterID() const { return {}; }
    virtual bool IsAttemptingLogin() const { return m_is_attempting_login; }
    virtual void set_is_attempting_login(bool value) { m_is_attempting_login = value; }
    virtual bool IsLoggedIn() const { return false; }
    virtual std::string Username() const { return {}; }
    /// The player's id on the service.
    virtual std::string UserID() const { return {}; }
    virtual std::string DisplayName() const { return {}; }
    /// What the studio server checks.
    virtual std::string SessionToken() const { return {}; }
    /// The prefix of the service's request keys.
    virtual std::string QVServerKey() const { return {}; }
    virtual bool IsRenewingSession() const { return m_is_renewing_session; }
    virtual void set_is_renewing_session(bool value) { m_is_renewing_session = value; }

    virtual ResultEvent& OnLoginCompleteEvent() = 0;
    virtual ResultEvent& OnLogoutCompleteEvent() = 0;
    virtual RenewEvent& OnRenewSessionTokenEvent() = 0;

    virtual void initialize() = 0;
    virtual void login() = 0;
    virtual void logout() = 0;
    virtual void renew_session_token() = 0;

    /// The id and the token under the service's request keys; empty unless both are known.
    Engine::ValueMap form_social_account_info_dict() const;

private:
    bool m_is_attempting_login = false;
    bool m_is_renewing_session = false;
};

/// The sign-in adapters in use, in their order.
class SocialAdapterConfig : public Engine::DataAsset {
public:
    static constexpr std::string_view ASSET_FILE_NAME = "SocialAccountAdapterConfig";

    static void describe(Engine::TypeInfo<SocialAdapterConfig>& type);

    /// Loaded on first use, and again once the held asset is gone; null when the resource is missing.
    static Engine::Ref<SocialAdapterConfig> Instance();
    static std::vector<Engine::Ref<SocialAdapterBase>> Adapters();
    static Engine::Ref<SocialAdapterBase> get_social_adapter(std::string_view service_id);
    static std::vector<Engine::Ref<SocialAdapterBase>> get_logged_in_social_services();
    static std::vector<Engine::Ref<SocialAdapterBase>> get_logged_out_social_services();

private:
    static std::vector<Engine::Ref<SocialAdapterBase>> services_where(bool logged_in);

    std::vector<Engine::Ref<SocialAdapterBase>> m_adapters;
    static inline Engine::Ref<SocialAdapterConfig> s_instance;
};

}  // namespace Ostrik
