/*
 * Keeps the bottom bar's buttons in step with the game: which are available, and which badges,
 * icons and timers they show. HUDBottom::refresh reads the unlock state from the managers and
 * hands it to the buttons, whose own refresh methods read it back through IsAvailable to choose
 * their displays. Events bring little state with them; the handlers mainly call refresh, which
 * reads the managers again. The refresh, show and listener overrides run the base version first,
 * because the lines after it build on or overwrite what the base has set. Whatever add_listeners
 * subscribes, remove_listeners has to unsubscribe.
 */
#include "ui/hud/bars/hud_bottom.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/crates/crate_base.h"
#include "game/economy/trades/trade_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/events/incentives/incentivize_manager.h"
#include "game/shop/crates/product_crate.h"
#include "game/shop/offers/product_advisor.h"
#include "game/shop/packs/product_pack.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/alerts/alert_manager.h"
#include "ui/hud/flyoffs/flyoff_manager.h"

namespace Trel {

namespace {

// A display may be null, and is then skipped, so the refresh methods can switch badges without
// checking first whether the button has them.
void set_active(const UIBase::Node& display, bool is_active) {
    if (display) display->set_active(is_active);
}

}  // namespace

// The advisors' button

void WidgetButtonSelectionScreenAdvisor::describe(Engine::TypeInfo<WidgetButtonSelectionScreenAdvisor>& type) {
    // The string is the name under which type info knows the member, separate from the C++ name.
    // Renaming one does not rename the other, so a lookup by the old string fails if the string is
    // changed here alone.
    type.base<WidgetButtonSelectionScreen>().field("m_num_free", &WidgetButtonSelectionScreenAdvisor::m_num_free);
}

void WidgetButtonSelectionScreenAdvisor::refresh() {
    WidgetButtonSelectionScreen::refresh();
    const auto& advisors = AdvisorManager::CurrentWorldSpecific();
    // Without an advisor manager for the current world the count falls back to 0, so the label is
    // still rewritten and cannot keep a number from another world.
    if (m_num_free) UIHelper::set_loc(m_num_free, "LABEL_NUM_NEW", advisors ? advisors->NumNewAdvisors() : 0);
}

void WidgetButtonSelectionScreenAdvisor::add_listeners() {
    WidgetButtonSelectionScreen::add_listeners();
    // Kept in a member because remove_listeners has to hand over the same listener that was
    // registered here.
    m_duplicates_listener = {this, &WidgetButtonSelectionScreenAdvisor::on_advisor_duplicates_listener};
    Currency::add_category_change_listener(CurrencyType::CATEGORY_ADVISOR_DUPLICATES, m_duplicates_listener);
}

void WidgetButtonSelectionScreenAdvisor::remove_listeners() {
    WidgetButtonSelectionScreen::remove_listeners();
    // Empty until add_listeners has run, so a removal that comes first has nothing to take off.
    if (m_duplicates_listener)
        Currency::remove_category_change_listener(CurrencyType::CATEGORY_ADVISOR_DUPLICATES, m_duplicates_listener);
}

// The profit boost's button

void WidgetButtonSelectionScreenProfitBoost::describe(Engine::TypeInfo<WidgetButtonSelectionScreenProfitBoost>& type) {
    type.base<WidgetButtonSelectionScreen>()
        .field("m_display_active", &WidgetButtonSelectionScreenProfitBoost::m_display_active)
        .field("m_display_inactive", &WidgetButtonSelectionScreenProfitBoost::m_display_inactive)
        .field("m_label_boost", &WidgetButtonSelectionScreenProfitBoost::m_label_boost)
        .field("m_label_timer", &WidgetButtonSelectionScreenProfitBoost::m_label_timer);
}

// Chooses between three displays by three flags. Available, not selected and with a boost running,
// the active display is on and the other two are off. Available, not selected and without a boost,
// the plain display is on, joined by the inactive one when banners are enabled. Selected or
// unavailable, the three are off. The base refresh has to go first, since it also sets the plain
// display and would undo the choice made here.
void WidgetButtonSelectionScreenProfitBoost::refresh() {
    WidgetButtonSelectionScreen::refresh();
    const WorldType world = WorldManager::CurrentWorld();
    const bool active = ProfitBoostManager::is_active(world);
    const bool available = IsAvailable(), selected = IsSelected();
    // While a boost runs, its own display stands in for the plain available look, its time left in the name's place.
    set_active(m_display_available, available && !selected && !active);
    set_active(m_display_active, active && available && !selected);
    set_active(m_display_inactive, available && !active && !selected && AlertManager::AreBannersEnabled());
    if (m_label_boost)
        UIHelper::set_loc(m_label_boost, "LABEL_BOOST_MULTIPLIER", ProfitBoostManager::get_multiplier(world));
    // A refresh during a running boost starts the timer again, which does no harm to the countdown
    // because get_timer_seconds takes the time from the manager and not from a stored start.
    if (active && m_label_timer) start_timer(m_label_timer);
}

// The label can be ignored because this class starts its timer for m_label_timer alone. The time
// is asked for the current world at each call, so after a change of world it is the new world's
// boost that counts.
double WidgetButtonSelectionScreenProfitBoost::get_timer_seconds(const Label&) const {
    return ProfitBoostManager::get_seconds_remaining(WorldManager::CurrentWorld());
}

void WidgetButtonSelectionScreenProfitBoost::on_boost_activated_listener(WorldType, double, ProfitBoostSource) {
    if (m_label_timer) start_timer(m_label_timer);
}

void WidgetButtonSelectionScreenProfitBoost::on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen) {
    // The base deals with the screen first, so IsSelected, which refresh reads, is asked after the
    // base has handled the dismissal.
    WidgetButtonSelectionScreen::on_screen_dismiss_listener(screen);
    refresh();
}

