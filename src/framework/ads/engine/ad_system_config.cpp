/*
 * Loads the ad settings asset on first use and serves its values through static accessors, each
 * with a fallback for a missing asset.
 */
#include "framework/ads/engine/ad_system_config.h"

#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

void AdSystemConfig::describe(Engine::TypeInfo<AdSystemConfig>& type) {
    type.base<DataAsset>()
        .field("m_banner_cycle_frequency_in_seconds", &AdSystemConfig::m_banner_cycle_frequency_in_seconds)
        .field("m_ad_sdks", &AdSystemConfig::m_ad_sdks)
        .field("m_offerwall_transaction_types", &AdSystemConfig::m_offerwall_transaction_types);
}

Engine::Ref<AdSystemConfig> AdSystemConfig::Instance() {
    static Engine::Ref<AdSystemConfig> s_instance;
    // A failed load leaves the static null, so the next call tries again; after a success the same
    // asset is returned without another load.
    if (!s_instance) s_instance = Engine::Resources::load<AdSystemConfig>(ASSET_FILE_NAME);
    if (!s_instance) DebugManager::log_error("AdSystemConfig Asset Not Found!");
    return s_instance;
}

int AdSystemConfig::BannerCycleRefreshFrequency() {
    const auto config = Instance();
    return config ? config->m_banner_cycle_frequency_in_seconds : DEFAULT_BANNER_CYCLE_FREQUENCY_IN_SECONDS;
}

const std::vector<Engine::Ref<AdWrapperBase>>& AdSystemConfig::AdSDKs() {
    // The result is a reference, so the fallback must outlive the call. The asset's own vector
    // stays alive through the static reference inside `Instance()`.
    static const std::vector<Engine::Ref<AdWrapperBase>> none;
    const auto config = Instance();
    return config ? config->m_ad_sdks : none;
}

const DictionaryOfferwallTransactionType& AdSystemConfig::OfferwallTransactionTypes() {
    static const DictionaryOfferwallTransactionType none;
    const auto config = Instance();
    return config ? config->m_offerwall_transaction_types : none;
}

}  // namespace Ostrik
