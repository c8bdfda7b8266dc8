/*
 * Sets up and grants the products that pay out one currency: premium bundles, advisor bundles,
 * time warps and festival passes. Each setup runs the base setup for the ids and then stores the
 * offer and, for advisor bundles and time warps, a price in premium currency. The shared
 * finalize_purchase turns the offer into a reward, claims it and closes the purchase, while the
 * kinds vary the receipt and the metrics id.
 */
#include "game/shop/products/product_currency.h"

#include <cmath>

#include "engine/kit/localization.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/shop/prices/product_price_manager.h"
#include "game/shop/products/product_definitions.h"

namespace Trel {
namespace {

// Pads the amount to six digits, so 500 of the premium currency becomes "CurrencyPremium000500".
// The result is both a metrics id and the id of a price row, so a change of format here would also
// miss the rows of the price table.
std::string join_currency_and_amount(CurrencyType currency_type, double amount) {
    return Engine::format("{0}{1:000000}", currency_type, amount);
}

double get_premium_cost(WorldType world_type, std::string_view id) {
    return ProductPriceManager::get_world_specific(world_type)->get_currency_premium_cost_per_value(id);
}

}  // namespace

std::string ProductCurrencyBase::MetricsID() const {
    const auto& offer = m_offer_currency_delta;
    return offer.IsValid() ? join_currency_and_amount(offer.CurrencyType(), offer.Amount()) : "";
}

std::shared_ptr<RewardBase> ProductCurrencyBase::finalize_purchase(Text ui_location, Text ui_source,
                                                                   const Engine::Args&) {
    // build_receipt is virtual, and each version in these classes returns a value, so value() does
    // not throw. The receipt is taken before the grant and holds the price as it stood then.
    const auto receipt = build_receipt(ui_location, ui_source).value();
    const auto reward = std::make_shared<RewardCurrency>(m_offer_currency_delta);
    // share needs a shared_ptr that already owns this product; without one, shared_from_this
    // throws. Claiming precedes complete_purchase, so listeners of the purchase event run after
    // the claim.
    reward->claim_reward(ProductCategory(), {share(this)});
    return complete_purchase(reward, receipt);
}

std::optional<ProductReceipt> ProductCurrencyBase::build_receipt(Text ui_location, Text ui_source) const {
    return create_receipt(m_offer_currency_delta.CurrencyType().to_string(), ui_location, ui_source);
}

void ProductCurrencyBase::set_offer(CurrencyType currency_type, double amount) {
    m_offer_currency_delta = {currency_type, amount, ProductCategory()};
}

// Premium currency

void ProductCurrencyPremium::setup(Trel::WorldType world_type, Text instance_id, Text offer_group_key, double amount) {
    // m_price is left alone and keeps its default type, Invalid, which stands for no in-game
    // price.
    setup(world_type, instance_id);
    m_offer_group_key = offer_group_key;
    set_offer(CurrencyType::CURRENCY_PREMIUM, amount);
}

std::string ProductCurrencyPremium::DisplayNameLocalizationKey() const {
    return "DISPLAY_NAME_PRODUCT_CURRENCY_PREMIUM_" + m_offer_group_key;
}

std::string ProductCurrencyPremium::SpriteName() const {
    return "SpriteCurrencyPremium" + m_offer_group_key;
}

// The world given to setup still decides the ids; this answer is what the receipt's description
// shows.
WorldType ProductCurrencyPremium::WorldType() const {
    return WorldManager::CurrentWorld();
}

std::optional<ProductReceipt> ProductCurrencyPremium::build_receipt(Text ui_location, Text ui_source) const {
    const auto& offer = OfferCurrencyDelta();
    return create_receipt(Engine::format("{0} {1}", offer.CurrencyType(), offer.Amount()), ui_location, ui_source);
}

// Advisor currency

void ProductCurrencyAdvisor::setup(Trel::WorldType world_type, Text instance_id, double amount) {
    // The row is found by currency and amount together, so each bundle size needs a row of its
    // own. The formatted strings below are temporaries that live until the inner setup returns, by
    // which time it has copied them.
    const auto row_id = join_currency_and_amount(CurrencyType::get_currency_advisor_type(world_type), amount);
    setup(world_type, instance_id, amount, get_premium_cost(world_type, row_id),
          fmt::format("DISPLAY_NAME_PRODUCT_CURRENCY_ADVISOR_{}", instance_id),
          fmt::format("SpriteCurrencyAdvisor{}", instance_id));
}

void ProductCurrencyAdvisor::setup(Trel::WorldType world_type, Text instance_id, double amount,
                                   Text display_name_localization_key, Text sprite_name) {
    const auto& prices = ProductPriceManager::get_world_specific(world_type);
    // Rounds up to whole premium currency, with a minimum of 1. At 0.25 a unit, 10 units come to
    // 2.5 and cost 3, and 2 units come to 0.5 and cost 1. Without a price row the unit cost is 0,
    // and the result is still 1.
    const double cost = std::max(1.0, std::ceil(prices->get_currency_premium_cost_per_currency_advisor() * amount));
    setup(world_type, instance_id, amount, cost, display_name_localization_key, sprite_name);
}

void ProductCurrencyAdvisor::setup(Trel::WorldType world_type, Text instance_id, double amount, double cost,
                                   Text display_name_localization_key, Text sprite_name) {
    setup(world_type, instance_id);
    m_display_name_localization_key = display_name_localization_key;
    m_sprite_name = sprite_name;
    m_price.set_currency(CurrencyType::CURRENCY_PREMIUM, cost, CATEGORY);
    set_offer(CurrencyType::get_currency_advisor_type(world_type), amount);
}

std::string ProductCurrencyAdvisor::DescriptionConfirm() const {
    return Engine::Localization::Get("DESCRIPTION_CONFIRM_CURRENCY_ADVISOR_PURCHASE");
}

// Time warps

void ProductTimeWarp::setup(Trel::WorldType world_type, Text instance_id, double hours) {
    setup(world_type, instance_id);
    m_hours = hours;
    const auto item = CurrencyType::create_time_warp(hours);
    // The item's own name is the id of its price row.
    m_price.set_currency(CurrencyType::CURRENCY_PREMIUM, get_premium_cost(world_type, item.to_string()), CATEGORY);
    // The hours are part of the item's currency type, so the amount is one item and not the number
    // of hours.
    set_offer(item, 1);
}

std::string ProductTimeWarp::DescriptionLocalizationKey() const {
    // Hours are padded to four digits: 4 gives "DESCRIPTION_PRODUCT_TIME_WARP_0004".
    return Engine::format("DESCRIPTION_PRODUCT_TIME_WARP_{0:0000}", m_hours);
}

std::string ProductTimeWarp::DisplayNameLocalizationKey() const {
    return Engine::format("DISPLAY_NAME_PRODUCT_TIME_WARP_{0:0000}", m_hours);
}

std::string ProductTimeWarp::DescriptionConfirm() const {
    return Engine::Localization::Get("DESCRIPTION_CONFIRM_TIME_WARP");
}

WorldType ProductTimeWarp::WorldType() const {
    return WorldManager::CurrentWorld();
}

std::string ProductTimeWarp::MetricsID() const {
    return OfferCurrencyDelta().IsValid() ? OfferCurrencyDelta().CurrencyType().to_string() : "";
}

// Festival passes

void ProductFestivalPass::setup(const ProductFestivalPassDefinition& definition) {
    // Passes are set up under Main whatever world is running, so their ids carry no prefix and
    // patch is not called.
    setup(Trel::WorldType::Main, definition.OfferName);
    m_definition = &definition;
    set_offer(CurrencyType::CURRENCIES_FESTIVAL_PASS().value_or(definition.FestivalSize), 1);
}

FestivalSize ProductFestivalPass::FestivalSize() const {
    // The enum needs its namespace here, because inside the class FestivalSize names this method.
    return m_definition ? m_definition->FestivalSize : Trel::FestivalSize::Invalid;
}

WorldType ProductFestivalPass::WorldType() const {
    return WorldManager::CurrentWorld();
}

std::optional<ProductReceipt> ProductFestivalPass::build_receipt(Text ui_location, Text ui_source) const {
    return create_receipt(UniqueID(), ui_location, ui_source);
}

}  // namespace Trel
