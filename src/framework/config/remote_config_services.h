#pragma once

#include <string>

#include "engine/core/data/value.h"
#include "engine/core/delegate.h"

namespace Ostrik {

/// What the set-up of the configuration asks of the device, the server and analytics. Tests override it.
class RemoteConfigServices {
public:
    struct AnalyticsListeners {
        /// With whether a cached response was used.
        Engine::Action<bool> on_configured;
        Engine::Action<> on_configuration_failed;
        Engine::Action<Engine::ValueMap> on_game_parameters;
    };

    /// Each is empty or "-" when unknown.
    struct Place {
        std::string country_code;
        std::string region;
    };

    virtual ~RemoteConfigServices() = default;

    virtual bool IsConnected() const;
    virtual std::string AbbreviatedGameName() const;

    /// Asks for the player's location and attribution.
    virtual void query_network_services(const Engine::Action<>& on_loaded);
    virtual Place Location() const;

    virtual void listen_to_analytics(const AnalyticsListeners& listeners);
    virtual void track_event(std::string_view name, const Engine::ValueMap& parameters);
};

}  // namespace Ostrik
