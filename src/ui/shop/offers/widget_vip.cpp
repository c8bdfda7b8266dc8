/*
 * Draws the VIP badge from the state that VIPManager holds, keeping none of its own beyond nodes
 * and colors. A refresh picks the locked or unlocked look, and for an active VIP starts a
 * countdown whose ticks update the parts that change with time. The expiration event, subscribed
 * between add_listeners and remove_listeners, brings a full refresh.
 */
#include "ui/shop/offers/widget_vip.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/spine/text/string_helper.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/shop/shop_view_helper.h"

namespace Trel {

using ShopViews::set_active;

namespace {

// Gives 0 while the settings are not there, so the callers need no null check.
int unlock_rank() {
    const auto& settings = VIPManager::Settings();
    return settings ? settings->UnlockRank() : 0;
}

}  // namespace

void WidgetVIP::describe(Engine::TypeInfo<WidgetVIP>& type) {
    type.base<WidgetBase>()
        .field("m_color_timer", &WidgetVIP::m_color_timer)
        .field("m_color_timer_expiring_soon", &WidgetVIP::m_color_timer_expiring_soon)
        .field("m_display_active", &WidgetVIP::m_display_active)
        .field("m_display_active_fx", &WidgetVIP::m_display_active_fx)
        .field("m_display_inactive", &WidgetVIP::m_display_inactive)
        .field("m_display_locked", &WidgetVIP::m_display_locked)
        .field("m_display_unlocked", &WidgetVIP::m_display_unlocked)
        .field("m_label_unlock_rank", &WidgetVIP::m_label_unlock_rank)
        .field("m_label_unlock_rank_number", &WidgetVIP::m_label_unlock_rank_number)
        .field("m_label_timer", &WidgetVIP::m_label_timer)
        .method("on_vip_click", &WidgetVIP::on_vip_click);
}

void WidgetVIP::refresh() {
    WidgetBase::refresh();
    const bool unlocked = VIPManager::IsUnlocked();
    set_active(m_display_locked, !unlocked);
    set_active(m_display_unlocked, unlocked);
    if (unlocked) {
        const bool active = VIPManager::IsActive();
        set_active(m_display_active, active);
        // The active and inactive displays are not opposites: an active VIP that is about to
        // expire shows both.
        set_active(m_display_inactive, !active || VIPManager::IsExpiringSoon());
        set_active(m_display_active_fx, VIPManager::WasActivatedRecently());
        // The timer starts only while VIP is active, so the refresh that on_timer_changed makes at
        // expiry does not start it again.
        if (active && m_label_timer) start_timer(m_label_timer);
        return;
    }
    UIHelper::set_loc(m_label_unlock_rank, "PHRASE_RANK", unlock_rank());
    UIHelper::set_value(m_label_unlock_rank_number, unlock_rank(), 2, true);
}

double WidgetVIP::get_timer_seconds(const Label& label) const {
    return label == m_label_timer ? VIPManager::SecondsRemaining() : 0;
}

void WidgetVIP::on_timer_changed(const Label& label, double /*seconds*/) {
    if (label != m_label_timer) return;
    // VIP has ended during the countdown, so the whole badge is redrawn instead of only the parts
    // below.
    if (!VIPManager::IsActive()) return refresh();
    const bool expiring = VIPManager::IsExpiringSoon();
    // Repeats the choice made in refresh: active is already known here, so only the expiry warning
    // decides.
    set_active(m_display_inactive, expiring);
    set_active(m_display_active_fx, VIPManager::WasActivatedRecently());
    if (m_label_timer) m_label_timer->set_color(expiring ? m_color_timer_expiring_soon : m_color_timer);
}

void WidgetVIP::on_vip_click() {
    // A locked badge opens no popup; a tap only floats a text naming the rank that unlocks it.
    if (VIPManager::IsUnlocked()) return PopupManager::show(PopupID::from_name("PopupVIPMembership"));
    show_flyoff_text(Engine::Localization::Format("PHRASE_UNLOCKS_AT_RANK", unlock_rank()));
}

void WidgetVIP::add_listeners() {
    WidgetBase::add_listeners();
    VIPManager::on_vip_expiration_changed_event.subscribe(this, &WidgetVIP::on_vip_expiration_changed_listener);
}

void WidgetVIP::remove_listeners() {
    WidgetBase::remove_listeners();
    VIPManager::on_vip_expiration_changed_event.unsubscribe(this, &WidgetVIP::on_vip_expiration_changed_listener);
}

}  // namespace Trel
