#pragma once

#include "engine/core/data/value.h"
#include "engine/core/event.h"
#include "framework/analytics/metrics_adapter_base.h"

namespace Ostrik {

/// Hands every event, with the hub's global parameters over its own, to the DeltaDNA SDK.
class DeltaDNAMetricsAdapter : public MetricsAdapterBase {
public:
    static constexpr std::string_view ADAPTER_NAME = "DeltaDNAMetricsAdapter";

    static void describe(Engine::TypeInfo<DeltaDNAMetricsAdapter>& type);

    Engine::Event<std::string> on_init_finished_event;

    void subscribe_on_init_finished(InitFinishedListener listener) override;
    void unsubscribe_on_init_finished(const InitFinishedListener& listener) override;
    std::string AdapterName() const override { return std::string(ADAPTER_NAME); }
    bool IsInitialized() const override;
    void init(const std::string& advertising_id, bool new_player, bool test_mode) override;
    void track_event(MetricEventData& event_data) override;
    bool can_send_event() const override;

    Engine::ValueMap build_optional_metric_parameters(const MetricEventData& event_data);

private:
    Engine::ValueMap m_parameters;
};

/// The products maps that DeltaDNA's event schema expects for rewards and spending.
class DeltaDNAMetricsUtilities {
public:
    static Engine::ValueMap convert_products_to_ddna_format(const std::string* reward_name,
                                                            const Engine::ValueList* items,
                                                            const Engine::ValueList* virtual_currencies);
    static Engine::ValueMap construct_item(const std::string& name, const std::string& type, int amount);
    static Engine::ValueMap construct_virtual_currency(const std::string& name, const std::string& type, int amount);
};

}  // namespace Ostrik
