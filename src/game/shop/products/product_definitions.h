/*
 * Holds the designer tables behind the premium currency, festival pass and VIP products, one row
 * class and one manager class for each. ProductManager's static setup calls load_manager() and
 * then setup() on each manager, and the catalogue code later reads the rows through Data() to
 * build products. Premium currency rows are fetched by id, festival passes by size, and VIP rows
 * by walking the whole list. A product can only be built once its table has loaded.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/events/festivals/festival_enums.h"
#include "game/spine/definitions/definition_base.h"
#include "game/spine/managers/manager_scriptable.h"

// The tables of the products that all worlds share. Each lookup gives null when nothing matches.
namespace Trel {

/// The ids run from "00" without a gap, and the amounts ascend.
class ProductCurrencyPremiumDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<ProductCurrencyPremiumDefinition>& type);

    double Amount = 0;
};

class ProductFestivalPassDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<ProductFestivalPassDefinition>& type);

    // The catalogue looks passes up by size and skips Invalid, so a row left at this default
    // yields no product.
    Trel::FestivalSize FestivalSize = Trel::FestivalSize::Invalid;
    std::string OfferName;
};

class ProductVIPDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<ProductVIPDefinition>& type);

    std::string OfferName;
};

class ProductCurrencyPremiumManager : public ManagerScriptable<ProductCurrencyPremiumManager> {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "Products/CurrencyPremium/";

    static void describe(Engine::TypeInfo<ProductCurrencyPremiumManager>& type);
    static Engine::Ref<ProductCurrencyPremiumManager> load_manager();
    void setup() override;

    // The catalogue builds the ids from this count: with 3 rows it asks for "00", "01" and "02".
    int NumDefinitions() const { return static_cast<int>(m_definitions.size()); }
    static const ProductCurrencyPremiumDefinition* get_definition(std::string_view id);

private:
    // Holds pointers, not copies, so the definitions they point to must not move or be destroyed
    // while the table is in use. The transparent comparator allows a lookup by string_view without
    // building a string.
    static inline std::map<std::string, const ProductCurrencyPremiumDefinition*, std::less<>> s_definition_table;

    std::vector<ProductCurrencyPremiumDefinition> m_definitions;
};

class ProductFestivalPassManager : public ManagerScriptable<ProductFestivalPassManager> {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "Products/FestivalPass/";

    static void describe(Engine::TypeInfo<ProductFestivalPassManager>& type);
    static Engine::Ref<ProductFestivalPassManager> load_manager();

    const std::vector<ProductFestivalPassDefinition>& Definitions() const { return m_definitions; }
    const ProductFestivalPassDefinition* get_definition(std::string_view id) const;
    const ProductFestivalPassDefinition* get_definition(FestivalSize festival_size) const;

private:
    std::vector<ProductFestivalPassDefinition> m_definitions;
};

class ProductVIPManager : public ManagerScriptable<ProductVIPManager> {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "Products/VIP/";

    static void describe(Engine::TypeInfo<ProductVIPManager>& type);
    static Engine::Ref<ProductVIPManager> load_manager();

    // The order matters: products are made in this order, and ProductManager::ProductVIP() gives
    // the first.
    const std::vector<ProductVIPDefinition>& Definitions() const { return m_definitions; }
    const ProductVIPDefinition* get_definition(std::string_view id) const;

private:
    std::vector<ProductVIPDefinition> m_definitions;
};

}  // namespace Trel
