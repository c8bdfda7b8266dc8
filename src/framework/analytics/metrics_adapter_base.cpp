/*
 * Loads the adapter list from its data asset on first use and hands it out by reference; the
 * loaded asset stays in a static for later calls.
 */
#include "framework/analytics/metrics_adapter_base.h"

#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

void MetricsAdapterBase::describe(Engine::TypeInfo<MetricsAdapterBase>& type) {
    type.base<DataAsset>();
}

void MetricsAdapterConfig::describe(Engine::TypeInfo<MetricsAdapterConfig>& type) {
    type.base<DataAsset>().field("m_metrics_adapters", &MetricsAdapterConfig::m_metrics_adapters);
}

Engine::Ref<MetricsAdapterConfig> MetricsAdapterConfig::Instance() {
    static Engine::Ref<MetricsAdapterConfig> s_instance;
    // An empty reference is not remembered as a failure: as long as loading yields nothing, each
    // call tries again.
    if (!s_instance) s_instance = Engine::Resources::load<MetricsAdapterConfig>(ASSET_FILE_NAME);
    return s_instance;
}

const std::vector<Engine::Ref<MetricsAdapterBase>>& MetricsAdapterConfig::MetricsAdapters() {
    // Static because the method returns a reference, which must outlive the call.
    static const std::vector<Engine::Ref<MetricsAdapterBase>> none;
    const auto config = Instance();
    if (!config) {
        DebugManager::log_error("RZ.Metrics", "MetricsAdapterConfig: MetricsAdapters: the asset could not be loaded");
        return none;
    }
    return config->m_metrics_adapters;
}

}  // namespace Ostrik
