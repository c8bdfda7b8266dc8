/*
 * Builds analytics events in one shared dictionary and passes them through track_event(), which
 * queues them until setup() has run and sends them directly afterwards. Releasing the queue goes
 * back through track_event(), so early and late events take the same path through the subclass
 * hook to the metrics framework. Player metrics are compared with the saved value first, so that
 * only changes are reported. The rest packs doubles into 32-bit integers and back, and collects a
 * readable text block about the session, device and clocks.
 */
#include "game/analytics/metrics_manager_base.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/text/format.h"
#include "framework/analytics/metrics.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/time/date_time_utilities.h"
#include "framework/services/device/device_utilities.h"
#include "framework/services/device/user_ids.h"
#include "game/spine/main/main_state.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/localization_manager.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/time/time_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/views/ui_base.h"

namespace Trel {
namespace {

using Engine::Value;
using Engine::ValueMap;
using Ostrik::DebugManager;
using Ostrik::MetricEventData;

/// Shared by every builder; each finishes its event before the next one runs.
ValueMap& scratch() {
    // One map for the whole run, handed out by reference. Builders on two threads would write to
    // it at the same time, so they have to stay on one thread.
    static ValueMap s_event_data;
    return s_event_data;
}

// An empty value leaves the key out altogether, so the event carries no blank fields.
void put_if(ValueMap& data, std::string_view key, std::string_view value) {
    if (!value.empty()) data[std::string(key)] = std::string(value);
}

}  // namespace

const std::map<bool, std::string>& MetricsManagerBase::BOOL_NAME() {
    static const std::map<bool, std::string> s_names{{true, "True"}, {false, "False"}};
    return s_names;
}

const std::map<TransactionType, std::string>& MetricsManagerBase::TRANSACTION_TYPE() {
    // Names are looked up with at(), which throws for a type without an entry, so a new enumerator
    // needs a line here too. Names need not match the enumerator: Trade is reported as "TRADE".
    static const std::map<TransactionType, std::string> s_names{
        {TransactionType::Free, "Free"},
        {TransactionType::TradePremium, "TradePremium"},
        {TransactionType::TradePrimary, "TradePrimary"},
        {TransactionType::TradeSecondary, "TradeSecondary"},
        {TransactionType::Trade, "TRADE"},
        {TransactionType::OWPremium, "OWPremium"},
        {TransactionType::IncentVideo, "IncentVideo"},
    };
    return s_names;
}

void MetricsManagerBase::describe(Engine::TypeInfo<MetricsManagerBase>& type) {
    type.base<ManagerSingleton<MetricsManagerBase>>();
}

void MetricsManagerBase::setup_listeners() {
    if (const auto& instance = Data()) instance->add_listeners();
}

void MetricsManagerBase::setup() {
    if (const auto& instance = Data()) instance->on_setup();
    // Must come after on_setup(), so that events tracked there still queue behind earlier ones,
    // and before send_queued_events(), which returns at once while the flag is false.
    s_metrics_initialized = true;
    if (const auto& instance = Data()) instance->setup_global_data();
    send_queued_events();
}

void MetricsManagerBase::track_event(MetricEventData data) {
    if (!s_metrics_initialized) {
        s_event_queue.push_back(std::move(data));
        return;
    }
    // The hook gets the event by reference and can still change it. For a queued event this
    // happens on release, so anything the hook adds reflects that later moment. Without an
    // instance the event is sent unchanged.
    if (const auto& instance = Data()) instance->on_track_event(data);
    Ostrik::Metrics::track_event(data, false, false);
}

void MetricsManagerBase::send_queued_events() {
    // Without this test the loop would never end: track_event() would push each event straight
    // back onto the queue.
    if (!s_metrics_initialized) return;
    while (!s_event_queue.empty()) {
        // The event is taken off the queue before it is tracked, so the queue is already
        // consistent if the hook tracks another event meanwhile.
        auto data = std::move(s_event_queue.front());
        s_event_queue.pop_front();
        track_event(std::move(data));
    }
}

ValueMap& MetricsManagerBase::get_event_data_dict() {
    // Clearing here keeps one event's fields out of the next. It also means that a reference from
    // an earlier call now sees the emptied map.
    auto& data = scratch();
    data.clear();
    return data;
}

std::string MetricsManagerBase::get_game_info() {
    StringBuilder builder;
    builder.reserve(1024);
    if (const auto& instance = Data()) instance->build_game_info(builder);
    // Trims white space at both ends, chiefly the newline that ends the last info line: "Language:
    // en\n" has its last visible character at index 11, so substr(0, 12) drops the newline. Text
    // with nothing but white space gives an empty string.
    const auto first = builder.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = builder.find_last_not_of(" \t\r\n");
    return builder.substr(first, last - first + 1);
}

// Packs a double into 32 bits: sign in bit 31, exponent in bits 21 to 30, the leading one in bit
// 20 and the top 20 fraction bits below. For 1000 = 1.953125 * 2^9 that is 9 << 21, plus 1048576,
// plus 999424, which makes 20922368. Lower fraction bits are cut off, so whole numbers are exact
// up to 2097152, while 2097153 comes back as 2097152.
int MetricsManagerBase::to_metric(double value) {
    if (std::isinf(value) || std::isnan(value)) {
        DebugManager::log_error(LOG_SYSTEM, "to_metric: Invalid value");
        return -1;
    }
    // Zero has an exponent field of 0 and would be rejected by the range test below, so it is
    // handled first. Negative zero compares equal and also gives 0.
    if (value == 0) return 0;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto exponent_field = static_cast<int>((bits >> 52) & 0x7FF);
    // A field of 0x3FF means 2^0, so this rejects magnitudes below 1: 0.5 has the field 0x3FE. The
    // packed form has no room for negative exponents.
    if (exponent_field <= 0x3FE) {
        DebugManager::log_error(LOG_SYSTEM, Engine::format("to_metric: Invalid value [{0}]", value));
        return -1;
    }
    const std::uint32_t sign = (bits >> 63) != 0 ? 0x80000000u : 0u;
    const auto exponent = static_cast<std::uint32_t>(exponent_field - 1023) & 0x3FF;
    const auto fraction = static_cast<std::uint32_t>((bits >> 32) & 0xFFFFF);
    return static_cast<int>(sign | (exponent << 21) | (1u << 20) | fraction);
}

double MetricsManagerBase::from_metric(int value) {
    // -1 is what to_metric() returns for a value it cannot pack, so it decodes to NaN rather than
    // to a number.
    if (value == -1) return std::nan("");
    // The low 21 bits hold the leading one and the fraction as a whole number, hence the 20 taken
    // off the exponent. For 20922368 they are 2048000 and the exponent is 9, giving 2048000 / 2^11
    // = 1000. The mask on the shifted value removes the sign bits.
    const double magnitude = std::ldexp(static_cast<double>(value & 0x1FFFFF), ((value >> 21) & 0x3FF) - 20);
    return value < 0 ? -magnitude : magnitude;
}

void MetricsManagerBase::track_player_metrics(const std::string& metric_name, const std::string& metric_value) {
    if (metric_name.empty()) return;
    const auto key = Engine::format(SAVE_KEY_PLAYER_METRIC_FORMAT, metric_name);
    const bool existed = SaveSystem::has_key(key, SaveKeyType::String);
    // Existence is tested apart from the value, so a metric's first value is reported even if it
    // is the empty string.
    if (existed && SaveSystem::get_string(key) == metric_value) return;
    SaveSystem::set_string(key, metric_value);
    auto& data = get_event_data_dict();
    data["option"] = "PlayerMetrics";
    data["action"] = existed ? "Updated" : "Set";
    data["optionType"] = "client";
    // The metric's name becomes a key of the event and is written last, so a metric called
    // "option", "action" or "optionType" would replace that field.
    data[metric_name] = metric_value;
    track_event(MetricEventData("options", data));
}

void MetricsManagerBase::track_settings_change(const std::string& setting, bool value) {
    track_settings_change(setting, BOOL_NAME().at(value));
}

void MetricsManagerBase::track_settings_change(const std::string& setting, float value) {
    // StringHelper::to_metric() gives text, unlike this class's own to_metric(), which gives a
    // packed integer. The qualifier decides which one is meant.
    track_settings_change(setting, StringHelper::to_metric(value));
}

void MetricsManagerBase::track_settings_change(const std::string& setting, const std::string& value) {
    auto& data = get_event_data_dict();
    data["option"] = "Settings";
    data["action"] = "Updated";
    data["optionType"] = setting;
    data["optionValue"] = value;
    track_event(MetricEventData("options", data));
}

void MetricsManagerBase::track_debug(const std::string& action) {
    auto& data = get_event_data_dict();
    data["systemName"] = "client";
    data["debugAction"] = action;
    track_event(MetricEventData("debug", data));
}

void MetricsManagerBase::track_local_transaction(TransactionType type, const std::string& name, const ValueMap* spent,
                                                 const ValueMap* received, std::string_view ui_location,
                                                 std::string_view ui_source, std::string_view error) {
    // The scratch map is cleared before spent and received are read, so neither may point to it;
    // its contents would be gone.
    auto& data = get_event_data_dict();
    data["transactionType"] = TRANSACTION_TYPE().at(type);
    data["transactionName"] = name;
    data["transactionStatus"] = "Succeeded";
    // A null pointer and an empty map are treated alike: the field is left out.
    if (spent && !spent->empty()) data["productsSpent"] = *spent;
    if (received && !received->empty()) data["productsReceived"] = *received;
    put_if(data, "uiLocation", ui_location);
    put_if(data, "uiSource", ui_source);
    put_if(data, "transactionError", error);
    track_event(MetricEventData("localTransaction", data));
}

void MetricsManagerBase::track_item_action(const std::string& item_name, const std::string& item_type,
                                           const std::string& item_id, const std::string& action,
                                           const ValueMap* reward, std::string_view additional_data) {
    auto& data = get_event_data_dict();
    data["itemName"] = item_name;
    data["itemType"] = item_type;
    data["itemID"] = item_id;
    data["action"] = action;
    // Only null leaves the reward out; an empty map is still written, unlike the products of a
    // transaction.
    if (reward) data["reward"] = *reward;
    put_if(data, "additionalData", additional_data);
    track_event(MetricEventData("itemActioned", data));
}

// The name comes first here although the action is written first below. All parameters are string
// views, so swapped arguments compile and mislabel the event.
void MetricsManagerBase::track_ui_interaction(std::string_view ui_name, std::string_view action,
                                              std::string_view ui_type, std::string_view ui_location,
                                              std::string_view ui_source) {
    auto& data = get_event_data_dict();
    put_if(data, "uiAction", action);
    put_if(data, "uiType", ui_type);
    put_if(data, "uiName", ui_name);
    put_if(data, "uiLocation", ui_location);
    put_if(data, "uiSource", ui_source);
    track_event(MetricEventData("uiInteraction", data));
}

void MetricsManagerBase::track_ui_displayed(const UIBase& ui, const std::string& ui_type, ValueMap* data) {
    track_ui_shown_state(ui, ui_type, data, "displayed");
}

void MetricsManagerBase::track_ui_dismissed(const UIBase& ui, const std::string& ui_type, ValueMap* data) {
    track_ui_shown_state(ui, ui_type, data, "dismissed");
}

void MetricsManagerBase::track_ui_shown_state(const UIBase& ui, const std::string& ui_type, ValueMap* data,
                                              std::string_view action) {
    // Null means that the view is not reported. The map is the caller's and is not cleared, so it
    // may be the scratch dictionary already filled with extra fields; action and type are
    // overwritten.
    if (!data) return;
    (*data)["uiAction"] = std::string(action);
    (*data)["uiType"] = ui_type;
    // A name or location the caller has set wins over the one taken from the view. A view with an
    // invalid show source gets no location.
    if (!data->contains("uiName")) (*data)["uiName"] = ui.Owner().Name();
    if (!data->contains("uiLocation") && ui.ShowSource() != UISource::Invalid) {
        (*data)["uiLocation"] = Engine::enum_name(ui.ShowSource());
    }
    track_event(MetricEventData("uiInteraction", *data));
}

void MetricsManagerBase::add_listeners() {
    // Removing first keeps a second call from registering listeners twice. The call is virtual, so
    // it reaches the subclass's removal.
    remove_listeners();
}

void MetricsManagerBase::append_info_line(StringBuilder& builder, std::string_view key, std::string_view value) {
    // Copies key and value at once, so callers may pass views of temporary strings, as
    // build_game_info() does.
    builder.append(key).append(": ").append(value).append("\n");
}

void MetricsManagerBase::build_game_info(StringBuilder& builder) {
    using Ostrik::DateTimeUtilities;
    const auto date = [](Engine::DateTime value) { return DateTimeUtilities::to_short_long_string(value); };
    append_info_line(builder, DATA_KEY_SECONDS_IN_APP, StringHelper::to_metric(TimeManager::SecondsInGame()));
    append_info_line(builder, DATA_KEY_SESSION_NUMBER, std::to_string(MainState::Session()));
    append_info_line(builder, DATA_KEY_IS_AD_TRACKING_ENABLED, BOOL_NAME().at(Ostrik::UserIDs::IsAdTrackingEnabled()));
    append_info_line(builder, DATA_KEY_LANGUAGE, LocalizationManager::Language());
    append_info_line(builder, "Region", LocalizationManager::CountryCode());
    append_info_line(builder, DATA_KEY_NUMBER_FORMAT_CURRENT, Engine::enum_name(UIManager::NumberFormat()));
    append_info_line(builder, DATA_KEY_VOLUME_DEVICE,
                     StringHelper::to_metric(Ostrik::DeviceUtilities::get_media_volume_percentage()));
    append_info_line(builder, DATA_KEY_VOLUME_SFX, StringHelper::to_metric(SoundManager::VolumeSFX()));
    append_info_line(builder, DATA_KEY_VOLUME_MUSIC, StringHelper::to_metric(SoundManager::VolumeMusic()));
    append_info_line(builder, "Date", date(TimeManager::Date()));
    append_info_line(builder, "Date [Device]", date(TimeManager::DateDevice()));
    // Same instant as "Date", converted to the device's time zone for reading only.
    append_info_line(builder, "Date [Local]", date(TimeManager::Date().to_local()));
    append_info_line(builder, "Login", date(TimeManager::DateLogin()));
    append_info_line(builder, "Login [Device]", date(TimeManager::DateLoginDevice()));
    append_info_line(builder, "UTC Now", date(TimeManager::UtcNow()));
    append_info_line(builder, "Installed on", date(TimeManager::InstallDate()));
    append_info_line(builder, "Seconds OOS", StringHelper::to_metric(TimeManager::SecondsOutOfSync()));
    append_info_line(builder, DATA_KEY_CURRENT_TIME, StringHelper::to_metric(TimeManager::CurrentTime()));
    append_info_line(builder, DATA_KEY_SECONDS_SINCE_INSTALL,
                     StringHelper::to_metric(TimeManager::SecondsSinceInstall()));
    append_info_line(builder, DATA_KEY_INSTALL_TIME, StringHelper::to_metric(TimeManager::InstallTime()));
}

}  // namespace Trel