void WidgetButtonSelectionScreenProfitBoost::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    WidgetButtonSelectionScreen::on_screen_show_listener(screen);
    refresh();
}

// These subscriptions pair one for one with remove_listeners. An event added here has to be added
// there too, or its handler stays registered on a button that has stopped listening.
void WidgetButtonSelectionScreenProfitBoost::add_listeners() {
    WidgetButtonSelectionScreen::add_listeners();
    using Self = WidgetButtonSelectionScreenProfitBoost;
    AlertManager::on_alert_banners_toggled_event.subscribe(this, &Self::on_banners_toggled_listener);
    WorldManager::on_world_changed_event.subscribe(this, &Self::on_world_changed_listener);
    ProfitBoostManager::on_profit_boost_activated_event.subscribe(this, &Self::on_boost_activated_listener);
    ProfitBoostManager::on_profit_boost_expired_event.subscribe(this, &Self::on_boost_expired_listener);
}

void WidgetButtonSelectionScreenProfitBoost::remove_listeners() {
    WidgetButtonSelectionScreen::remove_listeners();
    using Self = WidgetButtonSelectionScreenProfitBoost;
    AlertManager::on_alert_banners_toggled_event.unsubscribe(this, &Self::on_banners_toggled_listener);
    WorldManager::on_world_changed_event.unsubscribe(this, &Self::on_world_changed_listener);
    ProfitBoostManager::on_profit_boost_activated_event.unsubscribe(this, &Self::on_boost_activated_listener);
    ProfitBoostManager::on_profit_boost_expired_event.unsubscribe(this, &Self::on_boost_expired_listener);
}

// The shop's button

