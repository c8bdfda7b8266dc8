/*
 * Keeps the ad placements of a profile by kind and converts them from and to JSON of the form
 * kind, then placement alias, then a list of providers. The order of that list carries the
 * priority: parsing turns positions into numbers, and generating sorts by those numbers to get the
 * order back. Banner lists hold plain provider names, while the other kinds hold objects with a
 * provider and its placement id. Parsing logs or skips bad parts and keeps the rest, whereas
 * generating throws on a repeated alias.
 */
#include "framework/ads/engine/ad_system_profile.h"

#include <algorithm>
#include <charconv>

#include "engine/core/data/json.h"
#include "engine/core/error.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

namespace {

/// A kind by its exact name, or by its number as text.
std::optional<AdMediation::ServiceType> parse_service_type(std::string_view text) {
    if (const auto named = Engine::enum_from_name<AdMediation::ServiceType>(text)) return named;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole text, so "2x" and an empty key are refused.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    const auto type = static_cast<AdMediation::ServiceType>(number);
    // A number that parses but belongs to no kind is refused as well, so the cast value never
    // leaves this function unchecked.
    return Engine::is_enum_member(type) ? std::optional(type) : std::nullopt;
}

// Null becomes an empty string, and other values that are not text are written out as text.
std::string text_of(const Engine::Value& value) {
    if (const auto* text = value.as_text()) return *text;
    return value.IsNull() ? std::string() : value.to_string();
}

}  // namespace

AdSystemProfile::AdSystemProfile(std::string name_in) : m_name(std::move(name_in)) {
    // Indexing creates an empty list for every kind, including those that never get a placement.
    for (const auto type : Engine::enum_members<ServiceType>()) m_placements[type];
}

void AdSystemProfile::add_mediation(std::shared_ptr<AdMediation> mediation) {
    if (!mediation) return;
    // The kind is read before push_back takes the pointer over. A repeated alias is not refused
    // here: get_mediation then finds the first one, and generate_profile_file throws.
    m_placements[mediation->m_type].push_back(std::move(mediation));
}

void AdSystemProfile::remove_mediation(ServiceType service_type, std::string_view placement_alias) {
    const auto found = m_placements.find(service_type);
    if (found == m_placements.end()) return;
    // Removes every mediation with this alias, not just the first.
    std::erase_if(found->second,
                  [&](const auto& mediation) { return mediation->m_placement_alias == placement_alias; });
}

std::shared_ptr<AdMediation> AdSystemProfile::get_mediation(std::string_view placement_alias, ServiceType type) const {
    const auto found = m_placements.find(type);
    if (found == m_placements.end()) return nullptr;
    for (const auto& mediation : found->second) {
        if (mediation->m_placement_alias == placement_alias) return mediation;
    }
    return nullptr;
}

// Returns null only when the document cannot be decoded or is empty; an unknown kind costs just
// its own section. A kind given once by name and once by number fills the same list twice over.
std::shared_ptr<AdSystemProfile> AdSystemProfileParserJSON::parse(const std::string& profile_name,
                                                                  std::string_view json_profile_in) {
    const auto document = Engine::Json::parse_map(json_profile_in);
    if (!document || document->empty()) {
        DebugManager::log_error("AdSystemProfileParserJSON: parse: Failed to decode JSON");
        return nullptr;
    }
    auto profile = std::make_shared<AdSystemProfile>(profile_name);
    for (const auto& [key, kind_value] : *document) {
        const auto type = parse_service_type(key);
        if (!type) {
            DebugManager::log_error("AdSystemProfileParserJSON: parse: Failed to parse service type: " + key);
            continue;
        }
        const auto placements = kind_value.as_map();
        if (!placements || placements->empty()) continue;
        for (const auto& [alias, providers] : *placements) {
            // A placement whose value is not a list is still added, with an error logged and no
            // providers.
            profile->add_mediation(parse_mediation(*type, alias, providers.as_list()));
        }
    }
    return profile;
}

std::shared_ptr<AdMediation> AdSystemProfileParserJSON::parse_mediation(
    ServiceType service_type, const std::string& placement_alias, const std::shared_ptr<Engine::ValueList>& providers) {
    auto mediation = std::make_shared<AdMediation>(placement_alias, service_type);
    parse_providers(*mediation, providers);
    return mediation;
}

