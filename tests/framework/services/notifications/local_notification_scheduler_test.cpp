/*
 * Checks how wanted notifications are turned into a list with final names and times. The Scheduler
 * tests fix the local clock at 22:58, pass records to schedule and compare name and time pairs in
 * the order returned. The rules work on each other: priority orders the entries, slots lie 30
 * seconds apart, the quiet window from 23:00 to 05:00 pushes entries to the morning, and an entry
 * whose slot lies past its expiry is dropped. The remaining tests cover the window function, the
 * JSON form of a record and the stored on/off switch.
 */
#include "framework/services/notifications/local_notification_scheduler.h"

#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/core/data/json.h"
#include "engine/core/time/clock.h"
#include "engine/device/preferences.h"
#include "framework/services/notifications/local_notification_base.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::Pair;

class Scheduler : public testing::Test {
protected:
    Scheduler() {
        App::register_types();
        Clock::make_virtual();
        // Two minutes before the quiet window. The first slot, one minute ahead at 22:59, still
        // fits this evening, while anything from 23:00 on moves to the next morning.
        Clock::start_at(DateTime(2027, 3, 10, 22, 58, 0, DateTimeKind::Local));
    }

    static DateTime today(int hour, int minute, int second = 0) { return DateTime(2027, 3, 10, hour, minute, second); }

    // The last three arguments have defaults that switch their rule off: no expiry, not outside
    // the schedule, no repeats.
    static std::shared_ptr<LocalNotificationData> record(std::string name, DateTime fire, int priority = 0,
                                                         std::optional<DateTime> expire = {}, bool outside = false,
                                                         std::vector<int> repeats = {}) {
        return std::make_shared<LocalNotificationData>(
            std::move(name), priority, std::make_shared<std::vector<int>>(std::move(repeats)), fire, "", "body",
            "title", "", std::nullopt, "Game", "Game", expire, outside);
    }

    // Keeps the order of the list, so the tests check sorting as well as times. Each entry is
    // dereferenced, so the scheduler must not return a null record.
    static std::vector<std::pair<std::string, DateTime>> placed(const LocalNotificationList& list) {
        std::vector<std::pair<std::string, DateTime>> result;
        for (const auto& entry : list) result.emplace_back(entry->Identifier.value_or(""), entry->FireTime);
        return result;
    }

    Testing::Sandbox m_sandbox;
};

TEST_F(Scheduler, PriorityTakesTheSlotAndTheNightDropsWhatWouldExpire) {
    // B wins the slot at 22:59 by priority and A follows 30 seconds later. C wants 23:10, would
    // move to 05:00, and is dropped because it expires at 23:30.
    const auto result = LocalNotificationScheduler::schedule(
        {record("A", today(22, 58), 1), record("B", today(22, 58), 5), record("C", today(23, 10), 0, today(23, 30))});
    EXPECT_THAT(placed(result), ElementsAre(Pair("B", today(22, 59)), Pair("A", today(22, 59, 30))));
}

TEST_F(Scheduler, AnEntryBroughtForwardBySortingIsDroppedWhenItsSlotIsPastItsExpiry) {
    // A holds the evening; B, of higher priority, is brought up to the same cursor and would be placed at 05:00,
    // after it expires.
    const auto result = LocalNotificationScheduler::schedule(
        {record("A", today(23, 10), 1), record("B", today(23, 20), 7, DateTime(2027, 3, 11, 0, 0, 0))});
    // A gets 05:00 itself, not 05:00:30, so the dropped B has used up no slot.
    EXPECT_THAT(placed(result), ElementsAre(Pair("A", DateTime(2027, 3, 11, 5, 0, 0))));
}

TEST_F(Scheduler, TheEntryAfterADroppedOneStillKeepsOutOfTheQuietWindow) {
    // A expires before its first slot; B, wanted later and inside the quiet window, takes the next turn.
    EXPECT_THAT(placed(LocalNotificationScheduler::schedule(
                    {record("A", today(22, 59), 5, today(22, 58, 45)), record("B", today(23, 30))})),
                ElementsAre(Pair("B", DateTime(2027, 3, 11, 5, 0, 0))));
}