void WidgetButtonSelectionScreenShop::describe(Engine::TypeInfo<WidgetButtonSelectionScreenShop>& type) {
    using Self = WidgetButtonSelectionScreenShop;
    type.base<WidgetButtonSelectionScreen>()
        .field("m_anchor_locked_flyoff", &Self::m_anchor_locked_flyoff)
        .field("m_display_free", &Self::m_display_free)
        .field("m_display_offerwall", &Self::m_display_offerwall)
        .field("m_display_pack_available", &Self::m_display_pack_available)
        .field("m_display_pack_unavailable", &Self::m_display_pack_unavailable)
        .field("m_label_pack_timer", &Self::m_label_pack_timer)
        .field("m_icon_free", &Self::m_icon_free)
        .field("m_icons_shop", &Self::m_icons_shop)
        .field("m_sprite_shop_main", &Self::m_sprite_shop_main)
        .method("on_locked_click", &Self::on_locked_click);
}

void WidgetButtonSelectionScreenShop::refresh() {
    // The selection base sets the three looks; the badges lie over them.
    WidgetButtonSelectionScreen::refresh();
    const auto& products = ProductManager::CurrentWorldSpecific();
    const bool available = IsAvailable(), selected = IsSelected();
    // From here on missing products are tolerated: the crate and the advisor offer become null,
    // and both free flags come out false.
    const auto free_crate = products ? products->FreeCrate() : nullptr;
    const auto& free_advisor_offer = products ? products->FreeAdvisor() : nullptr;
    const bool free_advisor = free_advisor_offer && free_advisor_offer->IsAvailable();
    const bool free_crate_ready = free_crate && free_crate->IsFreeCrateAvailable();
    const bool offerwall = IncentivizeManager::has_points(IncentType::Tapjoy);

    // The offer wall outranks the free gift. With a free crate ready and points waiting,
    // m_display_offerwall is on and m_display_free is off; without points the free badge shows,
    // provided that banners are enabled. The banner setting has no effect on the offer wall and
    // pack displays.
    set_active(m_display_free, available && (free_advisor || free_crate_ready) && !selected && !offerwall &&
                                   AlertManager::AreBannersEnabled());
    set_active(m_display_offerwall, offerwall && available && !selected);
    set_active(m_display_pack_available, available && !selected && m_pack);
    set_active(m_display_pack_unavailable, available && !selected && !m_pack);
    // refresh_pack uses the products without a null check of its own, so this return is what keeps
    // a null pointer away from it. A locked shop stops here too, and its icons and chosen pack
    // stay as they were.
    if (!products || !products->IsUnlocked()) return;

    refresh_icons(free_crate, free_advisor, free_crate_ready);
    refresh_pack();
}

// Sets two separate things. The shop icons show the fixed sprite named by m_sprite_shop_main in
// the main world and the free crate's own icon in other worlds. The free icon shows the crate or
// the advisor that is on offer; with neither it is left alone, because refresh switches
// m_display_free off in that case.
void WidgetButtonSelectionScreenShop::refresh_icons(const std::shared_ptr<ProductCrate>& free_crate, bool free_advisor,
                                                    bool free_crate_ready) {
    const WorldType world = WorldManager::CurrentWorld();
    const CrateBase* crate = free_crate ? free_crate->Crate() : nullptr;
    const std::string sprite = crate ? crate->Icon() : std::string();
    // Filled by the branch that fits the world, since the crate's sprite comes from a different
    // atlas in each, and used again below for the free icon. Outside the main world without a
    // crate neither branch runs, and the shop icons keep their last sprite.
    Engine::Ref<Engine::Atlas> atlas;
    if (WorldManager::IsCurrentWorldMain()) {
        atlas = ThemeManagerTrel::get_ui_atlas_icons(WorldType::Main, sprite);
        const SpriteInfo shop = ThemeManagerTrel::get_sprite_info_icon(WorldType::Main, m_sprite_shop_main);
        UIHelper::set_sprite(m_icons_shop, shop);
    } else if (crate) {
        atlas = ThemeManagerTrel::AtlasFestivalCommon();
        UIHelper::set_sprite(m_icons_shop, sprite, atlas);
    }
    // Tested this late because the shop icons above have to be set even on a button without a free
    // icon.
    if (!m_icon_free) return;
    // When a crate and an advisor are both free, the crate is the one shown.
    if (free_crate_ready) {
        m_icon_free->set_sprite(sprite, atlas);
    } else if (free_advisor) {
        m_icon_free->set_sprite(std::string(ICON_NAME_FREE_ADVISOR),
                                ThemeManagerTrel::get_ui_atlas_icons(world, ICON_NAME_FREE_ADVISOR));
    }
}