void AdSystemProfileParserJSON::parse_providers(AdMediation& mediation,
                                                const std::shared_ptr<Engine::ValueList>& providers_list) {
    const std::string& alias = mediation.m_placement_alias;
    if (!providers_list || providers_list->empty()) {
        DebugManager::log_error("AdSystemProfileParserJSON: parse_providers: could not parse providers for " + alias);
        return;
    }
    const int count = static_cast<int>(providers_list->size());
    for (int index = 0; index < count; ++index) {
        const Engine::Value& element = (*providers_list)[index];
        auto provider = std::make_shared<AdProvider>();
        // The first provider gets the highest priority: three entries get 2, 1 and 0. The number
        // comes from the position, so a skipped middle entry leaves 2 and 0, and the order still
        // holds.
        provider->m_priority = count - 1 - index;
        if (mediation.m_type == ServiceType::Banner) {
            provider->m_provider = text_of(element);
            mediation.add_provider(std::move(provider));
            continue;
        }
        const auto entry = element.as_map();
        if (!entry || entry->empty()) continue;
        const auto name = entry->find(KEY_PROVIDER);
        if (name == entry->end()) {
            DebugManager::log_error("AdSystemProfileParserJSON: parse_providers: could not parse Provider key for " +
                                    alias);
            continue;
        }
        // A provider name that is not text does not drop the entry; the provider is added without
        // it.
        if (const auto* text = name->second.as_text()) provider->m_provider = *text;
        const auto placement_id = entry->find(KEY_PROVIDER_PLACEMENT_ID);
        if (placement_id == entry->end()) {
            // A missing placement id is logged, but the provider is still added below.
            DebugManager::log_error(
                "AdSystemProfileParserJSON: parse_providers: could not parse ProviderID or deprecated PlacementID key "
                "for " +
                alias);
        } else if (const auto* text = placement_id->second.as_text()) {
            provider->m_provider_placement_id = *text;
        }
        mediation.add_provider(std::move(provider));
    }
}

// The profile is not const because the provider lists of its mediations are sorted in place and
// stay that way after the call.
std::string AdSystemProfileParserJSON::generate_profile_file(AdSystemProfile& profile) {
    Engine::ValueMap document;
    for (const auto type : Engine::enum_members<ServiceType>()) {
        Engine::ValueMap placements;
        for (const auto& mediation : profile.placements_of(type)) {
            auto& providers = mediation->m_list_providers;
            // Highest priority first, as parse_providers expects. Being stable, the sort keeps
            // equal priorities in their present order; the numbers themselves are not written, so
            // 10, 5, 5 come back as 2, 1, 0.
            std::stable_sort(providers.begin(), providers.end(),
                             [](const auto& a, const auto& b) { return a->m_priority > b->m_priority; });
            Engine::ValueList list;
            for (const auto& provider : providers) {
                if (type == ServiceType::Banner) {
                    list.push_back(Engine::Value(provider->m_provider));
                    continue;
                }
                Engine::ValueMap entry;
                entry[std::string(KEY_PROVIDER)] = Engine::Value(provider->m_provider);
                entry[std::string(KEY_PROVIDER_PLACEMENT_ID)] = Engine::Value(provider->m_provider_placement_id);
                list.push_back(Engine::Value(std::move(entry)));
            }
            // A JSON object holds one value per alias, so a second placement would silently
            // replace the first; throwing keeps it from being lost.
            if (placements.contains(mediation->m_placement_alias)) {
                throw Engine::ArgumentError("AdSystemProfileParserJSON: generate_profile_file: the placement " +
                                            mediation->m_placement_alias + " is given twice for " +
                                            Engine::enum_name(type));
            }
            placements[mediation->m_placement_alias] = Engine::Value(std::move(list));
        }
        // A kind without placements is written as an empty object, which parse skips without
        // logging an error.
        document[Engine::enum_name(type)] = Engine::Value(std::move(placements));
    }
    return Engine::Json::write(Engine::Value(std::move(document)));
}

}  // namespace Ostrik
