/*
 * Starts the QA systems in two stages. initialize() decides whether the toolkit can be used and
 * sets the file handler going; when the handler reports its files, the listener reads the settings
 * and starts the systems that depend on them. Available, initialized and started are separate
 * states, and the toolkit can still become unavailable at the second stage.
 */
#include "framework/diagnostics/qa/qa_toolkit.h"

#include "engine/core/text/number_text.h"
#include "engine/device/device.h"
#include "framework/diagnostics/qa/date_time_overrides.h"
#include "framework/diagnostics/qa/network_environment_settings.h"
#include "framework/diagnostics/qa/qa_companion_plugin.h"
#include "framework/diagnostics/qa/qa_toolkit_file_handler_android.h"
#include "framework/diagnostics/qa/qa_toolkit_game_options.h"
#include "framework/foundation/data/object_parser.h"
#include "framework/foundation/logging/logger_utilities.h"

namespace Ostrik {

using Engine::Device;

IFileHandler& QAToolkit::FileHandler() {
    static QAToolkitFileHandlerAndroid s_file_handler;
    return s_file_handler;
}

void QAToolkit::log(std::string_view message) {
    if (Instance().IsAvailable()) return LoggerUtilities::log_raw(message, SYSTEM_IDENTIFIER, LogLevel::LogVerbose);
    LoggerUtilities::log_msg(LogLevel::LogDebug, SYSTEM_IDENTIFIER, message);
}

void QAToolkit::initialize(std::string game_identifier) {
    m_game_identifier = std::move(game_identifier);
    m_is_available =
        Device::IsEditor() || (Device::IsAndroid() && QACompanionPlugin::instance().is_qatoolkit_available());
    if (m_is_available) {
        // Subscribed first, so that a handler which reports ready from within initialize() is
        // still heard.
        FileHandler().OnSystemReady.subscribe(this, &QAToolkit::on_file_system_ready_listener);
        FileHandler().initialize();
        read_version();
    } else {
        log("QAToolkit: QA Toolkit is not available");
    }
    m_is_initialized = true;
}

void QAToolkit::read_version() {
    const auto version =
        Engine::parse_float(Device::IsEditor() ? "0.0" : QACompanionPlugin::instance().get_qatoolkit_version_name());
    m_version_number = version.value_or(0);
    if (!version) log("QAToolkit: initialize: Unable to determine QAToolkit native application version number.");
}

void QAToolkit::on_file_system_ready_listener(const std::vector<std::string>& available_files) {
    Engine::ValueMap settings;
    if (!available_files.empty()) settings = FileHandler().read_file_as_json_dict(QATOOLKIT_SETTINGS_FILE_NAME);
    if (settings.empty()) {
        // Without settings the start counts as finished but the toolkit as unavailable, and the
        // start event is not raised.
        m_has_started = true;
        m_is_available = false;
        return;
    }

    for (const auto& [key, value] : settings) {
        // Indexing creates the entry before the conversion is tried, so a key with an unusable
        // value is still in the map. A null value goes unlogged.
        if (!ObjectParser::try_convert_to_bool(value, m_system_settings[key]) && !value.IsNull())
            log(fmt::format("QAToolkit: The setting '{}' is no boolean and counts as false.", key));
    }
    QAToolkitGameOptions::Instance().initialize();
    // This system and the next look up their switches in the map filled above.
    DateTimeOverrides::initialize();
    NetworkEnvironmentSettings::initialize();
    // Set before the event, so its listeners already find the toolkit started.
    m_has_started = true;
    on_system_started_event.raise();
}

bool QAToolkit::is_qatoolkit_system_enabled(std::string_view key) const {
    // An unknown key counts as switched off, and find() does not add it to the map.
    const auto setting = m_system_settings.find(key);
    return setting != m_system_settings.end() && setting->second;
}

}  // namespace Ostrik
