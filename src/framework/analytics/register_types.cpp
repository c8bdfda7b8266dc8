#include "framework/analytics/register_types.h"

#include "engine/core/reflection/type.h"
#include "framework/analytics/deltadna/deltadna_metrics_adapter.h"
#include "framework/analytics/metrics_adapter_base.h"
#include "framework/analytics/qv_metrics_adapter.h"

namespace Ostrik {

void register_analytics_types() {
    Engine::Types::add<MetricsAdapterBase, MetricsAdapterConfig, QVMetricsAdapter, DeltaDNAMetricsAdapter>();
}

}  // namespace Ostrik
