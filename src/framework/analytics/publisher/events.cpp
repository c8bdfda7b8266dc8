#include "framework/analytics/publisher/events.h"

#include "engine/core/data/bytes.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "framework/analytics/publisher/client_info.h"
#include "framework/analytics/publisher/consent_manager.h"
#include "framework/analytics/publisher/coppa_gdpr_compliance.h"
#include "framework/analytics/publisher/events_buffer.h"
#include "framework/analytics/publisher/sweepstakes_buffer.h"

namespace Velmo {
namespace {

using Engine::Preferences;

std::string extra_params(const TextMap& map) {
    Payload payload;
    for (const auto& [key, value] : map) payload[key] = value;
    return "'" + VelmoJson::write(payload) + "'";
}

void send_with_extra(std::string_view eventName, const TextMap& extra) {
    auto payload = Events::GetBasePayload(eventName);
    if (!payload) return;
    (*payload)["extraParams"] = extra_params(extra);
    Events::FinalizeEvent(*payload);
}

void add_room_and_round(TextMap& map, const std::string& roomID, int roundID) {
    if (!roomID.empty()) map["roomid"] = roomID;
    if (roundID != -1) map["roundid"] = std::to_string(roundID);
}

std::string guid_without_dashes() {
    std::string guid = Engine::new_guid();
    std::erase(guid, '-');
    return guid;
}

TextMap start_map(const TextMap* extra) {
    return extra ? *extra : TextMap();
}

}  // namespace

std::int64_t Events::EpochTime() {
    return static_cast<std::int64_t>(Engine::Clock::UtcNow().to_unix_seconds());
}

std::optional<Payload> Events::GetBasePayload(std::string_view eventName) {
    if (ClientInfo::playerId.empty() || ClientInfo::appName.empty() || ClientInfo::appVersion.empty()) {
        Log::Error(
            "Required parameter(s) null or empty. Please assign values with Init() before calling other functions.");
        return std::nullopt;
    }
    Payload payload;
    payload["eventUUID"] = guid_without_dashes();
    payload["timestamp"] = std::to_string(EpochTime());
    payload["userID"] = ClientInfo::playerId;
    payload["appName"] = ClientInfo::appName;
    payload["appVersion"] = ClientInfo::appVersion;
    payload["eventName"] = std::string(eventName);
    payload["country"] = ClientInfo::country;
    payload["language"] = ClientInfo::language;
    payload["timezoneOffset"] = std::to_string(ClientInfo::timezoneOffset);
    payload["deviceModel"] = Engine::Device::Model();
    if (!ClientInfo::deviceOS.empty()) payload["deviceOS"] = ClientInfo::deviceOS;
    if (!ClientInfo::deviceOSVersion.empty()) payload["deviceOSVersion"] = ClientInfo::deviceOSVersion;
    if (!ClientInfo::android_adid.empty()) payload["android_adid"] = ClientInfo::android_adid;
    if (!ClientInfo::android_deviceid.empty()) payload["android_deviceid"] = ClientInfo::android_deviceid;
    return payload;
}

void Events::FinalizeEvent(const Payload& payload) {
    Log::Debug("Finalized Payload JSON:\n" + VelmoJson::masked(payload));
    EventsBuffer::AddEvent(VelmoJson::write(payload));
}

void Events::SessionStart() {
    if (auto payload = GetBasePayload("sessionStart")) FinalizeEvent(*payload);
}

void Events::TrackAppInstall(const std::string& attribution) {
    if (Preferences::has_key(Keys::PREFSKEY_INSTALL) &&
        Preferences::get_string(Keys::PREFSKEY_INSTALL) == attribution) {
        Log::Warning("Attempted to collect install information when already previously collected.");
        return;
    }
    auto payload = GetBasePayload("attribution");
    if (!payload) return;
    (*payload)["installAttribution"] = attribution;
    FinalizeEvent(*payload);
    Preferences::set_string(Keys::PREFSKEY_INSTALL, attribution);
}

void Events::TrackUserAge(int age) {
    TrackUserAge(CoppaGdprCompliance::IsMinor(age, ClientInfo::country.value_or("??")));
}

void Events::TrackUserAge(bool isMinor) {
    if (Preferences::has_key(Keys::PREFSKEY_ISMINOR)) {
        Log::Warning(
            "Age information already tracked, please do not call this function multiple times unless age is "
            "known to have changed.");
    }
    Preferences::set_int(Keys::PREFSKEY_ISMINOR, isMinor ? 1 : 0);
    auto payload = GetBasePayload("userInfo");
    if (!payload) return;
    (*payload)["isMinor"] = isMinor ? "True" : "False";
    FinalizeEvent(*payload);
}

void Events::TrackSocialLogin(const std::string& email, const std::string& firstName, const std::string& lastName,
                              const std::string& loginSource) {
    if (Preferences::get_int(Keys::PREFSKEY_ISMINOR, 0) == 1) {
        Log::Debug("Preventing PII data collection from minor.");
        return;
    }
    if (Preferences::has_key(Keys::PREFSKEY_SOCIALCONNECTED)) {
        Log::Warning(
            "SocialLogin information has already been tracked. Please do not call this function again unless "
            "additional parameters are being supplied.");
    }
    auto payload = GetBasePayload("socialLogin");
    if (!payload) return;
    if (!email.empty()) (*payload)["email"] = email;
    if (!firstName.empty()) (*payload)["firstName"] = firstName;
    if (!lastName.empty()) (*payload)["lastName"] = lastName;
    if (!loginSource.empty()) (*payload)["loginSource"] = loginSource;
    FinalizeEvent(*payload);
    Preferences::set_int(Keys::PREFSKEY_SOCIALCONNECTED, 1);
    ConsentManager::CreateDataSubject(email, firstName, lastName);
}

void Events::TrackFtueProgress(int stepNumber) {
    const std::string key = std::string(Keys::PREFSKEY_FTUE) + std::to_string(stepNumber);
    if (Preferences::has_key(key)) {
        Log::Warning("Attempted to send same FTUE step when already tracked.");
        return;
    }
    auto payload = GetBasePayload("ftue");
    if (!payload) return;
    (*payload)["ftueStep"] = std::to_string(stepNumber);
    FinalizeEvent(*payload);
    Preferences::set_int(key, 1);
}

void Events::TrackCustomPayload(const TextMap& customPayload) {
    if (customPayload.empty()) {
        Log::Warning("TrackCustomPayload(): customPayload is empty.");
        return;
    }
    send_with_extra("custom", customPayload);
}

void Events::AddSweepstakesEntry(const std::string& email, const std::string& sweepsEventID, int quantity,
                                 const std::string& firstName, const std::string& lastName) {
    auto payload = GetBasePayload("sweepstakes");
    if (!payload) return;
    (*payload)["sweepsEventID"] = sweepsEventID;
    (*payload)["email"] = email;
    (*payload)["quantity"] = std::to_string(quantity);
    if (!firstName.empty()) (*payload)["firstName"] = firstName;
    if (!lastName.empty()) (*payload)["lastName"] = lastName;
    SweepstakesBuffer::Add(VelmoJson::write(*payload));
}

void Events::Round_Start(const std::string& roomID, int roundID, int maxLevel, const TextMap* extra) {
    TextMap map = start_map(extra);
    map["roomid"] = roomID;
    map["roundid"] = std::to_string(roundID);
    map["maxlevelcd"] = std::to_string(maxLevel);
    map["resulttype"] = "START";
    send_with_extra("round_start", map);
}

void Events::Round_End(const std::string& roomID, int roundID, int maxLevel, ResultType result, const TextMap* extra) {
    TextMap map = start_map(extra);
    map["roomid"] = roomID;
    map["roundid"] = std::to_string(roundID);
    map["maxlevelcd"] = std::to_string(maxLevel);
    map["resulttype"] = Engine::enum_name(result);
    send_with_extra("round_end", map);
}

void Events::Game_ItemBuy(const std::string& bundleID, const std::string& currencyID, int currencyQty, int currencyBal,
                          const std::string& itemID, int itemQty, int itemBal, int maxLevel, const std::string& roomID,
                          int roundID, const TextMap* extra) {
    TextMap map = start_map(extra);
    add_room_and_round(map, roomID, roundID);
    map["maxlevelcd"] = std::to_string(maxLevel);
    map["bundleid"] = bundleID;
    map["currencyid"] = currencyID;
    map["currencyqty"] = std::to_string(currencyQty);
    map["currencybal"] = std::to_string(currencyBal);
    map["itemid"] = itemID;
    map["itemqty"] = std::to_string(itemQty);
    map["itembal"] = std::to_string(itemBal);
    send_with_extra("game_itembuy", map);
}

void Events::Game_ItemFree(int maxLevel, const std::string& bundleID, const std::string& currencyID, int currencyQty,
                           int currencyBal, const std::string& itemID, int itemQty, int itemBal,
                           const std::string& roomID, int roundID, const TextMap* extra) {
    TextMap map = start_map(extra);
    add_room_and_round(map, roomID, roundID);
    map["maxlevelcd"] = std::to_string(maxLevel);
    map["bundleid"] = bundleID;
    if (!currencyID.empty()) {
        map["currencyid"] = currencyID;
        map["currencyqty"] = std::to_string(currencyQty);
        map["currencybal"] = std::to_string(currencyBal);
    }
    if (!itemID.empty()) {
        map["itemid"] = itemID;
        map["itemqty"] = std::to_string(itemQty);
        map["itembal"] = std::to_string(itemBal);
    }
    send_with_extra("game_itemfree", map);
}

void Events::Game_StoreBuy(const std::string& productID, const std::string& currencyID, int currencyQty,
                           int currencyBal, int maxLevel, const std::string& roomID, int roundID,
                           const TextMap* extra) {
    TextMap map = start_map(extra);
    add_room_and_round(map, roomID, roundID);
    map["maxlevelcd"] = std::to_string(maxLevel);
    map["bundleid"] = productID;
    map["currencyid"] = currencyID;
    map["currencyqty"] = std::to_string(currencyQty);
    map["currencybal"] = std::to_string(currencyBal);
    send_with_extra("game_storebuy", map);
}

void Events::Game_ItemUse(const std::string& bundleID, const std::string& itemID, int itemQty, int itemBal,
                          int maxLevel, const std::string& roomID, int roundID, const TextMap* extra) {
    TextMap map = start_map(extra);
    add_room_and_round(map, roomID, roundID);
    map["maxlevelcd"] = std::to_string(maxLevel);
    map["bundleid"] = bundleID;
    map["itemid"] = itemID;
    map["itemqty"] = std::to_string(itemQty);
    map["itembal"] = std::to_string(itemBal);
    send_with_extra("game_itemuse", map);
}

void Events::Game_Balance(int maxLevel, const std::map<std::string, int>& balances) {
    TextMap map;
    map["maxlevelcd"] = std::to_string(maxLevel);
    for (const auto& [name, amount] : balances) map[name] = std::to_string(amount);
    send_with_extra("game_balance", map);
}

}  // namespace Velmo
