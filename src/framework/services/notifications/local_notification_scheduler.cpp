/*
 * Turns wished-for notifications into the list to send, each with a final fire time. `schedule`
 * reads the saved count and the settings, expands repeats into records of their own and sets aside
 * those exempt from the rules. The rest go through one pass in which a cursor holds the earliest
 * free slot, and each step either places one entry there or drops it. Results are written into the
 * records themselves. The saved count is only read during scheduling;
 * `update_fired_notifications_info` has to be called separately to change it.
 */
#include "framework/services/notifications/local_notification_scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/device/preferences.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/device/qv_date_time.h"
#include "framework/services/notifications/local_notification_base.h"

namespace Ostrik {

using Engine::DateTime;
using Engine::TimeSpan;

namespace {

TimeSpan hours_to_span(double hours) {
    return TimeSpan::from_milliseconds(std::round(hours * 3600.0 * 1000.0));
}
TimeSpan seconds_to_span(double seconds) {
    return TimeSpan::from_milliseconds(std::round(seconds * 1000.0));
}

std::string two_digits(int number) {
    std::string text = std::to_string(number);
    return text.size() < 2 ? "0" + text : text;
}

struct Bounds {
    int daily_limit = 12;
    TimeSpan spacing;
    TimeSpan min_delay;
    double blackout_start_hour = 23;
    double blackout_hours = 6;
};

Bounds read_bounds() {
    Bounds bounds;
    const auto settings = LocalNotificationsSettings::Instance();
    // Without settings the struct's defaults stand and both time gaps are 30 seconds.
    if (!settings) {
        bounds.spacing = seconds_to_span(30);
        bounds.min_delay = seconds_to_span(30);
        return bounds;
    }
    // At least 1, so that a fired count of 0 makes `schedule` start from the current time, not
    // from a reset date that may be `DateTime::MIN`.
    bounds.daily_limit = std::max(1, settings->DailySchedulingLimit());
    bounds.spacing = seconds_to_span(std::max(0.0f, settings->MinSecondsBetween()));
    bounds.min_delay = seconds_to_span(std::max(0.0f, settings->MinDelaySeconds()));
    bounds.blackout_start_hour = std::clamp<double>(settings->BlackoutStartHour(), 0, 24);
    // At most 23 hours, so the end of one quiet window never falls into the next.
    bounds.blackout_hours = std::clamp<double>(settings->BlackoutDurationHours(), 0, 23);
    return bounds;
}

struct WorkEntry {
    LocalNotificationSchedulerData data;
    std::shared_ptr<LocalNotificationData> record;
};

void sort_from(std::vector<WorkEntry>& entries, std::size_t first) {
    std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end(),
                     [](const WorkEntry& a, const WorkEntry& b) { return a.data < b.data; });
}

}  // namespace

// A result of -1 puts this entry first, hence the reversed test for priority. The input index
// settles the remaining ties.
int LocalNotificationSchedulerData::CompareTo(const LocalNotificationSchedulerData& other) const {
    if (DateScheduled != other.DateScheduled) return DateScheduled < other.DateScheduled ? -1 : 1;
    if (Priority != other.Priority) return Priority > other.Priority ? -1 : 1;
    if (DateOriginal != other.DateOriginal) return DateOriginal < other.DateOriginal ? -1 : 1;
    if (InputIndex != other.InputIndex) return InputIndex < other.InputIndex ? -1 : 1;
    return 0;
}

LocalNotificationList LocalNotificationScheduler::get_full_notif_input_array(const LocalNotificationList& input) {
    LocalNotificationList full;
    for (const auto& element : input) {
        if (!element) {
            DebugManager::log_error(
                "LocalNotificationScheduler: get_full_notif_input_array: null NotificationData was found.");
            continue;
        }
        if (!element->is_valid()) {
            DebugManager::log_error(
                "LocalNotificationScheduler: get_full_notif_input_array: Notification is invalid, skipping: " +
                element->ToString());
            continue;
        }
        full.push_back(element);
        if (!element->RepeatTimes || element->RepeatTimes->empty()) continue;
        const std::string identifier = element->Identifier.value_or("");
        for (std::size_t j = 0; j < element->RepeatTimes->size(); ++j) {
            auto copy = std::make_shared<LocalNotificationData>(*element);
            copy->Identifier = identifier + "_" + two_digits(static_cast<int>(j) + 1);
            // Offsets count in seconds from the first fire time, not from the previous repeat: "a"
            // at 10:00 with offsets 3600 and 7200 gives a_00 at 10:00, a_01 at 11:00 and a_02 at
            // 12:00.
            copy->FireTime = element->FireTime.add_clamped(TimeSpan::from_seconds((*element->RepeatTimes)[j]));
            full.push_back(std::move(copy));
        }
        element->Identifier = identifier + "_" + two_digits(0);
    }
    return full;
}

// The window may cross midnight, so yesterday's and today's are both tested. With start 23 and
// duration 6, 02:00 moves to 05:00 the same day and 23:30 to 05:00 the next day. The end is
// exclusive, so 05:00 itself stays, and a duration of 0 changes nothing.
DateTime LocalNotificationScheduler::schedule_around_blackout_period(DateTime date, double start_hour,
                                                                     double duration_hours) {
    const DateTime midnight = date.Date();
    const DateTime start = midnight.add_clamped(hours_to_span(start_hour));
    const DateTime end = start.add_clamped(hours_to_span(duration_hours));
    const TimeSpan day = TimeSpan::from_days(1);
    const DateTime start_yesterday = start.add_clamped(-day);
    const DateTime end_yesterday = end.add_clamped(-day);
    if (date >= start_yesterday && date < end_yesterday) return end_yesterday;
    if (date >= start && date < end) return end;
    return date;
}

