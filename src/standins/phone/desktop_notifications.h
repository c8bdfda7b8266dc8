#pragma once

#include <string>
#include <vector>

#include "framework/services/notifications/local_notifications_native.h"

namespace Standins {

/// Keeps the scheduled notifications in a file of the data folder, as a phone keeps them while the game is away, and
/// reports those whose time has come. A new one replaces a pending one of the same name. Nothing is shown.
class DesktopNotifications : public Ostrik::LocalNotificationsPlugin {
public:
    static constexpr std::string_view FILE_NAME = "notifications.json";

    void initialize() override {}
    void schedule_local_notifications(const std::vector<std::string>& notification_jsons) override;
    std::vector<std::string> get_all_received_local_notifications() override;
    void cancel_all_local_notifications() override;
    void clear_local_notifications() override;

private:
    static std::vector<std::string> read_pending();
    static void write_pending(const std::vector<std::string>& pending);
    static bool has_fired(const std::string& json);
    /// Keeps only the entries that have fired, or only those that have not.
    static void keep_only(bool fired);
};

}  // namespace Standins
