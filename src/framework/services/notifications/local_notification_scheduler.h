#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "framework/services/notifications/local_notification_data.h"

namespace Ostrik {

/// One work entry of a scheduling pass. The largest date as `DateScheduled` marks a dropped entry.
struct LocalNotificationSchedulerData {
    Engine::DateTime DateOriginal;
    Engine::DateTime DateScheduled;
    Engine::DateTime MaxDate;
    int InputIndex = 0;
    int Priority = 0;

    /// Earlier slot first, then higher priority, earlier wish, earlier input.
    int CompareTo(const LocalNotificationSchedulerData& other) const;
    bool operator<(const LocalNotificationSchedulerData& other) const { return CompareTo(other) < 0; }
};

/// Decides when each wished-for notification really fires: after a minimum delay, spaced apart, a limited number a
/// day counting those that fired already, never in the nightly quiet window and never after its expiry.
class LocalNotificationScheduler {
public:
    static constexpr std::string_view NOTIFICATION_IDENTIFIER_FORMAT = "{0}_{1}";
    static constexpr std::string_view NUM_FIRED_TODAY_SAVE_KEY = "LocalNotificationScheduler::NumFiredToday";
    static constexpr std::string_view NUM_FIRED_RESET_DATE_SAVE_KEY = "LocalNotificationScheduler::NumFiredDateReset";

    /// The records to hand to the device, earliest first, with their final fire times. Renames repeated input
    /// records and changes their fire times in place.
    static LocalNotificationList schedule(const LocalNotificationList& input_list,
                                          std::optional<Engine::DateTime> force_start_date = std::nullopt);

    /// Each record followed by a copy for each of its repeat times; null and invalid records are logged and left out.
    static LocalNotificationList get_full_notif_input_array(const LocalNotificationList& input);
    static Engine::DateTime schedule_around_blackout_period(Engine::DateTime date, double start_hour,
                                                            double duration_hours);

    /// How many fired today, and from when that count no longer holds.
    static std::pair<int, Engine::DateTime> retrieve_fired_notifications_info();
    static void update_fired_notifications_info(int num_fired_today, Engine::DateTime reset_date);
};

}  // namespace Ostrik
