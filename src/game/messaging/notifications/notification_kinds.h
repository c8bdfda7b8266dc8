/*
 * Declares one class for each kind of local notification, all built on a shared base that asks
 * them for a condition, a date, a type number and a text. Kinds about something already waiting
 * return now() as their date, while those about a coming event work it out from a timer or the
 * festival schedule. Shop, quest and boost kinds take their text from world_body, festival kinds
 * from body_with_world_name. The lapsed kind covers a range of type numbers with one class and
 * picks its number through a field.
 */
#pragma once

#include "game/messaging/notifications/local_notification_base_trel.h"

namespace Trel {

/// The free crate will have refilled.
class NotificationShopCrateReady : public LocalNotificationBaseTrel {
public:
    static void describe(Engine::TypeInfo<NotificationShopCrateReady>& type);
    bool IsSchedulable() const override;
    // Adds the refill timer's remaining seconds to now(); meaningful after IsSchedulable has
    // confirmed that the timer runs.
    Engine::DateTime DateToFireWithoutDelay() const override;
    int NotificationTypeValue() const override { return int(NotificationType::ShopCrateReady); }
    std::string Body() const override { return world_body(); }
};

/// A free crate waits now.
class NotificationShopCrateAvailable : public LocalNotificationBaseTrel {
public:
    static void describe(Engine::TypeInfo<NotificationShopCrateAvailable>& type);
    bool IsSchedulable() const override;
    // The crate is already there, so there is no event to wait for.
    Engine::DateTime DateToFireWithoutDelay() const override { return now(); }
    int NotificationTypeValue() const override { return int(NotificationType::ShopCrateAvailable); }
    std::string Body() const override { return world_body(); }
};

/// Finished quests wait to be claimed.
class NotificationQuestCrateAvailable : public LocalNotificationBaseTrel {
public:
    static void describe(Engine::TypeInfo<NotificationQuestCrateAvailable>& type);
    // True as soon as one quest is complete, provided the festival gate lets the world through.
    bool IsSchedulable() const override;
    Engine::DateTime DateToFireWithoutDelay() const override { return now(); }
    int NotificationTypeValue() const override { return int(NotificationType::QuestCrateAvailable); }
    std::string Body() const override { return world_body(); }
};

/// New advisor offers will be in the shop.
class NotificationAdvisorGachaAvailable : public LocalNotificationBaseTrel {
public:
    static void describe(Engine::TypeInfo<NotificationAdvisorGachaAvailable>& type);
    bool IsSchedulable() const override;
    // The end of the advisor's cooldown, or now() if that has passed.
    Engine::DateTime DateToFireWithoutDelay() const override;
    int NotificationTypeValue() const override { return int(NotificationType::AdvisorGachaAvailable); }
    std::string Body() const override { return world_body(); }
};

/// The profit boost will have run out.
class NotificationProfitBoostReady : public LocalNotificationBaseTrel {
public:
    static void describe(Engine::TypeInfo<NotificationProfitBoostReady>& type);
    bool IsSchedulable() const override;
    // The moment when the running boost reaches zero, never earlier than now().
    Engine::DateTime DateToFireWithoutDelay() const override;
    int NotificationTypeValue() const override { return int(NotificationType::ProfitBoostReady); }
    std::string Body() const override { return world_body(); }
};

/// A profit boost can be had now.
class NotificationProfitBoostAvailable : public LocalNotificationBaseTrel {
public:
    static void describe(Engine::TypeInfo<NotificationProfitBoostAvailable>& type);
    // Holds while no boost time remains, which is when NotificationProfitBoostReady cannot be
    // scheduled.
    bool IsSchedulable() const override;
    Engine::DateTime DateToFireWithoutDelay() const override { return now(); }
    int NotificationTypeValue() const override { return int(NotificationType::ProfitBoostAvailable); }
    std::string Body() const override { return world_body(); }
};

// Announces a festival at its start date. It is scheduled beforehand, while its world is still the
// next festival.
class NotificationFestivalStarted : public LocalNotificationBaseTrel {
public:
    static void describe(Engine::TypeInfo<NotificationFestivalStarted>& type);
    bool IsSchedulable() const override;
    Engine::DateTime DateToFireWithoutDelay() const override;
    int NotificationTypeValue() const override { return int(NotificationType::FestivalStarted); }
    std::string Body() const override { return body_with_world_name(); }
};

// Warns of the coming end of the running festival, a set number of hours ahead.
class NotificationFestivalEnding : public LocalNotificationBaseTrel {
public:
    static void describe(Engine::TypeInfo<NotificationFestivalEnding>& type);
    bool IsSchedulable() const override;
    Engine::DateTime DateToFireWithoutDelay() const override;
    int NotificationTypeValue() const override { return int(NotificationType::FestivalEnding); }
    std::string Body() const override { return body_with_world_name(); }
    // Hours are counted back from the end of the festival: 0 gives the same date as
    // NotificationFestivalEnded.
    void set_hours(int hours) { m_hours = hours; }

private:
    // Described to reflection under this name, so the value can be reached there as well as
    // through set_hours.
    int m_hours = 4;
};

// Announces the end of a festival at the end date itself. It has to be scheduled while the
// festival still runs, because the condition asks for the current one.
class NotificationFestivalEnded : public LocalNotificationBaseTrel {
public:
    static void describe(Engine::TypeInfo<NotificationFestivalEnded>& type);
    bool IsSchedulable() const override;
    Engine::DateTime DateToFireWithoutDelay() const override;
    int NotificationTypeValue() const override { return int(NotificationType::FestivalEnded); }
    std::string Body() const override { return body_with_world_name(); }
};

/// Calls a player back, with what the trades have earned meanwhile. The twelve assets differ by their delays.
class NotificationPlayerLapsed : public LocalNotificationBaseTrel {
public:
    // Body uses this text when the expected income is not above zero, for instance when the main
    // world has no trade manager.
    static constexpr std::string_view LOCALIZATION_KEY_NO_INCOME = "NOTIFICATION_PLAYER_LAPSED_NO_INCOME";

    static void describe(Engine::TypeInfo<NotificationPlayerLapsed>& type);
    // No game state stands in the way, as a player may stay away at any point of progress.
    bool IsSchedulable() const override { return true; }
    Engine::DateTime DateToFireWithoutDelay() const override { return now(); }
    int NotificationTypeValue() const override { return int(m_notification_type); }
    // True because instances of this one class carry different type numbers, which
    // valid_notification_types lists.
    bool MultipleNotificationTypes() const override { return true; }
    bool AllowsDuplicatePriority() const override { return true; }
    std::vector<int> valid_notification_types() const override;
    std::string Body() const override;
    // Expects one of the PlayerLapsed values, since NotificationTypeValue passes it on unchanged.
    void set_notification_type(NotificationType type) { m_notification_type = type; }

private:
    NotificationType m_notification_type = NotificationType::PlayerLapsed_00;
};

}  // namespace Trel
