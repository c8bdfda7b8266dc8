/*
 * Declares the static functions that game code calls to report events, together with the virtual
 * hooks that a subclass fills. Control starts with setup_listeners(), which lets the subclass
 * register; events reported from then until setup() collect in a static queue. setup() switches
 * tracking on, has the global data filled in and empties the queue in order. The queue and the
 * switch are static, so holding events back works even without an instance.
 */
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/data/value.h"
#include "engine/core/named_enum.h"
#include "framework/analytics/metric_event_data.h"
#include "game/spine/managers/manager_singleton.h"

namespace Trel {

class UIBase;

/// The kind of a local transaction.
ENGINE_ENUM(TransactionType, Free = 0, TradePremium = 1, TradePrimary = 2, TradeSecondary = 3, Trade = 4, OWPremium = 6,
            IncentVideo = 7);

/// The game side of analytics: the listeners on the features' events live in the subclass; this base holds every
/// event back until the game has started, builds the standard kinds of events and packs amounts into 32 bits.
class MetricsManagerBase : public ManagerSingleton<MetricsManagerBase> {
public:
    using StringBuilder = std::string;

    static constexpr std::string_view LOG_SYSTEM = "MetricsManagerBase";
    static constexpr std::string_view DATA_KEY_SECONDS_IN_APP = "SecondsInApp";
    static constexpr std::string_view DATA_KEY_SESSION_NUMBER = "SessionNumber";
    static constexpr std::string_view DATA_KEY_IS_AD_TRACKING_ENABLED = "IsAdTrackingEnabled";
    static constexpr std::string_view DATA_KEY_LANGUAGE = "Language";
    static constexpr std::string_view DATA_KEY_NUMBER_FORMAT_CURRENT = "NumberFormatCurrent";
    static constexpr std::string_view DATA_KEY_VOLUME_DEVICE = "VolumeDevice";
    static constexpr std::string_view DATA_KEY_VOLUME_SFX = "VolumeSFX";
    static constexpr std::string_view DATA_KEY_VOLUME_MUSIC = "VolumeMusic";
    static constexpr std::string_view DATA_KEY_CURRENT_TIME = "CurrentTime";
    static constexpr std::string_view DATA_KEY_SECONDS_SINCE_INSTALL = "SecondsSinceInstall";
    static constexpr std::string_view DATA_KEY_INSTALL_TIME = "InstallTime";
    // {0} is replaced by the metric's name, so "Level" is saved under
    // "MetricsManager:PlayerMetric_Level". With a changed prefix the saved values would no longer
    // be found, and each metric would be reported as "Set" again.
    static constexpr std::string_view SAVE_KEY_PLAYER_METRIC_FORMAT = "MetricsManager:PlayerMetric_{0}";

    static const std::map<bool, std::string>& BOOL_NAME();
    static const std::map<Trel::TransactionType, std::string>& TRANSACTION_TYPE();

    static void describe(Engine::TypeInfo<MetricsManagerBase>& type);

    /// Once, while the main scene sets its global managers up.
    static void setup_listeners();
    /// Once, after the first view is shown: releases what was held back.
    static void setup();
    static bool IsInitialized() { return s_metrics_initialized; }

    // Takes the event by value so that it can be moved into the queue. Safe to call before
    // setup(); the event is then sent later.
    static void track_event(Ostrik::MetricEventData data);
    static void send_queued_events();
    /// The one scratch dictionary of the builders, cleared.
    static Engine::ValueMap& get_event_data_dict();
    static std::string get_game_info();

    // Accepts zero and magnitudes from 1 up. Infinity, NaN and fractions below 1 are logged and
    // give -1, which from_metric() reads as NaN.
    static int to_metric(double value);
    static double from_metric(int value);

    // Sends an event only if the value differs from the saved one; an empty name is ignored.
    static void track_player_metrics(const std::string& metric_name, const std::string& metric_value);
    static void track_settings_change(const std::string& setting, bool value);
    static void track_settings_change(const std::string& setting, float value);
    // Text has to arrive as a std::string: a string literal would pick the bool overload, because
    // pointer to bool is a built-in conversion and wins over the one to std::string.
    static void track_settings_change(const std::string& setting, const std::string& value);
    static void track_debug(const std::string& action);
    static void track_local_transaction(Trel::TransactionType type, const std::string& name,
                                        const Engine::ValueMap* spent, const Engine::ValueMap* received,
                                        std::string_view ui_location = {}, std::string_view ui_source = {},
                                        std::string_view error = {});
    static void track_item_action(const std::string& item_name, const std::string& item_type,
                                  const std::string& item_id, const std::string& action,
                                  const Engine::ValueMap* reward = nullptr, std::string_view additional_data = {});
    static void track_ui_interaction(std::string_view ui_name, std::string_view action, std::string_view ui_type,
                                     std::string_view ui_location = {}, std::string_view ui_source = {});
    // The map is changed by the call: action and type are set, and a missing name or location is
    // filled in. With null nothing is sent.
    static void track_ui_displayed(const UIBase& ui, const std::string& ui_type, Engine::ValueMap* data);
    static void track_ui_dismissed(const UIBase& ui, const std::string& ui_type, Engine::ValueMap* data);

protected:
    // The base version only removes listeners, so an override that uses it calls it before adding
    // its own.
    virtual void add_listeners();
    virtual void remove_listeners() {}
    virtual void build_game_info(StringBuilder& builder);
    virtual void on_setup() {}
    // Called for each event just before it is sent, not when it is queued.
    virtual void on_track_event(Ostrik::MetricEventData& /*data*/) {}
    virtual void setup_global_data() {}

    static void append_info_line(StringBuilder& builder, std::string_view key, std::string_view value);

private:
    static void track_ui_shown_state(const UIBase& ui, const std::string& ui_type, Engine::ValueMap* data,
                                     std::string_view action);

    // Keeps events in the order they were tracked: added at the back, released from the front.
    static inline std::deque<Ostrik::MetricEventData> s_event_queue;
    // Set by setup() and not reset by this class, so the queue is no longer filled after that.
    static inline bool s_metrics_initialized = false;
};

}  // namespace Trel
