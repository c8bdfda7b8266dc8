#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/delegate.h"
#include "engine/core/ref.h"

namespace Ostrik {

class MetricEventData;

/// What the metrics hub asks of an analytics service.
class IMetricsAdapter {
public:
    using InitFinishedListener = Engine::Action<std::string>;

    virtual ~IMetricsAdapter() = default;

    virtual void subscribe_on_init_finished(InitFinishedListener listener) = 0;
    virtual void unsubscribe_on_init_finished(const InitFinishedListener& listener) = 0;
    virtual std::string AdapterName() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool AcceptsQueuedEvents() const = 0;
    virtual void init(const std::string& advertising_id, bool new_player, bool test_mode) = 0;
    virtual void track_event(MetricEventData& event_data) = 0;
    virtual bool can_send_event() const = 0;
    virtual void set_user_id(const std::string& user_id) = 0;
};

/// An analytics service as a data asset, listed in `MetricsAdapterConfig`. It reports `OnInitFinishedEvent` with its
/// name once its `init` has done its work.
class MetricsAdapterBase : public Engine::DataAsset, public IMetricsAdapter {
public:
    static void describe(Engine::TypeInfo<MetricsAdapterBase>& type);

    std::string AdapterName() const override { return {}; }
    bool IsInitialized() const override { return false; }
    bool AcceptsQueuedEvents() const override { return true; }
    void set_user_id(const std::string&) override {}
};

/// Which adapters the hub has, in the order in which they start and hear of each event.
class MetricsAdapterConfig : public Engine::DataAsset {
public:
    static constexpr std::string_view ASSET_FILE_NAME = "MetricsAdapterConfig";

    static void describe(Engine::TypeInfo<MetricsAdapterConfig>& type);

    /// Empty, with an error logged, when the asset is missing.
    static const std::vector<Engine::Ref<MetricsAdapterBase>>& MetricsAdapters();

    void set_metrics_adapters(std::vector<Engine::Ref<MetricsAdapterBase>> adapters) {
        m_metrics_adapters = std::move(adapters);
    }

private:
    static Engine::Ref<MetricsAdapterConfig> Instance();

    std::vector<Engine::Ref<MetricsAdapterBase>> m_metrics_adapters;
};

}  // namespace Ostrik
