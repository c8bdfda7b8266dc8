/*
 * Runs two popups: one shows how much VIP time is left and offers more, the other celebrates the
 * purchase. In PopupVIPMembership, refresh picks the layout from the remaining seconds, and expiry
 * changes and finished timers lead back to it. A VIP purchase dismisses that popup and queues
 * PopupVIPPurchased by name. The second popup blocks input until its intro has played and holds
 * back its own dismissal until its outro has.
 */
#include "ui/shop/popups/popup_vip_membership.h"

#include "engine/animation/animation_clip.h"
#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/shop/products/product_manager.h"
#include "game/shop/products/product_vip.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/shop/cards/widget_product_vip.h"
#include "ui/shop/shop_view_helper.h"

namespace Trel {

using Ostrik::CoroutineHelper;

void PopupVIPMembership::describe(Engine::TypeInfo<PopupVIPMembership>& type) {
    using Self = PopupVIPMembership;
    type.base<PopupBase>()
        .field("m_widget_product", &Self::m_widget_product)
        .field("m_display_purchase", &Self::m_display_purchase)
        .field("m_display_maxed", &Self::m_display_maxed)
        .field("m_label_timer_expire", &Self::m_label_timer_expire)
        .field("m_label_timer_buy_more", &Self::m_label_timer_buy_more)
        .field("m_label_free_crates", &Self::m_label_free_crates)
        .field("m_display_expire", &Self::m_display_expire)
        .field("m_progress_bar", &Self::m_progress_bar);
}

Trel::Cooldown& PopupVIPMembership::Cooldown() {
    // Built on the first call and then shared by all callers, so the cooldown outlives any single
    // popup. The Trel:: prefix is needed because the method's own name hides the type inside the
    // class.
    static Trel::Cooldown cooldown(SAVE_KEY_COOLDOWN);
    return cooldown;
}

void PopupVIPMembership::show(const Args& args) {
    m_product_vip = ProductManager::ProductVIP();
    if (!m_product_vip) {
        Ostrik::DebugManager::log_error("PopupVIPMembership", "No VIP product defined in ProductManager");
        return;
    }
    PopupBase::show(args);
}

void PopupVIPMembership::on_show_start() {
    PopupBase::on_show_start();
    const auto& settings = VIPManager::Settings();
    // The IsActive check keeps a second showing from restarting a cooldown that is already
    // running. A show with Source::Invalid does not start one.
    if (ShowSource() != Source::Invalid && !Cooldown().IsActive() && settings)
        Cooldown().start(settings->PopupCooldown());
    if (m_widget_product) m_widget_product->populate_async(m_product_vip);
    UIHelper::set_loc(m_label_free_crates, "DESCRIPTION_VIP_FREE_CRATE", settings ? settings->FreeCrateLimit() : 0);
    if (m_progress_bar) m_progress_bar->populate(VIPManager::SecondsRemaining(), VIPSettings::MAX_ACTIVATION_SECONDS);
    refresh();
}

void PopupVIPMembership::refresh() {
    PopupBase::refresh();
    const double remaining = VIPManager::SecondsRemaining();
    // SECONDS_MAXED is 60 days (60 * 86400 s). With 61 days left, 5270400 s, the maxed display
    // appears and the buy-more timer counts down the 86400 s above the mark; with 59 days left the
    // purchase display appears instead.
    const bool maxed = remaining >= SECONDS_MAXED;
    ShopViews::set_active(m_display_maxed, maxed);
    ShopViews::set_active(m_display_purchase, !maxed);
    if (maxed && m_label_timer_buy_more) start_timer(m_label_timer_buy_more);
    ShopViews::set_active(m_display_expire, VIPManager::IsActive());
    if (VIPManager::IsActive() && m_label_timer_expire) {
        start_timer(m_label_timer_expire);
    } else if (m_label_timer_expire) {
        // The timer is stopped before the text is set, so that a running countdown cannot write
        // over the fixed zero text.
        stop_timer(m_label_timer_expire, false);
        UIHelper::set_value(m_label_timer_expire, "00h:00m");
    }
}

double PopupVIPMembership::get_timer_seconds(const Label& label) {
    const double remaining = VIPManager::SecondsRemaining();
    // Clamped because the difference is negative below the mark: 59 days left would give -86400.
    if (label == m_label_timer_buy_more) return std::max(0.0, remaining - SECONDS_MAXED);
    if (label == m_label_timer_expire) return remaining;
    return 0;
}

void PopupVIPMembership::on_timer_changed(const Label& label, double seconds) {
    // Only the time until expiry: the buy-more countdown runs 60 days behind it.
    if (label == m_label_timer_expire && m_progress_bar) m_progress_bar->set_value(seconds);
}

// Either timer can end in a change of layout: after the buy-more timer the purchase display can
// come back, and after the expiry timer the membership display goes away.
void PopupVIPMembership::on_timer_complete(const Label& /*label*/) {
    refresh();
}

void PopupVIPMembership::on_product_purchased_listener(std::shared_ptr<ProductBase> product,
                                                       std::shared_ptr<RewardBase> /*reward*/,
                                                       ProductReceipt /*receipt*/) {
    if (!std::dynamic_pointer_cast<Trel::ProductVIP>(product)) return;
    dismiss(Source::Invalid);
    // The purchase's reveal screen comes first and would close it, so it waits its turn.
    PopupManager::add_pending_popup(PopupID::from_name("PopupVIPPurchased"), true);
    PopupManager::queue_pending_popups(UISource::Invalid, 0.1f);
}

void PopupVIPMembership::add_listeners() {
    PopupBase::add_listeners();
    VIPManager::on_vip_expiration_changed_event.subscribe(this,
                                                          &PopupVIPMembership::on_vip_expiration_changed_listener);
    ProductBase::on_product_purchased_event.subscribe(this, &PopupVIPMembership::on_product_purchased_listener);
}

// Has to mirror add_listeners: a subscription left behind would go on calling this popup after it
// stopped listening.
void PopupVIPMembership::remove_listeners() {
    PopupBase::remove_listeners();
    VIPManager::on_vip_expiration_changed_event.unsubscribe(this,
                                                            &PopupVIPMembership::on_vip_expiration_changed_listener);
    ProductBase::on_product_purchased_event.unsubscribe(this, &PopupVIPMembership::on_product_purchased_listener);
}

void PopupVIPPurchased::describe(Engine::TypeInfo<PopupVIPPurchased>& type) {
    using Self = PopupVIPPurchased;
    type.base<PopupBase>()
        .field("m_animation", &Self::m_animation)
        .field("m_animation_clip_intro", &Self::m_animation_clip_intro)
        .field("m_animation_clip_outro", &Self::m_animation_clip_outro);
}

void PopupVIPPurchased::on_show_start() {
    PopupBase::on_show_start();
    m_is_dismissed = false;
    float intro = 0;
    if (m_animation && m_animation_clip_intro) {
        m_animation->stop();
        m_animation->play(m_animation_clip_intro);
        intro = m_animation_clip_intro->Length();
    }
    // Without an intro clip the wait is 0 seconds, so input still comes back through the same
    // path.
    disable_input(&Owner());
    CoroutineHelper::wait_to_call(this, {this, &PopupVIPPurchased::on_wait_to_enable_input}, m_wait_to_enable_input,
                                  intro);
}

void PopupVIPPurchased::on_wait_to_enable_input() {
    enable_input(&Owner());
}

// Runs twice for one dismissal. The first pass plays the outro and returns without the base call;
// after the clip's length dismiss is called again with the saved source, and m_is_dismissed then
// sends it on to the base. With no animation or outro clip the first pass goes there directly.
void PopupVIPPurchased::on_dismiss_start() {
    if (m_is_dismissed || !m_animation || !m_animation_clip_outro) return PopupBase::on_dismiss_start();
    m_is_dismissed = true;
    m_animation->play(m_animation_clip_outro);
    const Source source = DismissSource();
    CoroutineHelper::wait_to_call(this, {this, [this, source] { dismiss(source); }}, m_wait_for_outro,
                                  m_animation_clip_outro->Length());
}

bool PopupVIPPurchased::is_active(const Slot& routine) const {
    // The test on routine matters: the slots are empty once cleared, and an empty routine would
    // otherwise match them.
    return PopupBase::is_active(routine) ||
           (routine && (routine == m_wait_to_enable_input || routine == m_wait_for_outro));
}

void PopupVIPPurchased::on_stop_all_coroutines() {
    PopupBase::on_stop_all_coroutines();
    if (m_animation) {
        m_animation->stop();
        m_animation->rewind();
    }
    // Cleared so that is_active no longer matches waits that have been stopped.
    m_wait_to_enable_input = {};
    m_wait_for_outro = {};
}

}  // namespace Trel
