/*
 * Holds how one product is paid: a price type, and the currency delta or incentive that goes with
 * it. The currency and video setters derive the type from their argument, and get_description
 * reads it to decide whether the delta counts. A change of type leaves the old delta and incentive
 * in place, so check the type before using either.
 */
#include "game/shop/prices/product_price.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/currencies/currency_manager.h"

namespace Trel {

// Registers just the delta and the type; the incentive and the VIP flag are not reflected.
void ProductPrice::describe(Engine::TypeInfo<ProductPrice>& type) {
    type.field("m_currency_delta", &ProductPrice::m_currency_delta).field("m_price_type", &ProductPrice::m_price_type);
}

CurrencyType ProductPrice::price_type_to_currency_type(Trel::PriceType price_type, WorldType world_type) {
    if (price_type == Trel::PriceType::CurrencyAdvisor) return CurrencyType::get_currency_advisor_type(world_type);
    return price_type == Trel::PriceType::CurrencyPremium ? CurrencyType::CURRENCY_PREMIUM : CurrencyType::INVALID;
}

std::string ProductPrice::DisplayPrice() {
    return Engine::Localization::Get("LABEL_BUY");
}

bool ProductPrice::IsWaived() const {
    return m_is_free_with_vip && VIPManager::IsActive();
}

void ProductPrice::set(const ProductPrice& other) {
    m_currency_delta = other.m_currency_delta;
    m_price_type = other.m_price_type;
}

void ProductPrice::set_currency(CurrencyType currency_type, double amount, std::string_view source) {
    set_currency({currency_type, amount, source});
}

void ProductPrice::set_currency(const Trel::CurrencyDelta& delta) {
    const CurrencyType currency_type = delta.CurrencyType();
    // The type follows from the delta's currency and the delta is stored last, so both change
    // together or, through the early return, not at all.
    if (CurrencyType::is_currency_advisor(currency_type)) {
        m_price_type = Trel::PriceType::CurrencyAdvisor;
    } else if (currency_type == CurrencyType::CURRENCY_PREMIUM) {
        m_price_type = Trel::PriceType::CurrencyPremium;
    } else {
        return Ostrik::DebugManager::log_error("ProductPrice",
                                               fmt::format("No support for CurrencyType {}", currency_type));
    }
    m_currency_delta = delta;
}

void ProductPrice::set_incent_video(Trel::IncentType incent_type) {
    m_price_type = Trel::PriceType::IncentVideo;
    m_incent_type = incent_type;
    // The flag follows the incentive, so this overwrites an earlier set_is_free_with_vip.
    m_is_free_with_vip = IncentivizeEnums::is_free_with_vip(incent_type);
}

std::string ProductPrice::get_description() const {
    return IsCurrency() ? CurrencyManager::build_string(m_currency_delta) : Engine::enum_name(m_price_type);
}

}  // namespace Trel
