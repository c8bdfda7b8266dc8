/*
 * Carries a tester's choice of server environment from one run to the next through a JSON file.
 * Loading hands the stored choice to NetworkEnvironmentManager, and saving writes whatever that
 * manager currently holds, so no copy is kept here.
 */
#include "framework/diagnostics/qa/network_environment_settings.h"

#include "engine/device/device.h"
#include "engine/loop/application.h"
#include "framework/diagnostics/qa/qa_toolkit.h"
#include "framework/foundation/data/dictionary_extensions.h"

namespace Ostrik {

void NetworkEnvironmentSettings::initialize() {
    if (!QAToolkit::Instance().IsAvailable())
        return QAToolkit::log("NetworkEnvironmentSettings: initialize: QAToolkit unavailable, unable to start!");
    load_environment_settings();
    // Set whether or not a stored override was applied.
    s_is_enabled = true;
}

void NetworkEnvironmentSettings::load_environment_settings() {
    // In the editor the file counts even without the toolkit's setting.
    if (!Engine::Device::IsEditor() &&
        !QAToolkit::Instance().is_qatoolkit_system_enabled(ENVIRONMENT_SETTINGS_ENABLED_KEY))
        return QAToolkit::log("NetworkEnvironmentManager: Network Environment Override is not enabled.");

    const Engine::ValueMap settings = QAToolkit::FileHandler().read_file_as_json_dict(ENVIRONMENT_SETTINGS_FILE_NAME);
    if (settings.empty()) return;
    const auto environment =
        DictionaryExtensions::enum_or_default(settings, ENVIRONMENT_OVERRIDE_KEY, EnvironmentType::Invalid, true);
    // Invalid is the fallback of the lookup above, and it leaves the current environment alone.
    if (environment != EnvironmentType::Invalid) NetworkEnvironmentManager::set_network_environment(environment);
}

void NetworkEnvironmentSettings::save_network_environment_settings() {
    if (!QAToolkit::Instance().IsAvailable()) return;
    QAToolkit::FileHandler().write_json_to_file(
        ENVIRONMENT_SETTINGS_FILE_NAME, {{ENVIRONMENT_OVERRIDE_KEY, NetworkEnvironmentManager::CurrentEnvironment()}});
}

void NetworkEnvironmentSettings::set_new_server_environment(EnvironmentType environment) {
    if (!Engine::Device::IsDebugBuild()) return;
    // Loading has to come first, or the stored environment would later replace the new choice.
    // Saving follows the change because it writes the manager's current environment.
    if (!s_is_enabled) initialize();
    NetworkEnvironmentManager::set_network_environment(environment);
    save_network_environment_settings();
    Engine::Application::quit();
}

}  // namespace Ostrik