// Keeps the pack with the longest cooldown left, passing over null entries and last-chance packs.
// With 40, 90 and 15 seconds left, the longest goes from -1 to 40 to 90 and stays there, so the
// second pack is chosen. m_pack is cleared first, so an empty list, or one with nothing but
// last-chance packs, leaves it null. The caller must have made sure that the current world has
// products.
void WidgetButtonSelectionScreenShop::refresh_pack() {
    m_pack = nullptr;
    const auto& products = ProductManager::CurrentWorldSpecific();
    double most = -1;
    for (const auto& pack : products->ProductsPacks()) {
        if (!pack || pack->IsLastChance()) continue;
        const double seconds = pack->Cooldown().SecondsRemaining();
        // On a tie the later one wins.
        if (seconds >= most) {
            most = seconds;
            m_pack = pack;
        }
    }
    if (!m_pack || !m_label_pack_timer) return;
    // The countdown belongs to the main world; in other worlds the label's object is hidden
    // instead.
    if (WorldManager::IsCurrentWorldMain()) return start_timer(m_label_pack_timer);
    m_label_pack_timer->Owner().set_active(false);
}

// The last second counts as finished: 1.5 seconds left gives 1.5, but 1 or 0.4 gives 0. The timer
// can thus complete while the cooldown has up to a second to run, and on_timer_complete waits for
// that rest before it refreshes. Another label, or no chosen pack, gives 0 as well.
double WidgetButtonSelectionScreenShop::get_timer_seconds(const Label& label) const {
    if (label != m_label_pack_timer || !m_pack) return 0;
    const double seconds = m_pack->Cooldown().SecondsRemaining();
    return seconds > 1 ? seconds : 0;
}

// Does nothing in the main world or while the flyoff manager has no data. Otherwise a text rises
// from m_anchor_locked_flyoff, with 1 filled in as the number of businesses to own.
void WidgetButtonSelectionScreenShop::on_locked_click() {
    if (WorldManager::IsCurrentWorldMain() || !FlyoffManager::Data()) return;
    FlyoffManager::Options options{.Text = Engine::Localization::Format("DESCRIPTION_OWN_NUM_BUSINESSES", 1)};
    options.BezierOptions.Start = m_anchor_locked_flyoff;
    FlyoffManager::show_text_up_flyoff(options, FlyoffDepth());
}

void WidgetButtonSelectionScreenShop::on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen) {
    // The refresh has to follow the base call, because the badges are hidden while the button is
    // selected and the base handles the screen change.
    WidgetButtonSelectionScreen::on_screen_dismiss_listener(screen);
    refresh();
}

void WidgetButtonSelectionScreenShop::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    WidgetButtonSelectionScreen::on_screen_show_listener(screen);
    refresh();
}

void WidgetButtonSelectionScreenShop::add_listeners() {
    WidgetButtonSelectionScreen::add_listeners();
    using Self = WidgetButtonSelectionScreenShop;
    AlertManager::on_alert_banners_toggled_event.subscribe(this, &Self::on_banners_toggled_listener);
    // This event and the next are static, so they report a change in whichever crate or kind of
    // points it happens. The handlers ignore what changed and work out the whole button again.
    ProductCrate::on_cooldown_changed_event.subscribe(this, &Self::on_crate_cooldown_changed_listener);
    IncentivizeManager::on_points_changed_event.subscribe(this, &Self::on_points_changed_listener);
}

