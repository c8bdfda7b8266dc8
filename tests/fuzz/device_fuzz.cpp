#include <cstdlib>

#include "engine/core/data/bytes.h"
#include "engine/core/data/json.h"
#include "engine/core/text/strings.h"
#include "engine/device/preferences.h"
#include "engine/device/settings.h"
#include "engine/scene/scene_object.h"
#include "framework/config/depot/content_depot.h"
#include "framework/diagnostics/qa/date_time_overrides.h"
#include "framework/foundation/timers/timer_stopwatch.h"
#include "framework/services/device/native_utilities_callback_manager.h"
#include "framework/services/network/network_state_manager.h"
#include "framework/services/notifications/local_notification_data.h"
#include "fuzz/fuzz_program.h"

using namespace Engine;

namespace {

constexpr std::size_t TIME_REPLY_BYTES = 48;

// Lines "name type url dependency..." make assets of a depot, whose addresses are then resolved.
void fill_depot(std::string_view text) {
    Ostrik::ContentDepot depot;
    auto tags = std::make_shared<Ostrik::ValueRegistry>();
    tags->set_string("Version", "1.0");
    depot.init(tags, "live");
    std::vector<std::vector<std::string>> lines;
    for (const std::string& line : split_lines(text)) {
        auto words = split(line, ' ', EmptyPieces::Drop);
        if (words.size() < 3) continue;
        depot.add_asset(words[0], words[1], {{"live", words[2]}, {"default", words[2]}});
        lines.push_back(std::move(words));
    }
    for (const auto& words : lines) depot.add_dependencies(words[0], {words.begin() + 3, words.end()});
    for (const auto& words : lines) {
        if (const auto item = depot.find_asset(words[0])) {
            const std::string url = item->get_url("live", *tags);
            Ostrik::ContentDepotItem::is_local(url);
            Ostrik::ContentDepotItem::is_remote(url);
        }
    }
    depot.is_everything_returned();
}

}  // namespace

/// What the device keeps or hands over: the input is the JSON of a timer in the preferences, the lines of a
/// content depot, a notification the phone reports and its date, the QA date overrides, each native callback's
/// argument and the time server's reply. None may crash the game, and a timer that loads can tell its times.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_ready = [] {
        Fuzz::start_program();
        return true;
    }();
    (void)s_ready;
    const ByteView bytes(data, size);
    const std::string text(as_text(bytes));

    Preferences::set_string("TimerManager::Timer_fuzz", text);
    if (const auto timer = Ostrik::TimerStopwatch::load("fuzz")) {
        timer->TimeRemaining();
        timer->OriginalDuration();
        timer->TargetDate();
        timer->ToString();
    }

    fill_depot(text);

    if (const auto map = Json::parse_map(text)) Ostrik::LocalNotificationData notification(*map);
    if (const auto date = Ostrik::LocalNotificationData::parse_fire_date(text)) {
        if (Ostrik::LocalNotificationData::parse_fire_date(Ostrik::LocalNotificationData::format_fire_date(*date)) !=
            date)
            std::abort();
    }

    Ostrik::DateTimeOverrides::parse_config_file(text);

    SceneObject& natives = Ostrik::NativeUtilitiesCallbackManager::Instance().Owner();
    for (const char* method : {"versionCheckFailed", "versionCheckNoNewVersion", "versionCheckNewVersionAvailable",
                               "versionCheckDidShowNativeDialog", "versionCheckUserAttemptedDownload",
                               "versionCheckUserRequestedReminder", "versionCheckUserIgnoredUpdate",
                               "onGenericDialogButtonClickedPositive", "onGenericDialogButtonClickedNegative"}) {
        natives.send_message(method, text);
    }

    Bytes reply(bytes.begin(), bytes.end());
    Ostrik::NetworkStateManager::parse_ntp_data(reply);
    reply.resize(TIME_REPLY_BYTES);
    Ostrik::NetworkStateManager::parse_ntp_data(reply);
    return 0;
}
