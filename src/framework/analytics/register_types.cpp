/*
 * Makes the analytics types known to the engine's type registry in one call, so that a new type
 * has one place to be added.
 */
#include "framework/analytics/register_types.h"

#include "engine/core/reflection/type.h"
#include "framework/analytics/deltadna/deltadna_metrics_adapter.h"
#include "framework/analytics/metrics_adapter_base.h"
#include "framework/analytics/publisher/ad_consent_popup.h"
#include "framework/analytics/publisher/events_buffer.h"
#include "framework/analytics/publisher/example_script.h"
#include "framework/analytics/publisher/sweepstakes_buffer.h"
#include "framework/analytics/qv_metrics_adapter.h"

namespace Ostrik {

void register_analytics_types() {
    Engine::Types::add<MetricsAdapterBase, MetricsAdapterConfig, QVMetricsAdapter, DeltaDNAMetricsAdapter>();
    // These types live in the Velmo namespace and need the qualifier, unlike the adapters above.
    Engine::Types::add<Velmo::AdConsentPopup, Velmo::EventStore, Velmo::SweepsEntrySender, Velmo::ExampleScript>();
}

}  // namespace Ostrik
