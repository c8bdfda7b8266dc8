#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/value.h"
#include "framework/ads/ad_mediation.h"

namespace Ostrik {

/// A parsed placement profile: for each ad kind, its placements in profile order.
class AdSystemProfile {
public:
    using ServiceType = AdMediation::ServiceType;
    using PlacementList = std::vector<std::shared_ptr<AdMediation>>;

    explicit AdSystemProfile(std::string name_in);

    const std::string& Name() const { return m_name; }
    /// Every kind has a list, empty or not.
    const std::map<ServiceType, PlacementList>& Placements() const { return m_placements; }
    PlacementList& placements_of(ServiceType type) { return m_placements[type]; }

    void add_mediation(std::shared_ptr<AdMediation> mediation);
    void remove_mediation(ServiceType service_type, std::string_view placement_alias);
    /// The first placement of the kind with exactly that alias, or null.
    std::shared_ptr<AdMediation> get_mediation(std::string_view placement_alias, ServiceType type) const;

private:
    std::string m_name;
    std::map<ServiceType, PlacementList> m_placements;
};

/// Reads a profile from its JSON text, and writes one back.
class AdSystemProfileParserJSON {
public:
    using ServiceType = AdMediation::ServiceType;

    static constexpr std::string_view KEY_PROVIDER = "Provider";
    static constexpr std::string_view KEY_PROVIDER_PLACEMENT_ID = "ProviderPlacementID";

    /// Null when the text is no JSON object or an empty one; every other fault is logged and skipped.
    static std::shared_ptr<AdSystemProfile> parse(const std::string& profile_name, std::string_view json_profile_in);
    static std::shared_ptr<AdMediation> parse_mediation(ServiceType service_type, const std::string& placement_alias,
                                                        const std::shared_ptr<Engine::ValueList>& providers);
    static void parse_providers(AdMediation& mediation, const std::shared_ptr<Engine::ValueList>& providers_list);
    /// Sorts each placement's providers by descending priority, in the profile itself. Throws when an alias is
    /// written twice for one kind.
    static std::string generate_profile_file(AdSystemProfile& profile);
};

}  // namespace Ostrik