TEST_F(Scheduler, TheDailyLimitCountsWhatFiredAndMovesOnToTheNextMorning) {
    // Eleven have already fired. A becomes the twelfth and fills the day, so B has to wait
    // although 22:59:30 would still lie outside the quiet window.
    LocalNotificationScheduler::update_fired_notifications_info(11, DateTime(2027, 3, 11, 0, 0, 0));
    const auto result = LocalNotificationScheduler::schedule({record("A", today(22, 0)), record("B", today(22, 0))});
    // One more fits today; the next day's first slot is out of the quiet window.
    EXPECT_THAT(placed(result), ElementsAre(Pair("A", today(22, 59)), Pair("B", DateTime(2027, 3, 11, 5, 0, 0))));

    // With twelve fired the day is full from the start, and even a single entry moves to the
    // morning.
    LocalNotificationScheduler::update_fired_notifications_info(12, DateTime(2027, 3, 11, 0, 0, 0));
    EXPECT_THAT(placed(LocalNotificationScheduler::schedule({record("A", today(22, 0))})),
                ElementsAre(Pair("A", DateTime(2027, 3, 11, 5, 0, 0))));
}

TEST_F(Scheduler, RepeatsAreNamedAndSpacedAndOutsideRecordsPassUntouched) {
    // Both repeats are counted in seconds from the first time, not from each other: 3600 gives
    // 13:00 and 7200 gives 14:00, where adding them up would give 15:00. The first firing is
    // numbered too, as X_00.
    const auto input = LocalNotificationList{record("X", DateTime(2027, 3, 11, 12, 0, 0), 0, {}, false, {3600, 7200}),
                                             record("Free", today(23, 30), 0, {}, true)};
    // Free comes first although it was passed second, and it keeps 23:30 inside the quiet window,
    // because outside records skip the placing.
    EXPECT_THAT(
        placed(LocalNotificationScheduler::schedule(input)),
        ElementsAre(Pair("Free", today(23, 30)), Pair("X_00", DateTime(2027, 3, 11, 12, 0, 0)),
                    Pair("X_01", DateTime(2027, 3, 11, 13, 0, 0)), Pair("X_02", DateTime(2027, 3, 11, 14, 0, 0))));

    // Outside records are not sorted by time either; the later one stays in front as it was
    // passed.
    const auto outside_only =
        LocalNotificationList{record("Late", today(23, 50), 0, {}, true), record("Early", today(23, 40), 0, {}, true)};
    EXPECT_THAT(placed(LocalNotificationScheduler::schedule(outside_only)),
                ElementsAre(Pair("Late", today(23, 50)), Pair("Early", today(23, 40))));
}

TEST_F(Scheduler, InvalidRecordsAreLeftOut) {
    // A null record, an empty name and a missing time are each skipped without harming the rest.
    // Fine wanted 22:00, which is already past, so it takes the first slot.
    const auto result = LocalNotificationScheduler::schedule(
        {nullptr, record("", today(23, 0)), record("NoTime", DateTime::MIN), record("Fine", today(22, 0))});
    EXPECT_THAT(placed(result), ElementsAre(Pair("Fine", today(22, 59))));
}

TEST(Blackout, DatesInsideEitherWindowMoveToItsEnd) {
    const auto move = [](DateTime date, double start = 23, double hours = 6) {
        return LocalNotificationScheduler::schedule_around_blackout_period(date, start, hours);
    };
    // 23:30 lies in the window that opens the same day and ends the next morning. 02:00 lies in
    // the one opened the day before, so its date stays the same.
    EXPECT_EQ(move(DateTime(2027, 1, 1, 23, 30, 0)), DateTime(2027, 1, 2, 5, 0, 0));
    EXPECT_EQ(move(DateTime(2027, 1, 1, 2, 0, 0)), DateTime(2027, 1, 1, 5, 0, 0));
    EXPECT_EQ(move(DateTime(2027, 1, 1, 12, 0, 0)), DateTime(2027, 1, 1, 12, 0, 0));
    // A window of zero hours moves nothing, even a time after its start.
    EXPECT_EQ(move(DateTime(2027, 1, 1, 23, 30, 0), 23, 0), DateTime(2027, 1, 1, 23, 30, 0));
    // Fractions of an hour count: 21.5 plus 1 covers 21:30 to 22:30, so 22:00 moves to 22:30.
    EXPECT_EQ(move(DateTime(2027, 1, 1, 22, 0, 0), 21.5, 1), DateTime(2027, 1, 1, 22, 30, 0));
}

