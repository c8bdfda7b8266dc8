/*
 * Decides which popups come up unasked and hands them to PopupManager. `setup` subscribes the
 * listeners, runs the launch checks once, each of which may queue a popup, and starts a one-second
 * poll. After that the listeners react to packs, screens, worlds, cloud data, support packets and
 * offline income. Several rules first require `IsOpeningDone` or a rank in the main world. Rank
 * packs are parked in the static `s_pending_rank_packs` until a screen is shown. The cloud popup
 * can also open at once, without the queue.
 */
#include "ui/core/manager/pending_popup_manager.h"

#include "engine/core/reflection/type_info.h"
#include "engine/core/text/number_text.h"
#include "framework/config/ab_variables.h"
#include "framework/services/app/app_info.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/messaging/support/customer_support_manager.h"
#include "game/shop/packs/product_pack.h"
#include "game/shop/products/product_manager.h"
#include "game/shop/products/product_offerwall.h"
#include "game/spine/cloud/cloud_save_handler.h"
#include "game/spine/main/main_state.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/time/time_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/festival/festival_popups.h"
#include "ui/incentives/popup_offerwall.h"
#include "ui/map/welcome/popup_welcome_back.h"
#include "ui/messaging/popup_update_game.h"
#include "ui/messaging/popup_whats_new.h"
#include "ui/shop/popups/popup_featured_offer.h"
#include "ui/shop/popups/popup_vip_membership.h"

