/*
 * Keeps the VIP membership as an activation time and an expiry time in the save store, and derives
 * its state by comparing them with the game clock. Activation writes both times and raises the
 * change event through the expiry setter. The rank gate in IsUnlocked comes first in the state
 * checks, so a saved membership counts as inactive while the rank is too low.
 */
#include "game/economy/boosts/vip_manager.h"

#include "engine/core/reflection/type_info.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

constexpr std::string_view SAVE_KEY_ACTIVATE_TIME = "VIPManager::VIPActivateTime";
constexpr std::string_view SAVE_KEY_EXPIRE_TIME = "VIPManager::VIPExpireTime";

void VIPSettings::describe(Engine::TypeInfo<VIPSettings>& type) {
    type.base<Engine::DataAsset>()
        .field("m_unlock_rank", &VIPSettings::m_unlock_rank)
        .field("m_free_crate_limit", &VIPSettings::m_free_crate_limit)
        .field("m_activation_fx_hours", &VIPSettings::m_activation_fx_hours)
        .field("m_near_expiration_hours", &VIPSettings::m_near_expiration_hours)
        .field("m_popup_cooldown", &VIPSettings::m_popup_cooldown);
}

void VIPManager::setup() {
    s_settings =
        VIPSettings::Data() ? VIPSettings::Data() : VIPSettings::load_resource(VIPSettings::ASSET_RESOURCE_PATH);
    // The settings can still be null here; IsUnlocked then returns false.
    if (s_settings) s_settings->setup();
}

bool VIPManager::IsUnlocked() {
    const auto& ranks = PlayerRankManager::WorldSpecificMain();
    return s_settings && ranks && ranks->Rank() >= s_settings->UnlockRank();
}

bool VIPManager::IsActive() {
    return IsUnlocked() && TimeManager::CurrentTime() < ExpireTime();
}

bool VIPManager::IsExpiringSoon() {
    // IsActive has to stand first: it is false without settings, which keeps the pointer on the
    // right from being used. With the default 72 hours the window is the last 259200 seconds.
    return IsActive() && TimeManager::CurrentTime() > ExpireTime() - s_settings->NearExpirationSeconds();
}

bool VIPManager::WasActivatedRecently() {
    return IsActive() && TimeManager::CurrentTime() < ActivateTime() + s_settings->ActivationFXSeconds();
}

double VIPManager::SecondsRemaining() {
    return std::max(0.0, ExpireTime() - TimeManager::CurrentTime());
}

double VIPManager::ActivateTime() {
    return SaveSystem::get_double(SAVE_KEY_ACTIVATE_TIME);
}

void VIPManager::set_activate_time(double time) {
    SaveSystem::set_double(SAVE_KEY_ACTIVATE_TIME, time);
}

double VIPManager::ExpireTime() {
    return SaveSystem::get_double(SAVE_KEY_EXPIRE_TIME);
}

void VIPManager::set_expire_time(double time) {
    SaveSystem::set_double(SAVE_KEY_EXPIRE_TIME, time);
    // Raised after the save, so listeners read the new time.
    on_vip_expiration_changed_event.raise();
}

void VIPManager::activate_vip(double seconds) {
    if (!IsUnlocked()) return;
    const double grant = seconds > 0 ? seconds : VIPSettings::SECONDS_PER_ACTIVATION;
    // The cap covers old and new time together: 75 days left plus 30 granted would be 105, and
    // becomes 90.
    const double total = std::min(VIPSettings::MAX_ACTIVATION_SECONDS, grant + SecondsRemaining());
    // Written before the expiry time, whose setter raises the event, so listeners see both new
    // times.
    set_activate_time(TimeManager::CurrentTime());
    set_expire_time(TimeManager::CurrentTime() + total);
}

}  // namespace Trel
