#include "framework/services/notifications/local_notifications_handler.h"

#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/core/files.h"
#include "engine/core/time/clock.h"
#include "engine/device/folders.h"
#include "framework/services/notifications/local_notification_base.h"
#include "framework/services/notifications/local_notification_scheduler.h"
#include "standins/phone/desktop_notifications.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using namespace Engine;

class Handler : public testing::Test {
protected:
    Handler() {
        App::register_types();
        LocalNotificationsPlugin::install(std::make_shared<Standins::DesktopNotifications>());
        Clock::make_virtual();
        // Noon leaves twelve hours of the same day, so the hours given in a test decide whether a
        // notification belongs to today or to yesterday.
        Clock::start_at(DateTime(2027, 3, 10, 12, 0, 0, DateTimeKind::Local));
        LocalNotificationsSettings::reset_cache();
        // Each processing run adds one entry, the size of its list, so m_processed.back() speaks
        // of the latest run.
        LocalNotificationsHandler::on_notifications_processed_event.subscribe(
            [this](const LocalNotificationList& list) { m_processed.push_back(list.size()); });
    }

    static std::shared_ptr<LocalNotificationData> in_hours(std::string name, double hours) {
        return std::make_shared<LocalNotificationData>(
            std::move(name), 0, nullptr, Clock::Now().add_hours(hours).with_kind(DateTimeKind::Unspecified), "", "body",
            "title", "", "vorskzuvo", "Game", "Game");
    }

    static std::size_t pending() {
        return LocalNotificationsPlugin::instance().get_all_received_local_notifications().size();
    }

    // A file that was never written reads as empty text, which keeps it apart from "[]", a
    // schedule written with nothing in it.
    static std::string stored() {
        const auto file = Folders::Data() / std::string(Standins::DesktopNotifications::FILE_NAME);
        return Files::exists(file) ? *Files::read_text(file) : std::string();
    }

    Testing::Sandbox m_sandbox;
    std::vector<std::size_t> m_processed;
};

TEST_F(Handler, WhatFiredIsCountedForTodayAndWipedOnReturn) {
    auto& handler = LocalNotificationsHandler::Instance();
    handler.initialize();
    // initialize() does a processing run of its own. Nothing has fired yet, hence exactly one
    // entry of 0.
    EXPECT_EQ(m_processed, std::vector<std::size_t>{0});

    handler.schedule_notifications({in_hours("Soon", 1), in_hours("Later", 6)}, std::nullopt);
    EXPECT_THAT(stored(), testing::HasSubstr("\"identifier_name\":\"Soon\""));
    EXPECT_EQ(pending(), 0u);

    // The clock goes from 12:00 to 14:00: "Soon" was due at 13:00 and has fired, "Later" is due at
    // 18:00 and has not.
    Clock::away(2 * 3600);
    EXPECT_EQ(pending(), 1u);
    handler.process_notifications();
    EXPECT_EQ(m_processed.back(), 1u);
    EXPECT_EQ(LocalNotificationScheduler::retrieve_fired_notifications_info().first, 1);
    // The one that had not fired is cancelled too: each time away starts from a fresh schedule.
    EXPECT_EQ(stored(), "[]");
}

TEST_F(Handler, SwitchedOffNothingIsScheduledButWhatFiredIsStillCleared) {
    auto& handler = LocalNotificationsHandler::Instance();
    handler.initialize();
    handler.schedule_notifications({in_hours("Soon", 1)}, std::nullopt);
    LocalNotificationsSettings::set_notifications_enabled(false);
    // The switch stops new schedules only. "Soon" was stored before it, fires at 13:00 and is
    // still reported and wiped at 15:00.
    handler.schedule_notifications({in_hours("Other", 1)}, std::nullopt);
    EXPECT_THAT(stored(), testing::Not(testing::HasSubstr("Other")));

    Clock::away(3 * 3600);
    handler.process_notifications();
    EXPECT_EQ(m_processed.back(), 1u);
    EXPECT_EQ(stored(), "[]");
}

TEST_F(Handler, ARecordWithoutDataIsSkippedAndOneFromYesterdayIsNotCounted) {
    auto& handler = LocalNotificationsHandler::Instance();
    EXPECT_EQ(handler.process_notification_from_custom_data({}), nullptr);
    handler.schedule_notifications({in_hours("Evening", 8)}, std::nullopt);
    // "Evening" fires at 20:00 and the player returns at 08:00 the next day. It is still in the
    // processed list, but the count for today is 0.
    Clock::away(20 * 3600);
    handler.process_notifications();
    EXPECT_EQ(m_processed.back(), 1u);
    EXPECT_EQ(LocalNotificationScheduler::retrieve_fired_notifications_info().first, 0);
}

}  // namespace
}  // namespace Ostrik
