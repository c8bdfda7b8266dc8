#include "framework/services/social/social_adapter_base.h"

#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"

namespace Ostrik {

void SocialAdapterBase::describe(Engine::TypeInfo<SocialAdapterBase>& type) {
    type.base<DataAsset>();
}

Engine::ValueMap SocialAdapterBase::form_social_account_info_dict() const {
    Engine::ValueMap info;
    const std::string user_id = UserID();
    const std::string token = SessionToken();
    if (user_id.empty() || token.empty()) return info;
    info[QVServerKey() + "_id"] = user_id;
    info[QVServerKey() + "_session_token"] = token;
    return info;
}

void SocialAdapterConfig::describe(Engine::TypeInfo<SocialAdapterConfig>& type) {
    type.base<DataAsset>().field("m_adapters", &SocialAdapterConfig::m_adapters);
}

Engine::Ref<SocialAdapterConfig> SocialAdapterConfig::Instance() {
    if (!s_instance) s_instance = Engine::Resources::load<SocialAdapterConfig>(ASSET_FILE_NAME);
    return s_instance;
}

std::vector<Engine::Ref<SocialAdapterBase>> SocialAdapterConfig::Adapters() {
    const auto config = Instance();
    if (!config) return {};
    std::vector<Engine::Ref<SocialAdapterBase>> adapters;
    for (const auto& adapter : config->m_adapters) {
        if (adapter) adapters.push_back(adapter);
    }
    return adapters;
}

Engine::Ref<SocialAdapterBase> SocialAdapterConfig::get_social_adapter(std::string_view service_id) {
    for (const auto& adapter : Adapters()) {
        if (adapter->AdapterID() == service_id) return adapter;
    }
    return {};
}

std::vector<Engine::Ref<SocialAdapterBase>> SocialAdapterConfig::get_logged_in_social_services() {
    return services_where(true);
}

std::vector<Engine::Ref<SocialAdapterBase>> SocialAdapterConfig::get_logged_out_social_services() {
    return services_where(false);
}

std::vector<Engine::Ref<SocialAdapterBase>> SocialAdapterConfig::services_where(bool logged_in) {
    std::vector<Engine::Ref<SocialAdapterBase>> services;
    for (const auto& adapter : Adapters()) {
        if (adapter->IsLoggedIn() == logged_in) services.push_back(adapter);
    }
    return services;
}

}  // namespace Ostrik
