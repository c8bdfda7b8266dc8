/*
 * Shows a festival pass card whose look comes from FestivalManager and not from the product.
 * populate_async only checks the product's type and passes it to the base class, while refresh
 * reads the manager's state and switches four groups of nodes. When the card waits for a festival
 * it starts a timer, whose text and seconds come from the two overrides here.
 */
#include "ui/shop/cards/widget_product_festival_pass.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "game/events/festivals/festival_manager.h"
#include "game/shop/products/product_currency.h"
#include "ui/shop/shop_view_helper.h"

namespace Trel {

using ShopViews::set_active;

void WidgetProductFestivalPass::describe(Engine::TypeInfo<WidgetProductFestivalPass>& type) {
    using Self = WidgetProductFestivalPass;
    type.base<WidgetProductBase>()
        .field("m_display_festivals_locked", &Self::m_display_festivals_locked)
        .field("m_display_active", &Self::m_display_active)
        .field("m_display_timer", &Self::m_display_timer)
        .field("m_display_purchase", &Self::m_display_purchase)
        .field("m_label_timer", &Self::m_label_timer)
        .field("m_label_unlock_rank", &Self::m_label_unlock_rank);
}

Engine::Task<> WidgetProductFestivalPass::populate_async(ProductPtr product) {
    m_product_festival_pass = std::dynamic_pointer_cast<Trel::ProductFestivalPass>(product);
    if (!m_product_festival_pass) {
        Owner().set_active(false);
        co_return;
    }
    co_await WidgetProductBase::populate_async(std::move(product));
}

void WidgetProductFestivalPass::refresh() {
    WidgetProductBase::refresh();
    const bool unlocked = FestivalManager::IsUnlocked();
    const bool active = FestivalManager::IsPassActive();
    // Waiting means unlocked with neither an active nor a current festival; either one ends the
    // wait.
    const bool waiting = unlocked && FestivalManager::ActiveFestival() == WorldType::Invalid &&
                         FestivalManager::CurrentFestival() == WorldType::Invalid;
    set_active(m_display_festivals_locked, !unlocked);
    set_active(m_display_active, active);
    set_active(m_display_timer, waiting);
    // The purchase group needs all three conditions. Unlocked with a festival running and no pass
    // shows it alone; once the pass is active, the active group replaces it.
    set_active(m_display_purchase, unlocked && !waiting && !active);
    if (waiting && m_label_timer) start_timer(m_label_timer);
    // The rank matters only while the locked group is showing.
    if (!unlocked) UIHelper::set_value(m_label_unlock_rank, FestivalManager::UnlockRank(), 2, true);
}

std::string WidgetProductFestivalPass::get_timer_format(const Label& label) const {
    // Labels other than this card's own timer get an empty format here and zero seconds below.
    return label == m_label_timer ? Engine::Localization::Get("PHRASE_AVAILABLE_IN") : std::string();
}

double WidgetProductFestivalPass::get_timer_seconds(const Label& label) const {
    return label == m_label_timer ? FestivalManager::SecondsUntilNextFestival() : 0;
}

void WidgetProductFestivalPass::on_pool() {
    m_product_festival_pass = nullptr;
    WidgetProductBase::on_pool();
}

}  // namespace Trel
