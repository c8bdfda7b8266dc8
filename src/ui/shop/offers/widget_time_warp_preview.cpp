/*
 * Shows what a time warp would earn: its offer, its hours and its first rewards. The reward
 * widgets are gathered from the grid's children in on_create, so populate_async has none to fill
 * until that has run. It writes the offer and hours first, then awaits the reward widgets one at a
 * time and stops once its token is cancelled.
 */
#include "ui/shop/offers/widget_time_warp_preview.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_grid.h"
#include "framework/foundation/scene/component_extensions.h"
#include "game/economy/offline/time_warp.h"
#include "game/shop/products/product_currency.h"
#include "ui/hud/currency/widget_currency.h"
#include "ui/shop/offers/widget_offer_currency.h"

namespace Trel {

void WidgetTimeWarpPreview::describe(Engine::TypeInfo<WidgetTimeWarpPreview>& type) {
    type.base<WidgetBase>()
        .field("m_offer_time_warp", &WidgetTimeWarpPreview::m_offer_time_warp)
        .field("m_label_hours", &WidgetTimeWarpPreview::m_label_hours)
        .field("m_grid_rewards", &WidgetTimeWarpPreview::m_grid_rewards);
}

void WidgetTimeWarpPreview::on_create() {
    WidgetBase::on_create();
    if (m_grid_rewards)
        m_widgets_currency_delta =
            Ostrik::ComponentExtensions::get_sorted_components_in_direct_children<WidgetCurrencyDelta>(
                &m_grid_rewards->Owner(), true);
}

Engine::Task<> WidgetTimeWarpPreview::populate_async(std::shared_ptr<ProductTimeWarp> product,
                                                     std::vector<CurrencyDelta> deltas) {
    if (!product) co_return;
    const auto token = CancellationSourceDisable().token();
    if (m_offer_time_warp) m_offer_time_warp->populate(product);
    if (token.is_cancelled()) co_return;
    // Only exactly 1 hour takes the text without a number; 0 or 2 takes the plural.
    if (product->Hours() != 1) {
        UIHelper::set_loc(m_label_hours, "DESCRIPTION_TIME_WARP_PURCHASE_00_PLURAL", product->Hours());
    } else {
        UIHelper::set_loc(m_label_hours, "DESCRIPTION_TIME_WARP_PURCHASE_00");
    }
    if (m_widgets_currency_delta.empty()) co_return;

    // d passes over deltas that are not reward currencies. With deltas [other, A, B] and three
    // widgets, the first shows A, the second B and the third is hidden; with one widget, B is left
    // out.
    std::size_t d = 0;
    for (const auto& widget : m_widgets_currency_delta) {
        while (d < deltas.size() && !TimeWarp::is_reward_currency(deltas[d].CurrencyType())) ++d;
        // A null widget uses up no delta, so the next widget still gets it.
        if (!widget) continue;
        if (d < deltas.size()) {
            co_await widget->populate_async(deltas[d]);
            if (token.is_cancelled()) co_return;
            ++d;
        } else {
            widget->Owner().set_active(false);
        }
    }
    if (m_grid_rewards) m_grid_rewards->reposition();
}

}  // namespace Trel
