#include "framework/analytics/deltadna/deltadna_metrics_adapter.h"

#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "framework/analytics/analytics_plugins.h"
#include "framework/analytics/deltadna/metrics_keys_deltadna_metrics.h"
#include "framework/analytics/metric_event_data.h"
#include "framework/analytics/metrics.h"

namespace Ostrik {

using Keys = MetricsKeysDeltaDNAMetrics;
using Engine::ValueList;
using Engine::ValueMap;

void DeltaDNAMetricsAdapter::describe(Engine::TypeInfo<DeltaDNAMetricsAdapter>& type) {
    type.base<MetricsAdapterBase>();
}

void DeltaDNAMetricsAdapter::subscribe_on_init_finished(InitFinishedListener listener) {
    on_init_finished_event.subscribe(std::move(listener));
}

void DeltaDNAMetricsAdapter::unsubscribe_on_init_finished(const InitFinishedListener& listener) {
    on_init_finished_event.unsubscribe(listener);
}

bool DeltaDNAMetricsAdapter::IsInitialized() const {
    return DeltaDNASdk::instance().HasStarted() || Engine::Device::IsEditor();
}

bool DeltaDNAMetricsAdapter::can_send_event() const {
    return DeltaDNASdk::instance().HasStarted();
}

void DeltaDNAMetricsAdapter::init(const std::string&, bool, bool) {
    on_init_finished_event.raise(std::string(ADAPTER_NAME));
}

ValueMap DeltaDNAMetricsAdapter::build_optional_metric_parameters(const MetricEventData& event_data) {
    m_parameters.clear();
    for (const auto& [key, value] : event_data.EventData()) m_parameters[key] = value;
    if (const ValueMap* globals = Metrics::Instance().GlobalEventData()) {
        for (const auto& [key, value] : *globals) m_parameters[key] = value;
    }
    return m_parameters;
}

void DeltaDNAMetricsAdapter::track_event(MetricEventData& event_data) {
    auto& sdk = DeltaDNASdk::instance();
    if (!sdk.HasStarted()) return;
    sdk.record_event(event_data.EventName(), build_optional_metric_parameters(event_data));
}

ValueMap DeltaDNAMetricsUtilities::convert_products_to_ddna_format(const std::string* reward_name,
                                                                   const ValueList* items,
                                                                   const ValueList* virtual_currencies) {
    ValueMap products;
    if (items && !items->empty()) {
        ValueList list;
        for (const auto& item : *items) list.push_back(ValueMap{{std::string(Keys::PARAM_ITEM), item}});
        products[std::string(Keys::PARAM_ITEMS)] = std::move(list);
    }
    if (virtual_currencies && !virtual_currencies->empty()) {
        ValueList list;
        for (const auto& currency : *virtual_currencies)
            list.push_back(ValueMap{{std::string(Keys::PARAM_VIRTUAL_CURRENCY), currency}});
        products[std::string(Keys::PARAM_VIRTUAL_CURRENCIES)] = std::move(list);
    }
    if (!reward_name || reward_name->empty()) return products;
    return ValueMap{{std::string(Keys::PARAM_REWARD_NAME), *reward_name},
                    {std::string(Keys::PARAM_REWARD_PRODUCTS), std::move(products)}};
}

ValueMap DeltaDNAMetricsUtilities::construct_item(const std::string& name, const std::string& type, int amount) {
    return ValueMap{{std::string(Keys::PARAM_ITEM_NAME), name},
                    {std::string(Keys::PARAM_ITEM_TYPE), type},
                    {std::string(Keys::PARAM_ITEM_AMOUNT), amount}};
}

ValueMap DeltaDNAMetricsUtilities::construct_virtual_currency(const std::string& name, const std::string& type,
                                                              int amount) {
    return ValueMap{{std::string(Keys::PARAM_VIRTUAL_CURRENCY_NAME), name},
                    {std::string(Keys::PARAM_VIRTUAL_CURRENCY_TYPE), type},
                    {std::string(Keys::PARAM_VIRTUAL_CURRENCY_AMOUNT), amount}};
}

}  // namespace Ostrik