TEST(NotificationRecord, FireDatesKeepTheMinuteBareAndReadBothForms) {
    const auto record =
        LocalNotificationData("Main_X", 3, std::make_shared<std::vector<int>>(std::vector{60}),
                              DateTime(2027, 5, 1, 9, 5, 7), "", "Body", "Title", "", std::nullopt, "Game", "Game");
    const auto json = Json::parse_map(record.get_data_json());
    ASSERT_TRUE(json);
    // The key order is part of the check. Neither the priority nor the repeats are written, which
    // is why the record read back further down has priority 0 instead of 3.
    EXPECT_THAT(json->keys(), ElementsAre("fire_date", "custom_data", "identifier_name", "ticker_text", "alert_title",
                                          "alert_body", "icon_name", "channel_id", "channel_title"));
    // Hour and second are padded to two digits but the minute is not. Reading has to accept both
    // spellings, as the comparison of the two parsed dates shows.
    EXPECT_EQ(*(*json)["fire_date"].as_text(), "2027-05-01 09:5:07");
    EXPECT_EQ((*json)["icon_name"].Kind(), Value::Type::Null);
    EXPECT_EQ(LocalNotificationData::parse_fire_date("2027-05-01 09:05:07"),
              LocalNotificationData::parse_fire_date("2027-05-01 09:5:07"));

    const auto back = LocalNotificationData(*json);
    EXPECT_EQ(back.FireTime, DateTime(2027, 5, 1, 9, 5, 7));
    EXPECT_EQ(back.Priority, 0);
    EXPECT_FALSE(back.WasPressed);
}

TEST(NotificationRecord, OnlyTheExactTextTrueMarksAPress) {
    // The value must be text and match in letter case, so a JSON boolean true does not count as a
    // press.
    for (const auto& [pressed, expected] :
         std::vector<std::pair<Value, bool>>{{Value("true"), true}, {Value("True"), false}, {Value(true), false}}) {
        const auto record = LocalNotificationData(ValueMap{{"identifier_name", "N"}, {"was_pressed", pressed}});
        EXPECT_EQ(record.WasPressed, expected) << Json::write(pressed);
    }
    // A fire date alone is not enough; without an identifier the record is invalid.
    EXPECT_FALSE(LocalNotificationData(ValueMap{{"fire_date", "2027-05-01 09:05:07"}}).is_valid());
}

TEST(NotificationSettings, TheSwitchIsOnUnlessStoredAsOne) {
    Testing::Sandbox sandbox;
    // The setting is cached, so the cache is cleared before each read that must see the stored
    // value. With nothing stored in the new sandbox, notifications are on.
    LocalNotificationsSettings::reset_cache();
    EXPECT_TRUE(LocalNotificationsSettings::NotificationsEnabled());
    // Written past the settings class on purpose: a stored 2 reads as off, and switching on stores
    // 1.
    Preferences::set_int(LocalNotificationsSettings::ENABLED_KEY, 2);
    LocalNotificationsSettings::reset_cache();
    EXPECT_FALSE(LocalNotificationsSettings::NotificationsEnabled());
    LocalNotificationsSettings::set_notifications_enabled(true);
    EXPECT_EQ(Preferences::get_int(LocalNotificationsSettings::ENABLED_KEY), 1);
}

}  // namespace
}  // namespace Ostrik
