/*
 * Offers the gift configured for the running app version and remembers, per version, that it was
 * used. `load_assets_async` chooses the layout and creates the reward, so it has to run before
 * `on_show_start` can fill in the amount. Claiming pays the reward and opens the rewards screen;
 * any dismissal marks the version as used.
 */
#include "ui/messaging/popup_whats_new.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "framework/services/app/app_info.h"
#include "game/economy/rewards/reward_base.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/settings/trel_settings.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

namespace {

// Version "1.2.0" gives the key "WhatsNew::Version1.2.0", so each version has its own flag.
std::string save_key(std::string_view app_version) {
    return std::string(PopupWhatsNew::SAVE_KEY_VERSION).append(app_version);
}

}  // namespace

void PopupWhatsNew::describe(Engine::TypeInfo<PopupWhatsNew>& type) {
    type.base<PopupBase>()
        .field("m_display_gift", &PopupWhatsNew::m_display_gift)
        .field("m_display_no_gift", &PopupWhatsNew::m_display_no_gift)
        .field("m_widget_icon", &PopupWhatsNew::m_widget_icon)
        .field("m_label_amount", &PopupWhatsNew::m_label_amount)
        .method("on_claim_click", &PopupWhatsNew::on_claim_click);
}

void PopupWhatsNew::set_gift_void(std::string_view app_version) {
    SaveSystem::set_bool(save_key(app_version), true);
}

bool PopupWhatsNew::is_gift_claimed(std::string_view app_version) {
    return SaveSystem::get_bool(save_key(app_version));
}

Engine::AsyncHandle<> PopupWhatsNew::load_assets_async(const Args& /*args*/) {
    const WhatsNewSettings* settings = TrelSettings::get_whats_new_reward(Ostrik::AppInfo::Version());
    // Without settings, or with the gift already used, the displays and `m_reward` are left as
    // they are.
    if (!settings || is_gift_claimed(Ostrik::AppInfo::VersionString())) return {};
    const bool is_valid = settings->reward.IsValid();
    if (m_display_gift) m_display_gift->set_active(is_valid);
    if (m_display_no_gift) m_display_no_gift->set_active(!is_valid);
    if (!is_valid) return {};
    m_reward = settings->reward.get_reward(WorldType::Main, REWARD_SOURCE);
    if (m_reward && m_widget_icon) m_widget_icon->set_sprite_async(m_reward->get_reward_sprite_info_async({}));
    return {};
}

void PopupWhatsNew::on_show_start() {
    PopupBase::on_show_start();
    refresh();
    if (m_reward && m_label_amount)
        m_label_amount->set_text(Engine::Localization::Format("LABEL_TIMES_MULTIPLIER", m_reward->Amount()));
}

void PopupWhatsNew::on_claim_click() {
    if (IsDismissInProgress()) return;
    if (!m_reward) return dismiss(Source::Invalid);
    // Emptying `m_reward` before the claim means a repeated click finds no reward and cannot pay
    // it twice.
    const auto reward = std::exchange(m_reward, nullptr);
    reward->claim_reward(CLAIM_SOURCE);
    ScreenManager::show(ScreenID::from_name("ScreenRewards"), {reward});
    dismiss(UISource());
}

// The flag is set even when the gift was not claimed, so closing the popup gives the gift up.
void PopupWhatsNew::on_dismiss_start() {
    PopupBase::on_dismiss_start();
    set_gift_void(Ostrik::AppInfo::VersionString());
}

}  // namespace Trel
