#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/named_enum.h"
#include "engine/core/random.h"

namespace Ostrik {

/// One ad network that may fill a placement, with its priority and its own id for the placement.
class AdProvider {
public:
    AdProvider() = default;

    std::string m_provider;
    std::int32_t m_priority = 0;
    std::string m_provider_placement_id;
    std::string m_params;
};

/// A placement of the game and the providers behind it. Providers are chosen by priority, highest first, with a fresh
/// random pick among those that share one; the current priority is a cursor that every walk of the placement moves.
class AdMediation {
public:
    ENGINE_NESTED_ENUM(ServiceType, Interstitial = 0, IncentVideo = 1, Banner = 2, Offerwall = 3);

    static constexpr std::int32_t NO_PRIORITY = -1;
    static constexpr std::int32_t ABOVE_ALL_PRIORITIES = 2147483647;

    AdMediation();
    AdMediation(std::string placement_alias, ServiceType type);

    const std::string& placement_alias() const { return m_placement_alias; }

    void add_provider(std::shared_ptr<AdProvider> provider);
    bool is_match(std::string_view placement_alias, ServiceType type) const;

    std::int32_t get_highest_priority() const;
    /// The largest priority below `priority_in` and above -1; -1 when there is none.
    std::int32_t get_next_highest_priority(std::int32_t priority_in) const;
    /// Moves the cursor to `priority_in` whether or not a provider has it.
    std::shared_ptr<AdProvider> get_provider(std::int32_t priority_in);
    std::int32_t get_curr_priority() const { return m_curr_priority; }
    std::shared_ptr<AdProvider> get_first_provider();
    std::shared_ptr<AdProvider> get_next_provider();

    /// Whether a load failure reported as `provider_name` for `placement_alias` belongs to `current`.
    static bool failure_matches_provider(std::string_view provider_name, std::string_view placement_alias,
                                         const AdProvider& current);

    std::string m_placement_alias;
    ServiceType m_type = ServiceType::Interstitial;
    std::vector<std::shared_ptr<AdProvider>> m_list_providers;
    std::int32_t m_curr_priority = ABOVE_ALL_PRIORITIES;
    bool m_cache_placement = false;
    Engine::Random m_random;
};

}  // namespace Ostrik
