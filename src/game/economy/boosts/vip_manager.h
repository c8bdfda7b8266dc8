#pragma once

#include "engine/core/event.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

/// The tuning of the VIP membership.
class VIPSettings : public ManagerScriptable<VIPSettings> {
public:
    static constexpr std::string_view ASSET_RESOURCE_PATH = "VIPSettings";
    static constexpr int DAYS_PER_ACTIVATION = 30;
    static constexpr double SECONDS_PER_ACTIVATION = 2592000;
    static constexpr int MAX_ACTIVATION_DAYS = 90;
    static constexpr double MAX_ACTIVATION_SECONDS = 7776000;

    static void describe(Engine::TypeInfo<VIPSettings>& type);

    int UnlockRank() const { return m_unlock_rank; }
    int FreeCrateLimit() const { return m_free_crate_limit; }
    double ActivationFXHours() const { return m_activation_fx_hours; }
    double ActivationFXSeconds() const { return m_activation_fx_hours * 3600; }
    double NearExpirationHours() const { return m_near_expiration_hours; }
    double NearExpirationSeconds() const { return m_near_expiration_hours * 3600; }
    double PopupCooldown() const { return m_popup_cooldown; }

private:
    int m_unlock_rank = 8;
    int m_free_crate_limit = 3;
    double m_activation_fx_hours = 72;
    double m_near_expiration_hours = 72;
    double m_popup_cooldown = 86400;
};

/// The player's membership, which is no more than two saved times.
class VIPManager {
public:
    /// Not when the membership runs out.
    static inline Engine::Event<> on_vip_expiration_changed_event;

    static void setup();
    static void shutdown() { s_settings = nullptr; }
    static const Engine::Ref<VIPSettings>& Settings() { return s_settings; }

    static bool IsUnlocked();
    static bool IsActive();
    static bool IsExpiringSoon();
    static bool WasActivatedRecently();
    static double SecondsRemaining();

    static double ActivateTime();
    static void set_activate_time(double time);
    static double ExpireTime();
    static void set_expire_time(double time);

    /// Adds the seconds, or else 30 days, up to 90 days. Lost while VIP is locked.
    static void activate_vip(double seconds = 0);

private:
    static inline Engine::Ref<VIPSettings> s_settings;
};

}  // namespace Trel
