#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/economy/advisors/advisor_enums.h"
#include "game/shop/products/product_enums.h"
#include "game/spine/definitions/definition_base.h"
#include "game/spine/managers/manager_scriptable_world_specific.h"

namespace Trel {

/// What one unit of the thing named by `ID` costs.
class ProductPriceDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<ProductPriceDefinition>& type);

    std::string ID;
    double CostPerUnit = 0;
};

using ProductPriceCurrencyPremiumDefinition = ProductPriceDefinition;
using ProductPriceCurrencyAdvisorDefinition = ProductPriceDefinition;

/// A world's price tables, in premium currency and in advisor currency.
class ProductPriceManager : public ManagerScriptableWorldSpecific<ProductPriceManager> {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "Products/Prices/";
    static constexpr std::string_view ID_MISSING_CURRENCY = "CurrencyPremium_Value_Per_Missing_CurrencyAdvisor";

    static void describe(Engine::TypeInfo<ProductPriceManager>& type);

    /// The id of a rarity's rows; empty for `Invalid`.
    static std::string_view get_rarity_key(AdvisorRarityType rarity);

    static void setup(Trel::WorldType world_type);
    void setup() override;

    /// 0 for an id without a row, which is not logged: the content check finds those.
    double get_currency_premium_cost_per_value(std::string_view id) const;

    /// These log a missing row, and give 0.
    double get_currency_premium_cost_per_value(AdvisorRarityType rarity) const;
    double get_currency_advisor_cost_per_value(AdvisorRarityType rarity) const;
    double get_price(AdvisorRarityType rarity, PriceType price_type) const;

    /// What each unit of a shortfall in advisor currency costs.
    double get_currency_premium_cost_per_currency_advisor() const;

private:
    using Costs = std::map<std::string, double, std::less<>>;

    double get_rarity_cost(const Costs& costs, std::string_view currency_name, AdvisorRarityType rarity) const;

    std::vector<ProductPriceCurrencyPremiumDefinition> m_currency_premium_definitions;
    std::vector<ProductPriceCurrencyAdvisorDefinition> m_currency_advisor_definitions;
    Costs m_cost_per_value_currency_premium;
    Costs m_cost_per_value_currency_advisor;
};

}  // namespace Trel
