/*
 * Fills a row of the shop by handing one product to each card slot, then lays the grid out once
 * all cards are done. The advisor row adds a countdown label: it starts the label's timer when it
 * is filled and again when the advisor cooldown changes, and the timer takes its text and
 * remaining time from get_timer_format and get_timer_seconds. Cards belong to their row and go
 * back to the pool with it.
 */
#include "ui/shop/screen/widget_shop_products.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_layout.h"
#include "engine/kit/localization.h"
#include "game/shop/offers/product_advisor.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/shop/cards/widget_product_base.h"

namespace Trel {

void WidgetShopProducts::describe(Engine::TypeInfo<WidgetShopProducts>& type) {
    type.base<WidgetBase>()
        .field("m_products", &WidgetShopProducts::m_products)
        .field("m_grid", &WidgetShopProducts::m_grid);
}

// The cards fill side by side, and the token is taken before the wait so that it stands for the
// state in which this call began. If it is cancelled meanwhile, the grid is left alone.
Engine::Task<> WidgetShopProducts::populate_async(Products products) {
    const auto token = CancellationSourceDisable().token();
    std::vector<Engine::Task<>> fills;
    // With three slots and two products, slot 2 gets null and hides. With five products, the last
    // two are not shown, so callers split their lists by Capacity(). An empty slot reference is
    // skipped but still uses up its index.
    for (std::size_t k = 0; k < m_products.size(); ++k) {
        if (!m_products[k]) continue;
        fills.push_back(m_products[k]->populate_async(k < products.size() ? products[k] : nullptr));
    }
    co_await Engine::when_all(std::move(fills));
    if (token.is_cancelled()) co_return;
    reposition();
}

void WidgetShopProducts::reposition() {
    if (m_grid) m_grid->reposition();
}

// The cards go first, with false for recycling; only the row itself passes on the caller's choice.
void WidgetShopProducts::return_to_pool(bool send_to_recycling) {
    for (const auto& card : m_products) {
        if (card) card->return_to_pool(false);
    }
    WidgetBase::return_to_pool(send_to_recycling);
}

void WidgetShopProductsAdvisors::describe(Engine::TypeInfo<WidgetShopProductsAdvisors>& type) {
    type.base<WidgetShopProducts>().field("m_label_advisor_refresh",
                                          &WidgetShopProductsAdvisors::m_label_advisor_refresh);
}

// The timer starts before the cards are awaited, so the countdown doesn't depend on how long they
// take to load.
Engine::Task<> WidgetShopProductsAdvisors::populate_async(Products products) {
    if (m_label_advisor_refresh) start_timer(m_label_advisor_refresh);
    co_await WidgetShopProducts::populate_async(std::move(products));
}

std::string WidgetShopProductsAdvisors::get_timer_format(const Label& label) const {
    return label == m_label_advisor_refresh ? Engine::Localization::Get("DESCRIPTION_SHOP_ADVISOR_REFRESH")
                                            : std::string();
}

// One second or less counts as over: 90 stays 90, while 1 and 0.4 both give 0.
double WidgetShopProductsAdvisors::get_timer_seconds(const Label& label) const {
    if (label != m_label_advisor_refresh) return 0;
    const double seconds = ProductAdvisor::get_cooldown(WorldManager::CurrentWorld()).SecondsRemaining();
    return seconds > 1 ? seconds : 0;
}

// The world is ignored because get_timer_seconds reads the cooldown of the current world anyway.
void WidgetShopProductsAdvisors::on_cooldown_changed_listener(Trel::WorldType /*world*/) {
    if (m_label_advisor_refresh) start_timer(m_label_advisor_refresh);
}

void WidgetShopProductsAdvisors::add_listeners() {
    WidgetShopProducts::add_listeners();
    ProductAdvisor::on_cooldown_changed_event.subscribe(this,
                                                        &WidgetShopProductsAdvisors::on_cooldown_changed_listener);
}

void WidgetShopProductsAdvisors::remove_listeners() {
    WidgetShopProducts::remove_listeners();
    ProductAdvisor::on_cooldown_changed_event.unsubscribe(this,
                                                          &WidgetShopProductsAdvisors::on_cooldown_changed_listener);
}

}  // namespace Trel
