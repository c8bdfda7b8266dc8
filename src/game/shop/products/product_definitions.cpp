/*
 * Loads the tables that define premium currency, festival pass and VIP products, and finds their
 * rows. All three managers load through load_table, but they search differently: the premium
 * manager builds an index in setup, while the other two scan their rows with find_row. A lookup
 * gives a pointer into the manager's rows, or null without a match, so it must not be kept beyond
 * those rows.
 */
#include "game/shop/products/product_definitions.h"

#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {
namespace {

template <class Manager>
Engine::Ref<Manager> load_table() {
    // A loaded table is reused, so the A/B value is read only when there is none. A later change
    // of that value has no effect while the table stays loaded.
    if (Manager::Data()) return Manager::Data();
    const std::string& variant = Ostrik::ABVariables::SHOP_MAIN_PACK_BALANCE_VARIANT->Value();
    return Manager::load_variant(WorldManager::create_variant_name(variant, WorldType::Main),
                                 WorldManager::create_variant_name("Default", WorldType::Main),
                                 Manager::RESOURCE_FOLDER);
}

// column is a projection, a member pointer that std::ranges::find applies to each row before
// comparing. That lets one function search by id or by festival size. If several rows match, the
// first one wins.
template <class Row, class Value, class Column>
const Row* find_row(const std::vector<Row>& rows, const Value& value, Column column) {
    const auto found = std::ranges::find(rows, value, column);
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace

void ProductCurrencyPremiumDefinition::describe(Engine::TypeInfo<ProductCurrencyPremiumDefinition>& type) {
    type.base<DefinitionBase>().field("Amount", &ProductCurrencyPremiumDefinition::Amount);
}

void ProductFestivalPassDefinition::describe(Engine::TypeInfo<ProductFestivalPassDefinition>& type) {
    type.base<DefinitionBase>()
        .field("FestivalSize", &ProductFestivalPassDefinition::FestivalSize)
        .field("OfferName", &ProductFestivalPassDefinition::OfferName);
}

void ProductVIPDefinition::describe(Engine::TypeInfo<ProductVIPDefinition>& type) {
    type.base<DefinitionBase>().field("OfferName", &ProductVIPDefinition::OfferName);
}

void ProductCurrencyPremiumManager::describe(Engine::TypeInfo<ProductCurrencyPremiumManager>& type) {
    type.base<Engine::DataAsset>().field("m_definitions", &ProductCurrencyPremiumManager::m_definitions);
}

Engine::Ref<ProductCurrencyPremiumManager> ProductCurrencyPremiumManager::load_manager() {
    return load_table<ProductCurrencyPremiumManager>();
}

void ProductCurrencyPremiumManager::setup() {
    ManagerScriptable::setup();
    // The table stores addresses of rows, so it is cleared first to drop pointers from an earlier
    // setup, and the loop must go by reference. If two rows share an id, the later one wins,
    // unlike in find_row.
    s_definition_table.clear();
    for (const auto& definition : m_definitions) s_definition_table[definition.UniqueID()] = &definition;
}

const ProductCurrencyPremiumDefinition* ProductCurrencyPremiumManager::get_definition(std::string_view id) {
    // Finds only what setup has indexed; rows added later stay unknown until it runs again.
    const auto found = s_definition_table.find(id);
    return found == s_definition_table.end() ? nullptr : found->second;
}

void ProductFestivalPassManager::describe(Engine::TypeInfo<ProductFestivalPassManager>& type) {
    type.base<Engine::DataAsset>().field("m_definitions", &ProductFestivalPassManager::m_definitions);
}

Engine::Ref<ProductFestivalPassManager> ProductFestivalPassManager::load_manager() {
    return load_table<ProductFestivalPassManager>();
}

const ProductFestivalPassDefinition* ProductFestivalPassManager::get_definition(std::string_view id) const {
    return find_row(m_definitions, id, &DefinitionBase::UniqueID);
}

// Expects one row for each size, as a second row of the same size would never be returned.
const ProductFestivalPassDefinition* ProductFestivalPassManager::get_definition(FestivalSize festival_size) const {
    return find_row(m_definitions, festival_size, &ProductFestivalPassDefinition::FestivalSize);
}

void ProductVIPManager::describe(Engine::TypeInfo<ProductVIPManager>& type) {
    type.base<Engine::DataAsset>().field("m_definitions", &ProductVIPManager::m_definitions);
}

Engine::Ref<ProductVIPManager> ProductVIPManager::load_manager() {
    return load_table<ProductVIPManager>();
}

// Scans the rows on each call, so it needs no index and works as soon as the rows are loaded.
const ProductVIPDefinition* ProductVIPManager::get_definition(std::string_view id) const {
    return find_row(m_definitions, id, &DefinitionBase::UniqueID);
}

}  // namespace Trel
