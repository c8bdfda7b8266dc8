#pragma once

#include <map>
#include <set>
#include <span>

#include "engine/core/named_enum.h"
#include "game/spine/managers/manager_singleton.h"

namespace Trel {

/// The names are part of save keys.
ENGINE_ENUM(AlertType, Invalid = -1, AdvisorNew = 11400, AdvisorUpgrades = 12100, FestivalAvailable = 60100,
            FestivalAvailableLocked = 60112, FestivalComingSoon = 60319, FestivalPreview = 61600,
            FestivalPreviewLocked = 61612, FestivalReward = 61800, FestivalLineage01UnlockReady = 6122101,
            FestivalLineage02UnlockReady = 6122102, FestivalLineage03UnlockReady = 6122103,
            FestivalLineage04UnlockReady = 6122104, TradesAvailable = 2001, Lineage01UnlockReady = 122101,
            Lineage02UnlockReady = 122102, Lineage03UnlockReady = 122103, Lineage04UnlockReady = 122104);

ENGINE_ENUM(SuppressionType, Invalid = -1, All, Cooldown, Session, Forever);

/// How many things of each kind wait for the player. The game's rules set the counts, one rule at each poll.
class AlertManager : public ManagerSingleton<AlertManager> {
public:
    using Types = std::span<const AlertType>;

    static constexpr float POLL_RATE = 0.25f;
    static constexpr std::string_view SAVE_KEY_IS_ALERT_SUPPRESSED = "AlertManager::IsAlertSuppressed{0}";
    static constexpr std::string_view SAVE_KEY_TIME_END_SUPPRESS = "AlertManager::TimeEndSuppress{0}";

    /// With the new count.
    static inline Engine::Event<AlertType, int> on_alert_active_event;
    static inline Engine::Event<bool> on_alert_banners_toggled_event;

    static void setup();
    static void register_update_methods(std::vector<Engine::Action<>> methods) {
        s_update_methods = std::move(methods);
    }
    /// Runs every rule now, and polls from then on until the game clock pauses.
    static void refresh();
    static void update_alerts();

    /// A suppressed type stays at 0.
    static void set_active(AlertType alert_type, int num_active);
    static int get_num_active(AlertType alert_type);
    static int get_num_active(Types alert_types);
    static bool is_active(AlertType alert_type) { return get_num_active(alert_type) > 0; }
    static bool is_any_active(Types alert_types) { return get_active(alert_types) != AlertType::Invalid; }
    /// The first that is.
    static AlertType get_active(Types alert_types);

    /// `All` only clears the alert, until its rule runs again.
    static void suppress(AlertType alert_type, SuppressionType suppression_type);
    static void suppress(Types alert_types, SuppressionType suppression_type);
    static void release(AlertType alert_type, SuppressionType suppression_type);
    static bool is_suppressed(AlertType alert_type);
    static bool is_on_cooldown(AlertType alert_type) { return get_suppress_seconds_remaining(alert_type) > 0; }
    static double get_suppress_seconds_remaining(AlertType alert_type);

    /// Banners are the badges that ask the player to act.
    static bool AreBannersEnabled() { return s_are_banners_enabled; }
    static void toggle_banners(bool enable);

    bool is_active(const Engine::RoutineHandle& handle) const override { return handle && handle == s_poll; }

private:
    static Engine::Routine poll_routine();
    static void set_is_suppressed(AlertType alert_type, SuppressionType suppression_type, bool is_suppressed);

    static inline std::map<AlertType, int> s_alerts;
    static inline std::set<AlertType> s_is_suppressed_session;
    static inline std::vector<Engine::Action<>> s_update_methods;
    static inline Slot s_poll;
    static inline bool s_are_banners_enabled = false;
};

}  // namespace Trel
