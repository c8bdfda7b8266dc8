#include "framework/services/device/market_utilities.h"

#include "engine/scene/scene_object.h"
#include "framework/services/device/native_utilities_callback_manager.h"
#include "framework/services/device/phone_plugins.h"

namespace Ostrik {

void MarketUtilities::launch_application(const std::string& package_name, const std::string& /*market_url*/) {
    MarketUtilitiesPlugin::instance().launch_application(package_name, true);
}

bool MarketUtilities::is_application_installed(const std::string& package_name) {
    return MarketUtilitiesPlugin::instance().is_application_installed(package_name);
}

void MarketUtilities::perform_update_check() {
    NativeUtilitiesCallbackManager::Instance().Owner().send_message(
        "versionCheckFailed", "Update checking not currently supported on Android!");
}

bool GooglePlayServices::IsInstalled() {
    return GooglePlayServicesPlugin::instance().is_google_play_available();
}

bool GooglePlayServices::HasUserDeclinedInstall() {
    return GooglePlayServicesPlugin::instance().has_user_declined_install();
}

}  // namespace Ostrik
