#pragma once

#include "framework/services/device/phone_plugins.h"

namespace Standins {

/// Random ids that say nothing of the machine. They lie beside the preferences and outlast a wipe of those.
class DesktopUserIDs : public Ostrik::UserIDsPlugin {
public:
    std::optional<std::string> get_advertiser_id() override { return id_named("advertiser"); }
    std::string get_vendor_id() override { return id_named("vendor"); }
    std::string system_info_device_unique_identifier() override { return id_named("device"); }

    /// Also the player's ids on the stand-in sign-in services.
    static std::string id_named(const std::string& name);
};

}  // namespace Standins
