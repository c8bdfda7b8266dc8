/*
 * Keeps a rolling record of premium-currency purchases in two saved arrays, one of prices and one
 * of dates. Both are written and trimmed together, so the same index means the same purchase in
 * both. setup() must run first, since it creates the arrays that the accessors and the purchase
 * listener read.
 */
#include "game/shop/products/product_purchase_history.h"

#include "engine/core/numbers.h"
#include "engine/core/text/number_text.h"
#include "game/shop/products/product_base.h"
#include "game/spine/time/time_manager.h"

namespace Trel {
namespace {

using Engine::DateTime;

constexpr int CAPACITY = 100;
constexpr int SHORT_TERM_DAYS = 30;

}  // namespace

void ProductPurchaseHistory::setup() {
    // Unsubscribing first keeps a repeated setup from recording a purchase twice.
    ProductBase::on_product_purchased_event.unsubscribe(&on_product_purchased_listener);
    ProductBase::on_product_purchased_event.subscribe(&on_product_purchased_listener);

    s_short_term.emplace("ProductManager::PurchaseHistoryShortTerm", CAPACITY,
                         [](const std::string& id) { return Engine::parse_int(id).value(); });
    s_short_term_dates.emplace(
        "ProductManager::PurchaseHistoryShortTermDates", CAPACITY,
        [](const std::string& id) { return DateTime::parse_utc(id).value(); },
        [](const DateTime& date) { return date.to_string("s"); });
    remove_expired();
}

void ProductPurchaseHistory::remove_expired() {
    // Runs from the end so that a removal shifts only entries already visited. A purchase exactly
    // 30 days old stays; one of 30.5 days goes.
    for (int index = ShortTermDates().Count() - 1; index >= 0; --index) {
        if ((TimeManager::Date() - ShortTermDates()[index]).TotalDays() <= SHORT_TERM_DAYS) continue;
        s_short_term->remove_at(index);
        s_short_term_dates->remove_at(index);
    }
}

void ProductPurchaseHistory::on_product_purchased_listener(const std::shared_ptr<ProductBase>&,
                                                           const std::shared_ptr<RewardBase>&,
                                                           const ProductReceipt& receipt) {
    if (!receipt.Price.IsCurrencyPremium()) return;
    remove_expired();
    // Floored to whole units: 99.5 is stored as 99.
    s_short_term->add_item(Engine::floor_to_int(receipt.Price.CurrencyDelta().Amount()));
    s_short_term_dates->add_item(TimeManager::Date());
}

}  // namespace Trel
