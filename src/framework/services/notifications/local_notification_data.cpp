/*
 * Holds the contents of one notification and converts them to JSON and back from a value map.
 * `get_data_json` writes the identifier, fire date and custom data under the keys that the map
 * constructor reads, and both sides share one pair of date functions, so keys and format must
 * change together. Entries from the map may be absent or of the wrong type; `is_valid` then tells
 * whether the identifier and fire date are usable.
 */
#include "framework/services/notifications/local_notification_data.h"

#include "engine/core/data/json.h"
#include "engine/core/text/culture.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

using Engine::DateTime;

// No expiry date becomes the latest possible date, and absent custom data becomes an empty map, so
// readers need not test for either.
LocalNotificationData::LocalNotificationData(std::string identifier, int priority, RepeatTimesList repeat_times,
                                             DateTime fire_time, std::string action_text, std::string body_text,
                                             std::string title_text, std::string ticker_text,
                                             std::optional<std::string> icon_name, std::string channel_id,
                                             std::string channel_title, std::optional<DateTime> expire_time,
                                             bool is_outside_scheduling_rules,
                                             std::optional<Engine::ValueMap> custom_data)
    : Identifier(std::move(identifier)),
      Priority(priority),
      RepeatTimes(std::move(repeat_times)),
      AlertActionText(std::move(action_text)),
      AlertBodyText(std::move(body_text)),
      AlertTitleText(std::move(title_text)),
      TickerText(std::move(ticker_text)),
      IconName(std::move(icon_name)),
      ChannelId(std::move(channel_id)),
      ChannelTitle(std::move(channel_title)),
      FireTime(fire_time),
      ExpireTime(expire_time.value_or(DateTime::MAX)),
      IsOutsideSchedulingRules(is_outside_scheduling_rules),
      CustomData(custom_data ? std::move(*custom_data) : Engine::ValueMap{}) {}

// The repeat times are held through a pointer, so the copy shares its list with the original.
LocalNotificationData::LocalNotificationData(const LocalNotificationData& other)
    : Identifier(other.Identifier),
      Priority(other.Priority),
      RepeatTimes(other.RepeatTimes),
      AlertActionText(other.AlertActionText),
      AlertBodyText(other.AlertBodyText),
      AlertTitleText(other.AlertTitleText),
      TickerText(other.TickerText),
      IconName(other.IconName),
      ChannelId(other.ChannelId),
      ChannelTitle(other.ChannelTitle),
      FireTime(other.FireTime),
      ExpireTime(other.ExpireTime),
      IsOutsideSchedulingRules(other.IsOutsideSchedulingRules),
      CustomData(other.CustomData) {}

LocalNotificationData::LocalNotificationData(const Engine::ValueMap& device_data) : Identifier("unknown") {
    const auto identifier = device_data.find("identifier_name");
    // An entry that is absent or not text gives null, so the check below handles both together
    // with the empty text.
    Identifier = identifier != device_data.end() && identifier->second.as_text()
                     ? std::optional<std::string>(*identifier->second.as_text())
                     : std::nullopt;
    if (!Identifier || Identifier->empty()) {
        DebugManager::log_error(
            "LocalNotificationData: constructor: Data is missing identifier, and cannot be processed");
        // The remaining entries are not read, and without an identifier `is_valid` stays false.
        return;
    }
    const auto custom = device_data.find("custom_data");
    if (custom != device_data.end()) {
        // Custom data in a form other than a map is ignored, without an error.
        if (const auto map = custom->second.as_map()) CustomData = *map;
    }
    const auto fire_date = device_data.find("fire_date");
    if (fire_date != device_data.end()) {
        const std::string* text = fire_date->second.as_text();
        // Text that does not match the format becomes the earliest date, which `is_valid` refuses.
        if (text && !text->empty()) FireTime = parse_fire_date(*text).value_or(DateTime::MIN);
    }
    const auto pressed = device_data.find("was_pressed");
    // Only the exact text "true" counts; "True", "1" or a missing entry means not pressed.
    WasPressed = pressed != device_data.end() && pressed->second.as_text() && *pressed->second.as_text() == "true";
}

std::string LocalNotificationData::format_fire_date(DateTime date) {
    // The invariant culture keeps the text the same whatever the device's language, so
    // `parse_fire_date` can read it under another one. Any part of the date that the format does
    // not write is lost on the way.
    return date.to_string(FIRE_DATE_FORMAT, Engine::Culture::Invariant());
}

std::optional<DateTime> LocalNotificationData::parse_fire_date(std::string_view text) {
    return DateTime::parse_exact(text, FIRE_DATE_FORMAT, Engine::Culture::Invariant());
}

// Priority, repeat times, expiry, action text and the scheduling flag are not written, so an
// object rebuilt from this output lacks them.
std::string LocalNotificationData::get_data_json() const {
    const auto text_or_null = [](const std::optional<std::string>& text) {
        // A missing text is written as null, which keeps it apart from an empty one.
        return text ? Engine::Value(*text) : Engine::Value(nullptr);
    };
    Engine::ValueMap json;
    json["fire_date"] = format_fire_date(FireTime);
    json["custom_data"] = CustomData;
    json["identifier_name"] = text_or_null(Identifier);
    json["ticker_text"] = TickerText;
    json["alert_title"] = AlertTitleText;
    json["alert_body"] = AlertBodyText;
    json["icon_name"] = text_or_null(IconName);
    json["channel_id"] = ChannelId;
    json["channel_title"] = ChannelTitle;
    return Engine::Json::write(json);
}

bool LocalNotificationData::is_valid() const {
    // Both ends of the date range count as no date. Expiry is not looked at, and a fire date in
    // the past still passes.
    return Identifier && !Identifier->empty() && FireTime != DateTime::MIN && FireTime != DateTime::MAX;
}

std::string LocalNotificationData::ToString() const {
    // The dates follow the user's culture, so this text is for reading and not for
    // `parse_fire_date`.
    const auto& culture = Engine::Culture::Current();
    const auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
    std::string text;
    text += "Identifier: " + Identifier.value_or("");
    text += "\nFireTime: " + FireTime.to_string("G", culture);
    text += "\nExpireTime: " + ExpireTime.to_string("G", culture);
    text += "\nIsOutsideSchedulingRules: " + flag(IsOutsideSchedulingRules);
    text += "\nTickerText: " + TickerText;
    text += "\nAlertTitleText: " + AlertTitleText;
    text += "\nAlertBodyText: " + AlertBodyText;
    text += "\nIconName: " + IconName.value_or("");
    text += "\nChannelId: " + ChannelId;
    text += "\nChannelTitle: " + ChannelTitle;
    // An empty map prints nothing after the label instead of an empty JSON object.
    text += "\nCustomData: " + (CustomData.empty() ? std::string() : Engine::Json::write(CustomData));
    text += "\nWasPressed: " + flag(WasPressed);
    return text;
}

}  // namespace Ostrik
