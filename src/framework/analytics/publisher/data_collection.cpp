/*
 * Starts the publisher's data collection: it works out the endpoints for the stage, fills the
 * shared static fields of ClientInfo, starts the event buffers and schedules the session start.
 * Init does this once per run; later calls stop at the s_initialized check. The native lookups
 * deliver through callbacks, and the country they store is also what the consent dialog reads to
 * decide whether to ask.
 */
#include "framework/analytics/publisher/data_collection.h"

#include <fmt/format.h>

#include "engine/core/text/strings.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "framework/analytics/publisher/client_info.h"
#include "framework/analytics/publisher/events.h"
#include "framework/analytics/publisher/events_buffer.h"
#include "framework/analytics/publisher/sweepstakes_buffer.h"
#include "framework/analytics/publisher/velmo_obj.h"
#include "framework/analytics/publisher/velmo_support.h"

namespace Velmo {
namespace {

// Searched in this order, and the first name found anywhere in the upper-case text wins.
constexpr std::string_view OPERATING_SYSTEMS[] = {"ANDROID", "IOS", "IPHONE", "MAC",  "OSX",
                                                  "WINDOWS", "PC",  "FIREOS", "LINUX"};

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& character : out) character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    return out;
}

// Everything behind the first occurrence of marker, or an empty string when it does not occur.
std::string after(const std::string& text, std::string_view marker) {
    const auto found = text.find(marker);
    return found == std::string::npos ? std::string() : text.substr(found + marker.size());
}

}  // namespace

// A text with none of the known names is kept whole as deviceOS. Only Android and iOS get a
// version; for the others it stays empty, cleared here so that no earlier value remains.
void DataCollection::read_operating_system(const std::string& text) {
    const std::string upper_text = upper(text);
    ClientInfo::deviceOS = text;
    ClientInfo::deviceOSVersion.clear();
    for (const auto name : OPERATING_SYSTEMS) {
        if (upper_text.find(name) != std::string::npos) {
            ClientInfo::deviceOS = std::string(name);
            break;
        }
    }
    if (ClientInfo::deviceOS == "ANDROID") {
        // Of the usual "Android OS 14 / API-34" only the version number; a text without "/" has none.
        const auto slash = upper_text.find('/');
        // A slash at 0 must leave here, as slash - 1 would wrap round to the largest size and take
        // the whole text.
        if (slash == std::string::npos || slash == 0) return;
        // For "ANDROID OS 14 / API-34" the slash is at 14, so head is "ANDROID OS 14" without the
        // space before the slash, and the part after "S " is 14. Without an "S ", as in "ANDROID
        // 14 / API-34", the "D " that ends the name is the marker.
        const std::string head = upper_text.substr(0, slash - 1);
        const std::string version = head.find("S ") != std::string::npos ? after(head, "S ") : after(head, "D ");
        ClientInfo::deviceOSVersion = std::string(Engine::trim(version));
    } else if (ClientInfo::deviceOS == "IOS" || ClientInfo::deviceOS == "IPHONE") {
        // Both names end up as IOS: "iPhone OS 17.2" is found as IPHONE and gives the version
        // 17.2.
        ClientInfo::deviceOS = "IOS";
        ClientInfo::deviceOSVersion = after(upper_text, "S ");
    }
}

void DataCollection::gather_device_information() {
    read_operating_system(Engine::Device::OperatingSystem());
    ClientInfo::language = Engine::enum_name(Engine::Device::SystemLanguage());
    // An unknown country stays empty as an optional, while the two ids below turn into empty
    // strings.
    NativeUtils::GetLocaleCountry([](std::optional<std::string> country) { ClientInfo::country = country; });
    NativeUtils::GetAdvertisingID(
        [](std::optional<std::string> id) { ClientInfo::android_adid = id.value_or(std::string()); });
    NativeUtils::GetDeviceID(
        [](std::optional<std::string> id) { ClientInfo::android_deviceid = id.value_or(std::string()); });
}

void DataCollection::Init(const std::string& playerId, const std::string& appName, const std::string& appVersion,
                          Stage stage, std::optional<LogLevel> logLevel) {
    Log::Level = logLevel.value_or(stage == Stage::PROD ? LogLevel::WARNING : LogLevel::DEBUG);
    if (s_initialized) return Log::Warning("DataCollection.Init() already called, aborting.");
    s_initialized = true;
    VelmoObj::create();

    std::string events_endpoint;
    std::string sweeps_endpoint;
    switch (stage) {
        case Stage::CRYPTO_VERIFY:
            Log::Level = LogLevel::DEBUG;
            events_endpoint = Keys::ENDPOINT_CRYPTOVERIFY();
            break;
        case Stage::DEV:
            Log::Level = LogLevel::DEBUG;
            events_endpoint = Keys::ENDPOINT_DEV();
            sweeps_endpoint = Keys::ENDPOINT_SWEEPS_TEST();
            break;
        case Stage::PROD:
            Log::Level = LogLevel::WARNING;
            events_endpoint = Keys::ENDPOINT_PROD();
            sweeps_endpoint = Keys::ENDPOINT_SWEEPS_PROD();
            break;
    }
    // Empty values are only reported; the start goes on with them.
    if (playerId.empty() || appName.empty() || appVersion.empty())
        Log::Error("Required parameter(s) for Init() are null or empty. Please assign values.");

    gather_device_information();
    ClientInfo::playerId = playerId;
    ClientInfo::appName = appName;
    ClientInfo::appVersion = appVersion;
    // The cast cuts towards zero: an offset of 5.5 hours is kept as 5, and -3.5 as -3.
    ClientInfo::timezoneOffset = static_cast<int>(Engine::Clock::Now().UtcOffset().TotalHours());

    EventsBuffer::Init(events_endpoint);
    // CRYPTO_VERIFY sets no sweepstakes endpoint above, so that buffer is not started for it.
    if (stage != Stage::CRYPTO_VERIFY) SweepstakesBuffer::Init(sweeps_endpoint);

    Log::Debug(fmt::format(
        "Initializing with the following parameters:\nplayerID:\t\t{}\nappName:\t\t{}\nappVersion:\t{}\nstage:\t\t{}"
        "\nandroid_adid:\t{}\nandroid_deviceid:\t{}\ncountry:\t{}",
        playerId, appName, appVersion, Engine::enum_name(stage), ClientInfo::android_adid, ClientInfo::android_deviceid,
        ClientInfo::country.value_or("")));
    // Scheduled last, when ClientInfo has the player and app and EventsBuffer has its endpoint.
    VelmoObj::create().Delay(1, [] { Events::SessionStart(); });
}

}  // namespace Velmo
