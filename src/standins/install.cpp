/*
 * Builds the desktop versions of the phone plug-ins and hands them, as shared pointers, to the
 * install calls of the interfaces they implement. Game code keeps calling those interfaces and
 * reaches the desktop objects through them. Whatever such an object remembers, like the logger's
 * filters or the analytics user id, lives in that one instance.
 */
#include "standins/install.h"

#include "framework/foundation/logging/logger_utilities.h"
#include "standins/ads/stand_in_ad_networks.h"
#include "standins/phone/desktop_analytics.h"
#include "standins/phone/desktop_device_utilities.h"
#include "standins/phone/desktop_logger.h"
#include "standins/phone/desktop_network_state.h"
#include "standins/phone/desktop_notifications.h"
#include "standins/phone/desktop_permissions.h"
#include "standins/phone/desktop_qa_companion.h"
#include "standins/phone/desktop_sign_in.h"
#include "standins/phone/desktop_user_ids.h"
#include "standins/phone/phone_prompt_view.h"

namespace Standins {

// A second call would build fresh objects with default state, so a log level or user id set on the
// earlier ones would not carry over.
void install() {
    Ostrik::LoggerUtilities_Android::install(std::make_shared<DesktopLogger>());
    Ostrik::NetworkStatePlugin::install(std::make_shared<DesktopNetworkState>());
    Ostrik::UserIDsPlugin::install(std::make_shared<DesktopUserIDs>());
    Ostrik::DeviceUtilitiesPlugin::install(std::make_shared<DesktopDeviceUtilities>());
    Ostrik::GooglePlayServicesPlugin::install(std::make_shared<DesktopGooglePlayServices>());
    Ostrik::PermissionsPlugin::install(std::make_shared<DesktopPermissions>());
    Ostrik::LocalNotificationsPlugin::install(std::make_shared<DesktopNotifications>());
    Ostrik::QACompanionPlugin::install(std::make_shared<DesktopQACompanion>());
    Ostrik::GooglePlayGamesPlugin::install(std::make_shared<DesktopGooglePlayGames>());
    Ostrik::GameCenterPlugin::install(std::make_shared<DesktopGameCenter>());
    Ostrik::DeltaDNASdk::install(std::make_shared<DesktopDeltaDNA>());
    Ostrik::EmbraceSdk::install(std::make_shared<DesktopEmbrace>());
    Ostrik::AppsFlyerBridgePlugin::install(std::make_shared<DesktopAppsFlyer>());
    // These two have install functions of their own, so no object is made for them here.
    PhonePromptView::install();
    install_ad_networks();
}

}  // namespace Standins
