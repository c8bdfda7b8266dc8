/*
 * Supplies what the game's reminders have in common: their world, icon, schedule id, title and
 * text. The world comes from the reminder's set type and steers most of the rest, from the id to
 * whether the text names the world. Derived reminders can build on the protected helpers for the
 * festival check, the text and the clock.
 */
#include "game/messaging/notifications/local_notification_base_trel.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/events/festivals/festival_manager.h"
#include "game/spine/time/time_manager.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {

void LocalNotificationBaseTrel::describe(Engine::TypeInfo<LocalNotificationBaseTrel>& type) {
    type.base<Ostrik::LocalNotificationBase>()
        .field("m_ticker_localize_key", &LocalNotificationBaseTrel::m_ticker_localize_key)
        .field("m_ignore_scheduling_rules", &LocalNotificationBaseTrel::m_ignore_scheduling_rules);
}

Trel::WorldType LocalNotificationBaseTrel::WorldType() const {
    // Worked out on the first call and then kept, so a set type that changes later has no effect
    // on this object.
    if (!m_world_type) m_world_type = static_cast<Trel::WorldType>(SetTypeValue());
    return *m_world_type;
}

std::optional<std::string> LocalNotificationBaseTrel::IconName() const {
    if (ThemeManagerTrel::IsFerrowen()) return std::string(ICON_NAME_FW);
    if (ThemeManagerTrel::IsMarishold()) return std::string(ICON_NAME_MH);
    return std::string(ICON_NAME);
}

std::string LocalNotificationBaseTrel::ScheduleID() const {
    // The type is written with its namespace because inside the class the plain name means the
    // method.
    const Trel::WorldType world = WorldType();
    const std::string world_name = world == Trel::WorldType::Invalid
                                       ? std::string(GLOBAL_NOTIFICATION_NAME)
                                       : std::string(Engine::EnumTable::of<Trel::WorldType>().name_of(int(world)));
    const std::string type_name(Engine::EnumTable::of<NotificationType>().name_of(NotificationTypeValue()));
    // The id is made of world and type alone, so two reminders that agree in both share one.
    // Without a world, a type named "X" gives "Global_X".
    return world_name + "_" + type_name;
}

std::string LocalNotificationBaseTrel::Title() const {
    return Engine::Localization::Get(LOCALIZATION_KEY_TITLE);
}

std::string LocalNotificationBaseTrel::Body() const {
    return Engine::Localization::Get(m_ticker_localize_key);
}

bool LocalNotificationBaseTrel::passes_festival_gate() const {
    // The main world passes without the festival manager being asked. Any other world needs both
    // festivals unlocked and itself as the current one.
    return IsMain() || (FestivalManager::IsUnlocked() && WorldType() == FestivalManager::CurrentFestival());
}

std::string LocalNotificationBaseTrel::world_body() const {
    // The main world's text is fetched without arguments, so a world name placeholder in it would
    // not be filled in here.
    if (IsMain()) return Engine::Localization::Get(m_ticker_localize_key);
    return body_with_world_name();
}

std::string LocalNotificationBaseTrel::body_with_world_name() const {
    return Engine::Localization::Format(m_ticker_localize_key, WorldManager::get_display_name(WorldType()));
}

Engine::DateTime LocalNotificationBaseTrel::now() {
    // Taken from the game's clock rather than the device's, so reminders reckon with the same time
    // as the rest of the game that uses it.
    return TimeManager::Date().to_local();
}

}  // namespace Trel
