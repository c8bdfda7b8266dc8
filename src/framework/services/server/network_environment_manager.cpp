/*
 * Loads text assets that give, per system, a URL for each environment, and serves the URL that
 * fits the current one. The data passes through two tables: the raw URLs as read, then one
 * expanded URL per system for the chosen environment. A later change of environment rebuilds only
 * the second table and does not read the assets again.
 */
#include "framework/services/server/network_environment_manager.h"

#include "engine/assets/asset.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/core/text/strings.h"
#include "engine/device/device.h"
#include "engine/device/settings.h"
#include "framework/diagnostics/alerts/text_alert_display.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {
namespace {

using namespace Engine;

constexpr std::string_view EXAMPLE_TEXT_FILE_NAME = "Example";
constexpr std::string_view SYSTEM_IDENTIFIER_LINE_PREFIX = "SystemIdentifier";
// The blanks are part of the separator, so "Staging={http}" is not split and counts as an invalid
// line.
constexpr std::string_view LINE_FORMAT_SPLIT = " = ";

void report(std::string_view problem) {
    DebugManager::log_error("Network", problem);
}

EnvironmentType default_environment() {
    return Device::IsDebugBuild() ? EnvironmentType::Development : EnvironmentType::Production;
}

}  // namespace

void NetworkEnvironmentManager::initialize() {
    if (s_has_initialized) return;
    load_urls();
    // Keeps an environment preset through set_network_environment; the build's default applies
    // only when none was chosen.
    if (s_current_environment_type == EnvironmentType::Invalid) s_current_environment_type = default_environment();
    update_current_urls();
    // Set last, so nothing called above may use a getter that starts with initialize: it would
    // load again without end. Set even when no files were found, so loading is not retried.
    s_has_initialized = true;
}

void NetworkEnvironmentManager::load_urls() {
    const auto files = Resources::load_all<TextAsset>(CONFIGURATIONS_FILE_DIRECTORY);
    if (files.empty()) {
        report(fmt::format(
            "NetworkEnvironmentManager: load_urls: Could not find any environment configuration files in {}!",
            CONFIGURATIONS_FILE_DIRECTORY));
    }
    for (const auto& file : files) {
        const std::string name = Path(file->Name()).filename();
        if (name != EXAMPLE_TEXT_FILE_NAME) load_configuration(name, file->Text());
    }
}

void NetworkEnvironmentManager::load_configuration(const std::string& file_name, std::string_view text) {
    // Cutting at either character and dropping empty pieces handles both kinds of line ending and
    // blank lines.
    const auto lines = split_any(text, "\r\n", EmptyPieces::Drop);
    // "SystemIdentifier = Login" gives two pieces, and the second becomes the table key. Empty
    // text fails the check below, and the whole file is then left out.
    const auto heading = split(lines.empty() ? "" : lines.front(), LINE_FORMAT_SPLIT);
    if (heading.size() != 2 || heading[0] != SYSTEM_IDENTIFIER_LINE_PREFIX)
        return report("NetworkEnvironmentManager: load_urls: Invalid configuration found: " + file_name);

    URLsByEnvironment urls;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        // The first piece is read before the count is checked, which relies on no line here being
        // empty. "Staging = {http}/api" stores "{http}/api" under Staging.
        const auto parts = split(lines[index], LINE_FORMAT_SPLIT);
        // Only the four names, spelt exactly: no digits, no blanks.
        const auto environment = enum_from_name<EnvironmentType>(parts[0]).value_or(EnvironmentType::Invalid);
        if (parts.size() != 2) {
            report("NetworkEnvironmentManager: load_urls: Invalid line found in configuration: " + file_name);
        } else if (environment == EnvironmentType::Invalid) {
            report("NetworkEnvironmentManager: load_urls: Invalid line environment found in configuration: " +
                   file_name + ": " + parts[0]);
        } else {
            urls[environment] = parts[1];
        }
    }
    // A second file with the same identifier replaces the first one's table; the two are not
    // merged.
    s_available_urls[heading[1]] = std::move(urls);
}

void NetworkEnvironmentManager::update_current_urls() {
    const std::string environment = enum_name(s_current_environment_type);
    if (s_current_environment_type != default_environment())
        TextAlertDisplay::Instance().display_debug_alert("Network Environment set to: " + environment);
    if (s_available_urls.empty())
        return report("NetworkEnvironmentManager: update_current_urls: No available system urls were found.");

    s_current_urls.clear();
    for (const auto& [system, urls] : s_available_urls) {
        // Creates the entry before a URL is known, so a system without one is still found later
        // and answers with an empty URL, logged here and not at each lookup.
        std::string& url = s_current_urls[system];
        if (urls.contains(s_current_environment_type)) {
            url = expand(urls.at(s_current_environment_type));
            continue;
        }
        if (urls.contains(EnvironmentType::Production)) url = expand(urls.at(EnvironmentType::Production));
        report("NetworkEnvironmentManager: update_current_urls: No available system url found for environment: " +
               environment + ". Defaulting to Production Value: " + url);
    }
}

std::string NetworkEnvironmentManager::expand(std::string_view url) {
    const std::string setting = Settings::get("server.url");
    const std::string server(trim_end(setting, "/"));
    std::string studio = server;
    if (studio.starts_with("https://")) {
        studio.replace(0, 5, "qvs");
    } else if (studio.starts_with("http://")) {
        studio.replace(0, 4, "qv");
    }
    return replace_all(replace_all(url, "{http}", server), "{qv}", studio);
}

EnvironmentType NetworkEnvironmentManager::CurrentEnvironment() {
    initialize();
    return s_current_environment_type;
}

void NetworkEnvironmentManager::set_network_environment(EnvironmentType desired_network_environment) {
    if (desired_network_environment == EnvironmentType::Invalid) return;
    s_current_environment_type = desired_network_environment;
    if (!s_has_initialized) return;
    // Handlers still get the old URLs, but CurrentEnvironment already gives the new value.
    on_network_environment_change_pending_event.raise(desired_network_environment);
    update_current_urls();
}

std::string NetworkEnvironmentManager::get_current_url(std::string_view system_identifier) {
    // Tested first, so in this mode the tables are not loaded and the system name is not checked.
    if (UnitTestURLActive) return Settings::get("server.unit_test_url", "qvs://server.example");
    const URLsBySystem& urls = get_current_urls();
    if (const auto found = urls.find(system_identifier); found != urls.end()) return found->second;
    report(urls.empty()
               ? "NetworkEnvironmentManager: get_current_url: No current urls set!"
               : fmt::format("NetworkEnvironmentManager: get_current_url: Could not find a current url for system: {}",
                             system_identifier));
    return {};
}

// Gives a reference to the live table, which the next change of environment clears and refills;
// copy what must last.
const NetworkEnvironmentManager::URLsBySystem& NetworkEnvironmentManager::get_current_urls() {
    initialize();
    return s_current_urls;
}

// Gives a copy of the table as read, with "{http}" and "{qv}" still in place.
NetworkEnvironmentManager::URLsByEnvironment NetworkEnvironmentManager::get_available_system_urls(
    std::string_view system_identifier) {
    initialize();
    if (const auto found = s_available_urls.find(system_identifier); found != s_available_urls.end())
        return found->second;
    report(
        s_available_urls.empty()
            ? "NetworkEnvironmentManager: get_available_system_urls: No available urls set!"
            : fmt::format(
                  "NetworkEnvironmentManager: get_available_system_urls: Could not find available urls for system: {}",
                  system_identifier));
    return {};
}

}  // namespace Ostrik
