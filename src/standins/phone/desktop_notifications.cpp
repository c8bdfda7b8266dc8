/*
 * Keeps scheduled notifications as a JSON list in one file and works out from their fire dates
 * which have come due. No list is held in memory: methods read the file, filter or extend the
 * entries as JSON texts, and write the list back if needed. Received entries stay in the file, and
 * are reported again, until they are cleared.
 */
#include "standins/phone/desktop_notifications.h"

#include "engine/core/console.h"
#include "engine/core/data/json.h"
#include "engine/core/files.h"
#include "engine/core/time/clock.h"
#include "engine/device/folders.h"
#include "framework/services/notifications/local_notification_data.h"

namespace Standins {

namespace {

Engine::Path pending_file() {
    return Engine::Folders::Data() / std::string(DesktopNotifications::FILE_NAME);
}

std::string text_of(const Engine::ValueMap& map, std::string_view key) {
    const auto found = map.find(std::string(key));
    // A missing key and a value that is not text both give an empty string.
    return found != map.end() && found->second.as_text() ? *found->second.as_text() : std::string();
}

}  // namespace

std::vector<std::string> DesktopNotifications::read_pending() {
    std::vector<std::string> pending;
    if (!Engine::Files::exists(pending_file())) return pending;
    const auto text = Engine::Files::read_text(pending_file());
    if (!text) {
        Engine::Console::error("Notifications: " + text.error);
        return pending;
    }
    const auto list = Engine::Json::parse_list(text.value);
    if (!list) {
        // The caller goes on with an empty list, so the next write replaces the damaged file.
        Engine::Console::error("Notifications: the pending list is damaged and is dropped");
        return pending;
    }
    for (const auto& entry : *list) {
        if (const auto map = entry.as_map()) pending.push_back(Engine::Json::write(*map));
    }
    return pending;
}

void DesktopNotifications::write_pending(const std::vector<std::string>& pending) {
    Engine::ValueList list;
    for (const auto& text : pending) {
        // Texts are parsed again so that the file holds objects rather than quoted strings; a text
        // that is not a JSON map is left out.
        if (const auto map = Engine::Json::parse_map(text)) list.push_back(*map);
    }
    const auto status =
        Engine::Files::write_atomic(pending_file(), Engine::Json::write(list, Engine::Json::Layout::Spaced));
    if (!status) Engine::Console::error("Notifications: " + status.error);
}

void DesktopNotifications::schedule_local_notifications(const std::vector<std::string>& notification_jsons) {
    std::vector<std::string> pending = read_pending();
    for (const auto& json : notification_jsons) {
        const auto map = Engine::Json::parse_map(json);
        if (!map) continue;
        const std::string name = text_of(*map, "identifier_name");
        // This also works within one batch: with a and b pending, scheduling two more named b
        // leaves a and the last b. Entries without a name share the empty name and so replace one
        // another.
        std::erase_if(pending, [&](const std::string& other) {
            const auto other_map = Engine::Json::parse_map(other);
            return other_map && text_of(*other_map, "identifier_name") == name;
        });
        pending.push_back(json);
    }
    write_pending(pending);
    Engine::Console::log("Notifications: " + std::to_string(pending.size()) + " pending");
}

bool DesktopNotifications::has_fired(const std::string& json) {
    const auto map = Engine::Json::parse_map(json);
    if (!map) return false;
    // An entry whose date is missing or cannot be parsed counts as not fired. A date equal to the
    // present moment has fired.
    const auto fire = Ostrik::LocalNotificationData::parse_fire_date(text_of(*map, "fire_date"));
    // Fire dates are the device's wall-clock time.
    return fire && *fire <= Engine::Clock::Now().with_kind(Engine::DateTimeKind::Unspecified);
}

std::vector<std::string> DesktopNotifications::get_all_received_local_notifications() {
    std::vector<std::string> received;
    for (const auto& text : read_pending()) {
        if (!has_fired(text)) continue;
        // This parse cannot fail, as has_fired has already parsed the same text.
        auto map = Engine::Json::parse_map(text);
        // A desktop cannot be opened by tapping a notification.
        (*map)["was_pressed"] = "false";
        received.push_back(Engine::Json::write(*map));
    }
    return received;
}

void DesktopNotifications::cancel_all_local_notifications() {
    // Cancelling drops what is still to come, so notifications that have fired can still be read
    // afterwards.
    keep_only(true);
}

void DesktopNotifications::clear_local_notifications() {
    // Clearing is the opposite: the fired ones go and the future ones stay scheduled.
    keep_only(false);
}

void DesktopNotifications::keep_only(bool fired) {
    if (!Engine::Files::exists(pending_file())) return;
    std::vector<std::string> pending = read_pending();
    const auto before = pending.size();
    // An entry goes when its state differs from the wanted one. With fired true, an entry due
    // tomorrow gives false and is erased.
    std::erase_if(pending, [&](const std::string& text) { return has_fired(text) != fired; });
    if (pending.size() != before) write_pending(pending);
}

}  // namespace Standins