namespace Trel {

using Engine::Wait;

void PendingPopupManager::describe(Engine::TypeInfo<PendingPopupManager>& type) {
    type.base<Engine::Component>()
        .field("m_popup_cloud_load", &PendingPopupManager::m_popup_cloud_load)
        .field("m_popup_featured_offer", &PendingPopupManager::m_popup_featured_offer)
        .field("m_popup_offerwall", &PendingPopupManager::m_popup_offerwall)
        .field("m_popup_update_game", &PendingPopupManager::m_popup_update_game)
        .field("m_popup_update_reward", &PendingPopupManager::m_popup_update_reward)
        .field("m_popup_welcome_back", &PendingPopupManager::m_popup_welcome_back)
        .field("m_popup_whats_new", &PendingPopupManager::m_popup_whats_new);
}

// Needs an existing manager and a PopupManager that can take entries, since the checks queue
// popups before this returns.
void PendingPopupManager::setup() {
    PendingPopupManager& manager = *Data();
    manager.add_listeners();
    manager.check_game_version_update();
    manager.check_whats_new();
    manager.check_product_packs();
    manager.check_vip();
    manager.check_offerwall();
    start_coroutine(heartbeat_routine(), s_heartbeat);
}

void PendingPopupManager::on_destroy() {
    remove_listeners();
}

void PendingPopupManager::add_listeners() {
    // Unsubscribing first lets `setup` run again without a listener being called twice for one
    // event. A new subscription needs its counterpart in `remove_listeners`, which `on_destroy`
    // relies on too.
    remove_listeners();
    CloudSaveHandler::on_cloud_data_available_event.subscribe(this,
                                                              &PendingPopupManager::on_cloud_data_available_listener);
    CustomerSupportManager::on_packets_available_event.subscribe(this,
                                                                 &PendingPopupManager::on_support_packets_listener);
    ProductPack::on_pack_changed_event.subscribe(this, &PendingPopupManager::on_pack_changed_listener);
    ScreenBase::on_screen_show_event.subscribe(this, &PendingPopupManager::on_screen_show_listener);
    TradeManager::on_offline_income_event.subscribe(this, &PendingPopupManager::on_offline_income_listener);
    WorldManager::on_world_changed_event.subscribe(this, &PendingPopupManager::on_world_changed_listener);
}

void PendingPopupManager::remove_listeners() {
    CustomerSupportManager::on_packets_available_event.unsubscribe(this,
                                                                   &PendingPopupManager::on_support_packets_listener);
    CloudSaveHandler::on_cloud_data_available_event.unsubscribe(this,
                                                                &PendingPopupManager::on_cloud_data_available_listener);
    ProductPack::on_pack_changed_event.unsubscribe(this, &PendingPopupManager::on_pack_changed_listener);
    ScreenBase::on_screen_show_event.unsubscribe(this, &PendingPopupManager::on_screen_show_listener);
    TradeManager::on_offline_income_event.unsubscribe(this, &PendingPopupManager::on_offline_income_listener);
    WorldManager::on_world_changed_event.unsubscribe(this, &PendingPopupManager::on_world_changed_listener);
}

void PendingPopupManager::on_support_packets_listener() {
    PopupManager::add_pending_popup(PopupID::from_name("PopupRewardsCSTool"), false);
    PopupManager::show_pending_popups(UISource::CustomerSupportTool);
}

void PendingPopupManager::on_cloud_data_available_listener() {
    // The event may come again while the popup waits or is open, and one copy is enough.
    if (PopupManager::is_pending(m_popup_cloud_load) || PopupManager::is_active(m_popup_cloud_load)) return;
    if (!CloudSaveHandlerTrel::Instance().IsCloudDataProgressionGreater() || !IsOpeningDone()) return;
    // An open popup, a running tutorial or a screen other than home makes this popup wait in the
    // queue; otherwise it opens right here.
    const bool is_busy =
        PopupManager::is_any_active(true) || TutorialManager::is_any_active() || !ScreenManager::IsHomeScreenActive();
    if (is_busy) return PopupManager::add_pending_popup(m_popup_cloud_load, true);
    PopupManager::show(m_popup_cloud_load);
}

// Text that is no number gives an empty result, and each caller picks its own answer:
// `FirstRunVersion` falls back to 1.27, while `check_game_version_update` gives up.
std::optional<float> PendingPopupManager::parse_version(std::string_view text) {
    return Engine::parse_float(text, Engine::DigitGroups::Allow);
}

float PendingPopupManager::FirstRunVersion() {
    return parse_version(MainState::SaveSystemDataAppFirstRunVersion()).value_or(PRE_FIRST_RUN_VERSION);
}

bool PendingPopupManager::IsOpeningDone() {
    // Either tutorial is enough, so a player who finished just one of them counts as past the
    // opening.
    return TutorialManager::is_complete("TutorialIntro_04") || TutorialManager::is_complete("TutorialMiniGame_02");
}

int PendingPopupManager::RankMain() {
    return PlayerRankManager::get_rank(WorldType::Main);
}

void PendingPopupManager::check_game_version_update() {
    if (RankMain() < RANK_REQUIREMENT_GAME_VERSION_UPDATE) return;
    const auto version = parse_version(Ostrik::ABVariables::UPDATE_GAME_VERSION->Value());
    if (!version) return;
    // Asking for an update wins over rewarding one. With 1.30 installed and 1.31 configured, only
    // the update popup is queued; with 1.31 installed, the reward is looked at instead.
    if (Ostrik::AppInfo::Version() < *version) return PopupManager::add_pending_popup(m_popup_update_game, false);
    if (PopupUpdateReward::HasPendingUpdateReward()) PopupManager::add_pending_popup(m_popup_update_reward, false);
}

void PendingPopupManager::check_whats_new() {
    // A player who began on the installed version has nothing new to read: a first run on 1.30
    // with 1.30 installed stops here, a first run on 1.29 goes on.
    if (Ostrik::AppInfo::Version() <= FirstRunVersion() || !IsOpeningDone()) return;
    // The first-run version stays as it is, so this alone keeps a seen version from opening it at every launch.
    const std::string& version = Ostrik::AppInfo::VersionString();
    if (PopupWhatsNew::is_gift_claimed(version)) return;
    if (RankMain() >= TrelSettings::WhatsNewUnlockRank() && TrelSettings::WhatsNewPopup())
        return PopupManager::add_pending_popup(m_popup_whats_new, false);
    // Reached when the rank is too low or the popup is switched off: the gift for this version is
    // voided and nothing is queued.
    PopupWhatsNew::set_gift_void(version);
}

void PendingPopupManager::check_product_packs() {
    if (!IsOpeningDone()) return;
    const auto products = ProductManager::CurrentWorldSpecific();
    if (!products) return;
    std::vector<std::shared_ptr<ProductPack>> packs;
    // Null entries are skipped. The last-chance packs share one popup, so they are gathered before
    // a single entry is queued.
    for (const auto& pack : products->ProductsPacks())
        if (pack && pack->IsLastChance()) packs.push_back(pack);
    if (packs.empty()) return;
    PopupFeaturedOffer::enqueue_packs(packs);
    PopupFeaturedOffer::set_pending_show_source("gameLaunch");
    PopupManager::add_pending_popup(m_popup_featured_offer, false);
}

void PendingPopupManager::check_vip() {
    if (!IsOpeningDone() || !VIPManager::IsUnlocked()) return;
    // Players without a membership and members close to its end both get past this line.
    if (VIPManager::IsActive() && !VIPManager::IsExpiringSoon()) return;
    if (PopupVIPMembership::Cooldown().IsActive()) return;
    PopupManager::add_pending_popup(PopupID::from_class<PopupVIPMembership>(), false);
}

void PendingPopupManager::check_offerwall() {
    if (MainState::IsFirstSession() || RankMain() < TrelSettings::OfferwallUnlockRank()) return;
    if (PopupOfferwall::Cooldown().IsActive() || !IsOpeningDone()) return;
    std::vector<std::shared_ptr<ProductOfferwall>> products;
    for (const auto& product : ProductManager::ProductsOfferwalls())
        if (product && product->Price().IncentType() == IncentType::Tapjoy) products.push_back(product);
    // A sale that ends at this very moment already counts as over, by the device's clock.
    if (products.empty() || PopupOfferwall::DateSaleEnd() <= TimeManager::DateDevice()) return;
    PopupOfferwall::enqueue_packs(products);
    PopupManager::add_pending_popup(m_popup_offerwall, false);
}

// Polling stands in for an event: a preview that becomes relevant during play is queued, and the
// queue prompted, within about a second. The loop has no exit of its own; its routine is held in
// `s_heartbeat`.
Engine::Routine PendingPopupManager::heartbeat_routine() {
    co_await Wait::seconds(1);
    while (true) {
        if (PopupFestivalPreview::is_relevant()) {
            PopupManager::add_pending_popup(PopupID::from_class<PopupFestivalPreview>(), false);
            PopupManager::show_pending_popups(UISource::PendingPopupManagerHeartbeat);
        }
        co_await Wait::seconds(1);
    }
}

void PendingPopupManager::on_pack_changed_listener(std::shared_ptr<ProductPack> pack) {
    if (!IsOpeningDone() || !pack || !pack->IsActive()) return;
    // These packs wait for `on_screen_show_listener`. Moving the pointer is fine because the
    // branch returns; the code below still needs its pack.
    if (pack->IsRankPack() || (pack->IsStarterPack() && pack->WorldType() == WorldType::Main)) {
        s_pending_rank_packs.push_back(std::move(pack));
        return;
    }
    // What is left here is a starter pack of a world other than the main one, which is not
    // featured.
    if (pack->IsStarterPack()) return;
    PopupFeaturedOffer::enqueue_pack(pack);
    PopupFeaturedOffer::set_pending_show_source("packChange");
    PopupManager::add_pending_popup(m_popup_featured_offer, false);
}

void PendingPopupManager::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    if (!IsOpeningDone()) return;
    // Taking the list also empties it, so a parked pack gets one chance. With packs parked for two
    // worlds, the first one for the current world is queued and the others are dropped.
    const auto packs = std::exchange(s_pending_rank_packs, {});
    const auto here =
        std::ranges::find_if(packs, [](const auto& pack) { return pack->WorldType() == WorldManager::CurrentWorld(); });
    if (here == packs.end()) return;
    PopupFeaturedOffer::enqueue_pack(*here);
    PopupFeaturedOffer::set_pending_show_source(screen ? screen->Owner().Name() : std::string());
    PopupManager::add_pending_popup(m_popup_featured_offer, false);
}

void PendingPopupManager::on_offline_income_listener(double seconds_offline, double currency_soft) {
    if (RankMain() <= 1 || !TutorialManager::is_complete("TutorialBusiness01Upgrade_00")) return;
    // The figures are stored before the popup is shown or queued. If it is already open, it is
    // shown again with the new ones instead of gaining an entry in the queue.
    PopupWelcomeBack::set_time_offline(seconds_offline);
    PopupWelcomeBack::set_currency_soft(currency_soft);
    if (PopupManager::is_active(m_popup_welcome_back))
        return PopupManager::show(m_popup_welcome_back, {UISource::OfflineIncome});
    PopupManager::add_pending_popup(m_popup_welcome_back, true);
    PopupManager::show_pending_popups(UISource::OfflineIncome);
}

void PendingPopupManager::on_world_changed_listener(WorldType /*world*/) {
    // Nothing is added here; entries that are already queued get a chance to open after the
    // change.
    PopupManager::queue_pending_popups(UISource::WorldChange, 0.1f);
}

}  // namespace Trel
