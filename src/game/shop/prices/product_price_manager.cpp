/*
 * Turns a world's price rows into two maps, one for premium and one for advisor currency, and
 * answers what one unit of an id or a card rarity costs. The static setup chooses the variant and
 * passes it to the world-specific base, while the member setup fills the maps from the rows. The
 * getters read only the maps, so they find nothing before the member setup has run.
 */
#include "game/shop/prices/product_price_manager.h"

#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"

namespace Trel {
namespace {

using Ostrik::DebugManager;

constexpr std::string_view LOG_SYSTEM_PRICES = "ProductPriceManager";

constexpr std::pair<AdvisorRarityType, std::string_view> RARITY_TO_KEY[] = {
    {AdvisorRarityType::Common, "CardCommon"}, {AdvisorRarityType::Rare, "CardRare"},
    {AdvisorRarityType::Epic, "CardEpic"},     {AdvisorRarityType::Legendary, "CardLegendary"},
    {AdvisorRarityType::Event, "CardEvent"},
};

}  // namespace

void ProductPriceDefinition::describe(Engine::TypeInfo<ProductPriceDefinition>& type) {
    type.base<DefinitionBase>()
        .field("ID", &ProductPriceDefinition::ID)
        .field("CostPerUnit", &ProductPriceDefinition::CostPerUnit);
}

void ProductPriceManager::describe(Engine::TypeInfo<ProductPriceManager>& type) {
    type.base<Engine::DataAsset>()
        .field("m_currency_premium_definitions", &ProductPriceManager::m_currency_premium_definitions)
        .field("m_currency_advisor_definitions", &ProductPriceManager::m_currency_advisor_definitions);
}

std::string_view ProductPriceManager::get_rarity_key(AdvisorRarityType rarity) {
    // The keys are literals, so the returned view stays valid for the whole run.
    for (const auto& [candidate, key] : RARITY_TO_KEY) {
        if (candidate == rarity) return key;
    }
    return {};
}

void ProductPriceManager::setup(Trel::WorldType world_type) {
    std::optional<std::string_view> variant;
    // Only Main reads its price variant from the A/B variable; for another world the optional
    // stays empty.
    if (world_type == Trel::WorldType::Main) variant = Ostrik::ABVariables::SHOP_MAIN_PRICE_BALANCE_VARIANT->Value();
    ManagerScriptableWorldSpecific::setup(variant, world_type, RESOURCE_FOLDER);
}

void ProductPriceManager::setup() {
    ManagerScriptable::setup();
    // If two rows share an ID, the later one sets the price. The maps hold copies, so a row
    // changed afterwards has no effect until setup runs again.
    for (const auto& row : m_currency_premium_definitions) m_cost_per_value_currency_premium[row.ID] = row.CostPerUnit;
    for (const auto& row : m_currency_advisor_definitions) m_cost_per_value_currency_advisor[row.ID] = row.CostPerUnit;
}

double ProductPriceManager::get_currency_premium_cost_per_value(std::string_view id) const {
    const auto found = m_cost_per_value_currency_premium.find(id);
    return found == m_cost_per_value_currency_premium.end() ? 0 : found->second;
}

double ProductPriceManager::get_currency_premium_cost_per_value(AdvisorRarityType rarity) const {
    return get_rarity_cost(m_cost_per_value_currency_premium, "Premium", rarity);
}

double ProductPriceManager::get_currency_advisor_cost_per_value(AdvisorRarityType rarity) const {
    return get_rarity_cost(m_cost_per_value_currency_advisor, "CurrencyAdvisor", rarity);
}

double ProductPriceManager::get_price(AdvisorRarityType rarity, PriceType price_type) const {
    if (price_type == PriceType::CurrencyPremium) return get_currency_premium_cost_per_value(rarity);
    if (price_type == PriceType::CurrencyAdvisor) return get_currency_advisor_cost_per_value(rarity);
    // Types other than the two currencies land here, Free and IncentVideo included, because only
    // currencies have a table.
    DebugManager::log_error(
        LOG_SYSTEM_PRICES,
        fmt::format("Could not find definition for AdvisorRarityType: {}, PriceType: {}, WorldType: {}", rarity,
                    price_type, WorldType()));
    return 0;
}

double ProductPriceManager::get_currency_premium_cost_per_currency_advisor() const {
    // This uses the lookup by id and not the one by rarity, so a missing row gives 0 without a log
    // entry.
    return get_currency_premium_cost_per_value(ID_MISSING_CURRENCY);
}

// The rarity is first turned into its row id, so Rare looks up "CardRare" in the map passed in;
// currency_name only serves the log text. A row that holds 0 is returned without a log entry, so
// the result alone does not tell a missing row from a price of 0.
double ProductPriceManager::get_rarity_cost(const Costs& costs, std::string_view currency_name,
                                            AdvisorRarityType rarity) const {
    if (const auto found = costs.find(get_rarity_key(rarity)); found != costs.end()) return found->second;
    DebugManager::log_error(LOG_SYSTEM_PRICES,
                            fmt::format("Could not get {} Cost Per Value for AdvisorRarityType: {}, WorldType: {}",
                                        currency_name, rarity, WorldType()));
    return 0;
}

}  // namespace Trel
