/*
 * Shows the current world's rank, currencies, trade progress and rank progress widget in the top
 * bar. Rank changes and unlocks lead to refresh, while refresh_world switches the currency
 * counters and runs when the bar starts to show. The rank progress widget loads asynchronously:
 * refresh_rank_progress holds one load handle at a time, and WidgetRankProgress turns that handle
 * into a widget once there is a result. The trade bar uses no event; its value is read again on
 * each update.
 */
#include "ui/hud/bars/hud_top.h"

#include "engine/core/reflection/type_info.h"
#include "game/content/colors/trel_colors.h"
#include "game/content/resources/async_operation_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/popups/popup_id.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_id.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/progression/rankup/widget_rank_progress.h"

namespace Trel {

void HUDTop::describe(Engine::TypeInfo<HUDTop>& type) {
    type.base<HUDTopBase>()
        .field("m_anchor_rank_progress", &HUDTop::m_anchor_rank_progress)
        .field("m_display_add_currency_advisor", &HUDTop::m_display_add_currency_advisor)
        .field("m_display_add_currency_premium", &HUDTop::m_display_add_currency_premium)
        .field("m_display_add_currency_soft", &HUDTop::m_display_add_currency_soft)
        .field("m_label_rank", &HUDTop::m_label_rank)
        .field("m_resource_id_rank_progress", &HUDTop::m_resource_id_rank_progress)
        .field("m_resource_id_rank_progress_festival", &HUDTop::m_resource_id_rank_progress_festival)
        .field("m_progress_bar_currency_soft", &HUDTop::m_progress_bar_currency_soft)
        .field("m_widget_currency_advisor", &HUDTop::m_widget_currency_advisor)
        .field("m_widget_currency_soft", &HUDTop::m_widget_currency_soft)
        .method("on_rank_click", &HUDTop::on_rank_click);
}

Engine::Ref<Trel::WidgetRankProgress> HUDTop::WidgetRankProgress() const {
    const auto& handle = m_widget_rank_progress_handle;
    // Validity is tested first, so an empty handle is not asked whether it has a result.
    return handle.IsValid() && AsyncOperationHelper::has_result(handle) ? handle.Result() : nullptr;
}

void HUDTop::refresh() {
    HUDTopBase::refresh();
    const WorldType world = WorldManager::CurrentWorld();
    if (m_label_rank) UIHelper::set_value(m_label_rank, PlayerRankManager::get_rank(world));
    toggle_additional_input(!IsInputDisabled());

    const auto& products = ProductManager::CurrentWorldSpecific();
    // The advisor and premium add displays follow the shop's lock, the soft one follows the
    // trades' lock. A world without products counts as having a locked shop.
    const bool is_shop_unlocked = products && products->IsUnlocked();
    if (m_display_add_currency_advisor) m_display_add_currency_advisor->set_active(is_shop_unlocked);
    if (m_display_add_currency_premium) m_display_add_currency_premium->set_active(is_shop_unlocked);
    if (m_display_add_currency_soft) m_display_add_currency_soft->set_active(TradeManager::IsUnlocked());
    refresh_rank_progress();
}

// Brings the rank widget in line with the world. If the wanted one is loaded, nothing happens. If
// the other kind is loaded, it goes back to the pool, its handle is released, and the load of the
// wanted one starts within the same call.
void HUDTop::refresh_rank_progress() {
    const Trel::ResourceID& wanted =
        WorldManager::IsCurrentWorldMain() ? m_resource_id_rank_progress : m_resource_id_rank_progress_festival;
    if (const auto widget = WidgetRankProgress(); widget && widget->ResourceID() != wanted) {
        widget->return_to_pool(true);
        // The exchange empties the member before the old handle is released, so the check below
        // finds no handle and lets the new load begin.
        std::exchange(m_widget_rank_progress_handle, {}).release();
    }
    // A held handle, loaded or still loading, blocks a second load, so repeated refreshes cannot
    // create several widgets. A null id means that there is no widget to load for this world.
    if (m_widget_rank_progress_handle.IsValid() || wanted.IsNull()) return;
    // The Trel prefix is needed, because inside the class the plain name WidgetRankProgress means
    // the method and not the widget type.
    m_widget_rank_progress_handle =
        ResourceManager::create_async<Trel::WidgetRankProgress>(wanted, m_anchor_rank_progress);
    // The callback captures nothing and works on the handle it is given, so it does not rely on
    // the bar still existing when the load ends. A load without a result shows nothing.
    m_widget_rank_progress_handle.when_done([](const Engine::LoadHandle<Trel::WidgetRankProgress>& done) {
        if (AsyncOperationHelper::has_result(done)) done.Result()->show();
    });
}

void HUDTop::refresh_world(WorldType world_type) {
    if (m_widget_currency_soft)
        m_widget_currency_soft->change_currency_type(CurrencyType::get_currency_soft_type(world_type));
    // The soft and advisor counters are independent: a bar may have one without the other. The
    // advisor label's colour is derived from the same currency as the counter, so both change
    // together here.
    if (!m_widget_currency_advisor) return;
    const CurrencyType advisor = CurrencyType::get_currency_advisor_type(world_type);
    m_widget_currency_advisor->change_currency_type(advisor);
    m_widget_currency_advisor->change_label_color(TrelColors::get_color_hud_currency_advisor_label(advisor));
}

void HUDTop::on_show_start() {
    HUDTopBase::on_show_start();
    const auto& trades = TradeManager::CurrentWorldSpecific();
    if (m_progress_bar_currency_soft)
        m_progress_bar_currency_soft->populate(trades ? trades->MaturationPercent() : 0, 1);
    refresh_world(WorldManager::CurrentWorld());
}

void HUDTop::on_update() {
    HUDTopBase::on_update();
    const auto& trades = TradeManager::CurrentWorldSpecific();
    // Without trades the bar is left at its last value.
    if (m_progress_bar_currency_soft && trades) m_progress_bar_currency_soft->set_value(trades->MaturationPercent());
}

void HUDTop::on_rank_click() {
    // One click has two meanings: it opens the settings in the main world and the festival rewards
    // elsewhere.
    if (WorldManager::IsCurrentWorldMain()) {
        ScreenManager::show(ScreenID::from_name("ScreenSettings"), {UISource::HUDButtonSettings});
    } else {
        PopupManager::show(PopupID::from_name("PopupFestivalRewards"));
    }
}

void HUDTop::add_listeners() {
    HUDTopBase::add_listeners();
    PlayerRankManager::on_player_rank_changed_event.subscribe(this, &HUDTop::on_rank_changed_listener);
    // The unlock events matter here because the add displays depend on the locks of the shop and
    // the trades.
    ProductManager::on_products_unlocked_event.subscribe(this, &HUDTop::on_unlocked_listener);
    TradeManager::on_trades_unlocked_event.subscribe(this, &HUDTop::on_unlocked_listener);
}

void HUDTop::remove_listeners() {
    HUDTopBase::remove_listeners();
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(this, &HUDTop::on_rank_changed_listener);
    ProductManager::on_products_unlocked_event.unsubscribe(this, &HUDTop::on_unlocked_listener);
    TradeManager::on_trades_unlocked_event.unsubscribe(this, &HUDTop::on_unlocked_listener);
}

}  // namespace Trel