// A missing or unreadable reset date becomes `DateTime::MIN`, which is never later than now, so
// the count is then 0 whatever number is saved.
std::pair<int, DateTime> LocalNotificationScheduler::retrieve_fired_notifications_info() {
    const std::string text = Engine::Preferences::get_string(NUM_FIRED_RESET_DATE_SAVE_KEY);
    const DateTime reset_date =
        text.empty() ? DateTime::MIN : LocalNotificationData::parse_fire_date(text).value_or(DateTime::MIN);
    const int count = QVDateTime::Now() < reset_date ? Engine::Preferences::get_int(NUM_FIRED_TODAY_SAVE_KEY, 0) : 0;
    return {count, reset_date};
}

void LocalNotificationScheduler::update_fired_notifications_info(int num_fired_today, DateTime reset_date) {
    Engine::Preferences::set_string(NUM_FIRED_RESET_DATE_SAVE_KEY, LocalNotificationData::format_fire_date(reset_date));
    Engine::Preferences::set_int(NUM_FIRED_TODAY_SAVE_KEY, num_fired_today);
}

LocalNotificationList LocalNotificationScheduler::schedule(const LocalNotificationList& input_list,
                                                           std::optional<DateTime> force_start_date) {
    const auto [fired_today, reset_date] = retrieve_fired_notifications_info();
    const Bounds bounds = read_bounds();

    // With today's limit used up, the pass starts at the reset date. A forced date can only move
    // the start later.
    DateTime start = fired_today < bounds.daily_limit ? QVDateTime::Now().add_clamped(bounds.spacing) : reset_date;
    if (force_start_date && *force_start_date > start) start = *force_start_date;

    LocalNotificationList result;
    const LocalNotificationList expanded = get_full_notif_input_array(input_list);
    if (expanded.empty()) return result;

    LocalNotificationList ruled;
    for (const auto& record : expanded) {
        if (record->IsOutsideSchedulingRules)
            result.push_back(record);
        else
            ruled.push_back(record);
    }
    if (ruled.empty()) return result;

    const DateTime earliest = start.add_clamped(bounds.min_delay);
    std::vector<WorkEntry> entries;
    for (std::size_t i = 0; i < ruled.size(); ++i) {
        const auto& record = ruled[i];
        // Wishes that come too early all get the same earliest time, so priority decides among
        // them. At 10:00:00 with both gaps at 30 seconds, that time is 10:01:00.
        const DateTime wanted = record->FireTime < earliest ? earliest : record->FireTime;
        entries.push_back({{wanted, wanted, record->ExpireTime, static_cast<int>(i), record->Priority}, record});
    }
    sort_from(entries, 0);

    // Notifications that already fired use up slots only when the pass starts today.
    int count = start.Date() == QVDateTime::Today() ? fired_today : 0;
    DateTime counted_day = count > 0 ? start.Date() : DateTime::MIN;
    DateTime cursor = start;
    const auto drop = [](WorkEntry& entry) { entry.data.DateScheduled = DateTime::MAX; };

    // After a drop the steps start again for the next entry, whose own slot may lie later, in the quiet window.
    for (std::size_t p = 0; p < entries.size();) {
        if (cursor < entries[p].data.DateScheduled) cursor = entries[p].data.DateScheduled;
        // A full day moves the cursor to the next midnight. This must come before the quiet-window
        // step, because midnight may lie in that window: with start 23 and duration 6 the cursor
        // then ends at 05:00.
        if (count >= bounds.daily_limit && cursor.Date() == counted_day)
            cursor = counted_day.add_clamped(TimeSpan::from_days(1));
        cursor = schedule_around_blackout_period(cursor, bounds.blackout_start_hour, bounds.blackout_hours);
        if (entries[p].data.MaxDate < cursor) {
            drop(entries[p++]);
            continue;
        }
        // Entries the cursor has passed now compete for one slot, and the re-sort gives it to the
        // highest priority. With 30 seconds of spacing and one placed at 10:00:00, entries for
        // 10:00:10 with priority 1 and 10:00:20 with priority 5 both move to 10:00:30, and the
        // second goes first. Sorting from p leaves placed and dropped entries alone.
        for (std::size_t q = p; q < entries.size() && entries[q].data.DateScheduled < cursor; ++q)
            entries[q].data.DateScheduled = cursor;
        sort_from(entries, p);
        // The re-sort can bring forward an entry whose expiry lies before its slot: it is the one placed, so it is
        // the one checked.
        if (entries[p].data.MaxDate < entries[p].data.DateScheduled) {
            drop(entries[p++]);
            continue;
        }

        const DateTime placed = entries[p].data.DateScheduled;
        if (placed.Date() == counted_day) {
            ++count;
        } else {
            counted_day = placed.Date();
            count = 1;
        }
        cursor = placed.add_clamped(bounds.spacing);
        ++p;
    }

    for (const auto& entry : entries) {
        if (entry.data.DateScheduled == DateTime::MAX) continue;
        entry.record->FireTime = entry.data.DateScheduled;
        result.push_back(entry.record);
    }
    // Merges the exempt records in by time; they were neither spaced nor counted.
    std::stable_sort(result.begin(), result.end(),
                     [](const auto& a, const auto& b) { return a->FireTime < b->FireTime; });
    return result;
}

}  // namespace Ostrik
