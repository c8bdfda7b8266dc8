#include "framework/diagnostics/debug_menu/pages/debug_menu_qa_toolkit.h"

#include <filesystem>

#include "engine/core/text/format.h"
#include "engine/device/device.h"
#include "framework/diagnostics/debug_menu/debug_menu_registry.h"
#include "framework/diagnostics/debug_menu/pages/debug_page.h"
#include "framework/diagnostics/qa/date_time_overrides.h"
#include "framework/diagnostics/qa/network_environment_settings.h"
#include "framework/diagnostics/qa/qa_toolkit.h"
#include "framework/diagnostics/qa/qa_toolkit_game_options.h"
#include "framework/services/server/network_environment_manager.h"

namespace Ostrik {
namespace {

using Engine::to_text;
using State = DebugMenuLineState;

constexpr float REFRESH_SECONDS = 1;
/// In ascending order of their values read as unsigned.
constexpr EnvironmentType ENVIRONMENTS[] = {EnvironmentType::Development, EnvironmentType::Unstable,
                                            EnvironmentType::Staging, EnvironmentType::Production,
                                            EnvironmentType::Invalid};

/// The companion app matters only outside the editor.
bool outside_editor() {
    return !Engine::Device::IsEditor();
}

bool version_too_old(float required) {
    return outside_editor() && QAToolkit::Instance().QAToolkitVersionNumber() < required;
}

}  // namespace

void DebugMenuQAToolkit::register_page() {
    DebugMenuReflectionHelper::register_class<DebugMenuQAToolkit>("framework", "DebugMenuQAToolkit")
        .tag<DebugMenuOstrikFunctionClass>()
        .tag<DebugOstrikSecondaryFunctionClass>()
        .method("debug_menu_items", {"QAToolkit", 100000}, &debug_menu_items)
        .secondary("network_environment_overrides_menu_items", {"Network", "Environment Settings", 0},
                   &network_environment_overrides_menu_items)
        .add_secondary_game_items(&add_secondary_game_items);
}

void DebugMenuQAToolkit::add_secondary_game_items(const std::string&,
                                                  const std::vector<MenuFunction>& secondary_menus) {
    // Kept, but not shown.
    DebugPage::keep_secondary_items(s_secondary_menu_functions, secondary_menus);
}

void DebugMenuQAToolkit::debug_menu_items() {
    const auto& toolkit = QAToolkit::Instance();
    DebugMenuFunction menu(&debug_menu_items, REFRESH_SECONDS);
    menu.insert_info("IsAvailable: " + to_text(toolkit.IsAvailable()));
    if (outside_editor() && !toolkit.IsAvailable()) {
        menu.insert_info("QAToolkit is not installed!");
        return DebugPage::open(std::move(menu));
    }
    menu.insert_info("IsReady: " + to_text(toolkit.IsReady()));
    if (outside_editor() && !toolkit.IsReady()) {
        menu.insert_info("QAToolkit needs device permissions.");
        return DebugPage::open(std::move(menu));
    }
    menu.insert_menu("DateTime Overrides", &datetime_overrides_menu_items);
    menu.insert_menu("NetworkEnvironment Overrides", &network_environment_overrides_menu_items);

    State version_state = State::Active;
    if (version_too_old(RequiredQAToolkitVersionNumber)) {
        menu.insert_info("To enable QAToolkit options, update to QAToolkit App version: " +
                         to_text(RequiredQAToolkitVersionNumber));
        version_state = State::Disabled;
    }
    const std::string system_path = QAToolkit::FileHandler().SystemPath();
    menu.insert_info("Version: " + to_text(toolkit.QAToolkitVersionNumber()), {}, -1, {}, version_state);
    menu.insert_info("Base File Path: " + system_path, {}, -1, {}, version_state);
    menu.insert_info(
        "Game Files Path: " + (std::filesystem::path(system_path) / toolkit.GameIdentifier()).string() + "/", {}, -1,
        {}, version_state);
    menu.insert_separator({}, "Settings: ");
    if (toolkit.SystemSettings().empty()) menu.insert_info("  No settings found.", {}, -1, {}, version_state);
    for (const auto& [name, value] : toolkit.SystemSettings()) {
        menu.insert_info("  " + name + ": " + to_text(value), {}, -1, {}, version_state);
    }
    menu.insert_info("-----");
    menu.insert_menu("GameOptions", &options_menu_items, -1, {}, version_state);
    DebugPage::open(std::move(menu));
}

void DebugMenuQAToolkit::datetime_overrides_menu_items() {
    DebugMenuFunction menu(&datetime_overrides_menu_items);
    if (version_too_old(DateTimeOverridesRequiredQAToolkitVersionNumber)) {
        menu.insert_info("DateTime Overrides disabled, update to QAToolkit version: " +
                         to_text(DateTimeOverridesRequiredQAToolkitVersionNumber));
    } else {
        menu.insert_info("DateTimeOverrides Enabled: " + to_text(DateTimeOverrides::IsEnabled()));
    }
    DebugPage::open(std::move(menu));
}

void DebugMenuQAToolkit::network_environment_overrides_menu_items() {
    const auto& toolkit = QAToolkit::Instance();
    DebugMenuFunction menu(&network_environment_overrides_menu_items);
    menu.insert_info("Environment Info");
    menu.insert_info(" Current: " + to_text(NetworkEnvironmentManager::CurrentEnvironment()));
    menu.insert_info("IsAvailable: " + to_text(toolkit.IsAvailable()));
    if (outside_editor() && !toolkit.IsAvailable()) {
        menu.insert_info("QAToolkit is not installed!");
        return DebugPage::open(std::move(menu));
    }
    State item_state = State::Active;
    if (outside_editor() && !toolkit.IsReady()) {
        menu.insert_info("To enable Network options, QAToolkit needs device permissions.");
        item_state = State::Disabled;
    }
    if (version_too_old(NetworkEnvironmentSettingsRequiredQAToolkitVersionNumber)) {
        menu.insert_info("To enable Network options, update to QAToolkit App version: " +
                         to_text(NetworkEnvironmentSettingsRequiredQAToolkitVersionNumber));
        item_state = State::Disabled;
    }
    menu.insert_info(" Change Environment And Quit: ");
    for (const auto environment : ENVIRONMENTS) {
        // Switching writes the companion's settings file and quits: a tool for debug builds alone.
        menu.insert_action(
            "    " + to_text(environment),
            [environment] {
                if (Engine::Device::IsDebugBuild()) NetworkEnvironmentSettings::set_new_server_environment(environment);
            },
            true, -1, {}, item_state);
    }
    DebugPage::open(std::move(menu));
}

void DebugMenuQAToolkit::options_menu_items() {
    const auto& options = QAToolkitGameOptions::Instance();
    DebugMenuFunction menu(&options_menu_items, REFRESH_SECONDS);
    menu.insert_info("IsEnabled: " + to_text(options.IsEnabled()));
    menu.insert_info("File: " + std::filesystem::path(options.OptionsFilePath()).filename().string());
    if (options.IsEnabled()) {
        menu.insert_separator({}, "Options: ");
        if (options.Options().empty()) menu.insert_info("  No options found.");
        for (const auto& [key, value] : options.Options()) {
            menu.insert_info("  " + key + ": " + (value.IsNull() ? std::string() : value.to_string()));
        }
    }
    DebugPage::open(std::move(menu));
}

}  // namespace Ostrik
