/*
 * Answers permission queries from fixed rules, except for ad tracking on iOS, where the player is
 * asked and the answer is kept in the preferences. The queries all go through state_of, so they
 * cannot disagree with each other. A request ends in report, either at once or after the prompt is
 * answered.
 */
#include "standins/phone/desktop_permissions.h"

#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "framework/services/device/qv_device_permissions.h"
#include "standins/phone/phone_prompt.h"

namespace Standins {
namespace {

using Permission = Ostrik::DevicePermissions;
using State = Ostrik::DevicePermissionState;

constexpr std::string_view AD_TRACKING_KEY = "Phone.Permissions.AdTracking";

bool is_players_choice(int permission) {
    return Permission(permission) == Permission::AD_TRACKING && Engine::Device::IsIOS();
}

State state_of(int permission) {
    if (is_players_choice(permission)) {
        // The state is stored as its number, so renumbering the enum would change the meaning of
        // saved answers. Before the first answer it is NotDetermined.
        return State(Engine::Preferences::get_int(AD_TRACKING_KEY, static_cast<int>(State::NotDetermined)));
    }
    switch (Permission(permission)) {
        case Permission::AD_TRACKING:
        case Permission::READ_EXTERNAL_STORAGE:
        case Permission::WRITE_EXTERNAL_STORAGE: return State::Authorized;
        // Unavailable is neither granted nor open to a request.
        default: return State::Unavailable;
    }
}

}  // namespace

bool DesktopPermissions::is_permission_granted(int permission) {
    return state_of(permission) == State::Authorized;
}

bool DesktopPermissions::can_request_permission(int permission) {
    return state_of(permission) == State::NotDetermined;
}

void DesktopPermissions::request_permission(int permission) {
    // NotDetermined comes only from the player's choice, so other permissions never open the
    // prompt and are reported immediately.
    if (can_request_permission(permission)) return ask(permission);
    report(permission);
}

int DesktopPermissions::get_permission_state(int permission) {
    return static_cast<int>(state_of(permission));
}

void DesktopPermissions::open_device_settings(int permission) {
    // Asks again even after an answer, which is how the player can change it.
    if (is_players_choice(permission)) ask(permission);
}

void DesktopPermissions::ask(int permission) {
    const auto on_answer = [this, permission](bool is_allowed) {
        // Saved before reporting, because report reads the state back from the preferences.
        Engine::Preferences::set_int(AD_TRACKING_KEY, static_cast<int>(is_allowed ? State::Authorized : State::Denied));
        report(permission);
    };
    const PhonePrompt prompt{.title = "Personalised ads",
                             .message = "May this game use your advertising id to choose the ads that you see?",
                             .button_positive = "Allow",
                             .button_negative = "Don't allow",
                             .on_answer = {this, on_answer}};
    prompt.show();
}

void DesktopPermissions::report(int permission) {
    if (m_callback) m_callback->request_permission_result_callback(permission, get_permission_state(permission));
}

}  // namespace Standins