void WidgetButtonSelectionScreenShop::remove_listeners() {
    WidgetButtonSelectionScreen::remove_listeners();
    using Self = WidgetButtonSelectionScreenShop;
    AlertManager::on_alert_banners_toggled_event.unsubscribe(this, &Self::on_banners_toggled_listener);
    ProductCrate::on_cooldown_changed_event.unsubscribe(this, &Self::on_crate_cooldown_changed_listener);
    IncentivizeManager::on_points_changed_event.unsubscribe(this, &Self::on_points_changed_listener);
}

// The bar

void HUDBottom::describe(Engine::TypeInfo<HUDBottom>& type) {
    type.base<HUDBottomBase>()
        .field("m_widget_button_advisors", &HUDBottom::m_widget_button_advisors)
        .field("m_widget_button_festivals", &HUDBottom::m_widget_button_festivals)
        .field("m_widget_button_profit_boost", &HUDBottom::m_widget_button_profit_boost)
        .field("m_widget_button_trade", &HUDBottom::m_widget_button_trade)
        .field("m_widget_button_shop", &HUDBottom::m_widget_button_shop);
}

// Hands the buttons their unlock state, skipping those the bar does not have. The profit boost is
// asked about the current world explicitly. The shop needs products to exist for that world as
// well as to be unlocked, so a world without products shows a locked shop.
void HUDBottom::refresh() {
    HUDBottomBase::refresh();
    const WorldType world = WorldManager::CurrentWorld();
    const auto& products = ProductManager::CurrentWorldSpecific();
    if (m_widget_button_advisors) m_widget_button_advisors->set_is_available(AdvisorManager::IsUnlocked());
    if (m_widget_button_festivals) m_widget_button_festivals->set_is_available(FestivalManager::IsUnlockedScreen());
    if (m_widget_button_profit_boost)
        m_widget_button_profit_boost->set_is_available(ProfitBoostManager::get_is_unlocked(world));
    if (m_widget_button_trade) m_widget_button_trade->set_is_available(TradeManager::IsUnlocked());
    if (m_widget_button_shop) m_widget_button_shop->set_is_available(products && products->IsUnlocked());
}

void HUDBottom::on_show_start() {
    HUDBottomBase::on_show_start();
    // Availability is read afresh when the bar starts to show, so it does not depend on an unlock
    // event having arrived earlier.
    refresh();
}

void HUDBottom::add_listeners() {
    HUDBottomBase::add_listeners();
    PlayerRankManager::on_player_rank_changed_event.subscribe(this, &HUDBottom::on_rank_changed_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.subscribe(this,
                                                                       &HUDBottom::on_rank_progress_changed_listener);
    // The four unlock events share one handler, because refresh reads the state of the whole bar
    // anyway. The festivals' button is read again on the same occasions, and on changes of rank or
    // rank progress.
    ProductManager::on_products_unlocked_event.subscribe(this, &HUDBottom::on_unlocked_listener);
    ProfitBoostManager::on_profit_boost_unlocked_event.subscribe(this, &HUDBottom::on_unlocked_listener);
    TradeManager::on_trades_unlocked_event.subscribe(this, &HUDBottom::on_unlocked_listener);
    AdvisorManager::on_advisors_unlocked_event.subscribe(this, &HUDBottom::on_unlocked_listener);
}

// Undoes add_listeners entry by entry. The object and the method given here have to be the ones
// that were subscribed.
void HUDBottom::remove_listeners() {
    HUDBottomBase::remove_listeners();
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(this, &HUDBottom::on_rank_changed_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.unsubscribe(this,
                                                                         &HUDBottom::on_rank_progress_changed_listener);
    ProductManager::on_products_unlocked_event.unsubscribe(this, &HUDBottom::on_unlocked_listener);
    ProfitBoostManager::on_profit_boost_unlocked_event.unsubscribe(this, &HUDBottom::on_unlocked_listener);
    TradeManager::on_trades_unlocked_event.unsubscribe(this, &HUDBottom::on_unlocked_listener);
    AdvisorManager::on_advisors_unlocked_event.unsubscribe(this, &HUDBottom::on_unlocked_listener);
}

}  // namespace Trel
