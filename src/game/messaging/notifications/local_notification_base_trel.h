#pragma once

#include <optional>
#include <string>

#include "framework/services/notifications/local_notification_base.h"
#include "game/messaging/notifications/notification_type.h"
#include "game/spine/worlds/world_type.h"

namespace Trel {

/// The game's layer over a reminder: it belongs to one world, says the game's title and speaks through a text key.
class LocalNotificationBaseTrel : public Ostrik::LocalNotificationBase {
public:
    static constexpr std::string_view LOCALIZATION_KEY_TITLE = "NOTIFICATION_TITLE";
    static constexpr std::string_view GLOBAL_NOTIFICATION_NAME = "Global";
    static constexpr std::string_view ICON_NAME = "vorskzuvo";
    static constexpr std::string_view ICON_NAME_FW = "ferrowen";
    static constexpr std::string_view ICON_NAME_MH = "marishold";

    static void describe(Engine::TypeInfo<LocalNotificationBaseTrel>& type);

    Trel::WorldType WorldType() const;
    const std::string& TickerLocalizeKey() const { return m_ticker_localize_key; }
    void set_ticker_localize_key(std::string key) { m_ticker_localize_key = std::move(key); }
    void set_ignore_scheduling_rules(bool ignore) { m_ignore_scheduling_rules = ignore; }

    bool IsOutsideSchedulingRules() const override { return m_ignore_scheduling_rules; }
    std::optional<std::string> IconName() const override;
    std::string ScheduleID() const override;
    std::string Title() const override;
    std::string Body() const override;
    /// A written type number is ignored: each kind has its own.
    void set_notification_type_value(int) override {}
    std::vector<int> valid_notification_types() const override { return {NotificationTypeValue()}; }

protected:
    bool IsMain() const { return WorldType() == Trel::WorldType::Main; }
    /// The main world, or the current festival while festivals are unlocked.
    bool passes_festival_gate() const;
    /// The key's text; outside the main world formatted with the world's name.
    std::string world_body() const;
    /// The key's text formatted with the world's name.
    std::string body_with_world_name() const;
    /// The game clock, as a local time.
    static Engine::DateTime now();

private:
    std::string m_ticker_localize_key;
    bool m_ignore_scheduling_rules = false;
    mutable std::optional<Trel::WorldType> m_world_type;
};

}  // namespace Trel
