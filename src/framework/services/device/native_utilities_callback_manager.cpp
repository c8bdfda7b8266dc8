#include "framework/services/device/native_utilities_callback_manager.h"

#include "engine/core/data/json.h"
#include "engine/core/reflection/type_info.h"
#include "engine/core/text/number_text.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/persistent_component.h"
#include "framework/services/device/device_utilities.h"

namespace Ostrik {

void NativeUtilitiesCallbackManager::describe(Engine::TypeInfo<NativeUtilitiesCallbackManager>& type) {
    using Self = NativeUtilitiesCallbackManager;
    type.base<Component>()
        .method("versionCheckFailed", &Self::version_check_failed)
        .method("versionCheckNoNewVersion", &Self::no_new_version)
        .method("versionCheckNewVersionAvailable", &Self::new_version_available)
        .method("versionCheckDidShowNativeDialog", &Self::did_show_native_dialog)
        .method("versionCheckUserAttemptedDownload", &Self::user_attempted_download)
        .method("versionCheckUserRequestedReminder", &Self::user_requested_reminder)
        .method("versionCheckUserIgnoredUpdate", &Self::user_ignored_update)
        .method("onGenericDialogButtonClickedPositive", &Self::on_positive_click)
        .method("onGenericDialogButtonClickedNegative", &Self::on_negative_click);
}

NativeUtilitiesCallbackManager& NativeUtilitiesCallbackManager::Instance() {
    return find_or_create_persistent(s_instance, "NativeUtilitiesCallbackManager");
}

void NativeUtilitiesCallbackManager::new_version_available(std::string json) {
    const auto details = Engine::Json::parse(json).value;
    if (!details.IsMap()) {
        constexpr const char* ERROR = "Failed to parse JSON for version details!";
        DebugManager::log_error(ERROR);
        return version_check_failed(ERROR);
    }
    const auto text = [&](std::string_view key) {
        return details[key].IsText() ? std::optional(*details[key].as_text()) : std::nullopt;
    };
    on_version_check_new_version_available.raise({text("Version"), text("ReleaseNotes")});
}

void NativeUtilitiesCallbackManager::did_show_native_dialog(std::string json) {
    const auto did_show = Engine::Json::parse(json).value["DidShow"].as_bool();
    if (did_show) on_version_check_did_show_native_dialog.raise(*did_show);
}

void NativeUtilitiesCallbackManager::on_positive_click(std::string request_id) {
    if (const auto id = Engine::parse_int(request_id)) DeviceUtilities::invoke_native_dialog_callback(*id, true);
}

void NativeUtilitiesCallbackManager::on_negative_click(std::string request_id) {
    if (const auto id = Engine::parse_int(request_id)) DeviceUtilities::invoke_native_dialog_callback(*id, false);
}

}  // namespace Ostrik
