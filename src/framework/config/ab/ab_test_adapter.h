#pragma once

#include "engine/assets/asset.h"
#include "engine/core/data/value.h"
#include "engine/core/event.h"

namespace Ostrik {

/// What an adapter of an outside A/B-testing service offers. The game works without one.
class IABTestAdapter {
public:
    Engine::Event<> OnNewValuesAvailableEvent;

    virtual ~IABTestAdapter() = default;

    virtual std::string AdapterName() const = 0;
    virtual bool HasNewVariableValues() const = 0;

    virtual void init(const Engine::ValueMap& variables, std::string_view user_id) = 0;
    virtual void set_user_id(std::string_view user_id) = 0;
    virtual void set_variable_download_network_timeout(int start_timeout_seconds, int download_timeout_seconds) = 0;
    virtual void request_new_values_from_server() = 0;
    virtual Engine::ValueMap get_current_variable_values() const = 0;
};

/// Base of such an adapter as a data asset.
class ABTestAdapterBase : public Engine::DataAsset, public IABTestAdapter {
public:
    std::string AdapterName() const override { return {}; }
    bool HasNewVariableValues() const override { return false; }
};

}  // namespace Ostrik
