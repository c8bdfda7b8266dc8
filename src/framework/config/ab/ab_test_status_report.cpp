/*
 * Supplies status reports with a file of the current configuration values. A status request runs
 * through write_variable_state to get_variable_state_json, which takes the values from
 * ABTestManager and formats them; the written path is remembered in a static list and attached to
 * the answer. The report's clear event deletes the listed files and empties the list. initialize()
 * must run once to hook up both listeners.
 */
#include "framework/config/ab/ab_test_status_report.h"

#include "engine/core/files.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "framework/config/ab/ab_test_manager.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/text/json_formatter.h"
#include "framework/services/device/device_utilities.h"

namespace Ostrik {
namespace {

namespace fs = std::filesystem;
using Engine::Files;
using ValueType = ABVariableBase::VariableValueType;

void log_error(const std::string& message) {
    DebugManager::log_error(ABTestStatusReport::SYSTEM_LOG_ID, message);
}

std::string_view value_type_name(ValueType type) {
    switch (type) {
        case ValueType::Dashboard: return "Dashboard";
        case ValueType::Local: return "Local";
        case ValueType::CodeDefault: return "CodeDefault";
        case ValueType::OverridesOnly: return "OverridesOnly";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

}  // namespace

void ABTestStatusReport::initialize() {
    if (s_is_initialized) return log_error("initialize: System has already been initialized");

    StatusReport::on_clear_report_event.subscribe(&ABTestStatusReport::clear_directory);
    // Removing the listener first keeps it from being subscribed twice, which would write and
    // attach the file twice per report.
    StatusReport::unsubscribe(&ABTestStatusReport::on_request_status_listener);
    StatusReport::subscribe(&ABTestStatusReport::on_request_status_listener);
    s_is_initialized = true;
}

const fs::path& ABTestStatusReport::ABTestSaveDirectory() {
    // An empty path means not yet worked out. The folder is chosen on the first call and kept for
    // the rest of the run.
    if (s_save_directory.empty()) {
        // On a desktop the device's storage is the data folder, in the editor too: nothing is written beside it.
        const fs::path storage = DeviceUtilities::get_internal_storage_path();
        const bool use_data_folder = Engine::Device::IsIOS() || storage.empty();
        s_save_directory = (use_data_folder ? Engine::Folders::Data() : storage) / "ABTest";
    }
    return s_save_directory;
}

fs::path ABTestStatusReport::ReportFilePath() {
    // For Local the name becomes `ABVariablesLocal.txt`. It is the same on every request, so a new
    // report replaces the previous file.
    return ABTestSaveDirectory() /
           fmt::format(fmt::runtime(AB_VARIABLES_FILENAME_FORMAT), value_type_name(ValueType::Local));
}

StatusAnswer ABTestStatusReport::on_request_status_listener() {
    StatusAnswer answer{"Ostrik", std::string(SYSTEM_LOG_ID), "", {}};
    // A failed write does not stop the report: the answer still goes out, with whatever files were
    // listed before.
    if (const auto file = write_variable_state(ReportFilePath(), ValueType::Local, false)) {
        s_status_report_files.push_back(*file);
    }
    answer.additional_files = s_status_report_files;
    return answer;
}

std::optional<fs::path> ABTestStatusReport::write_variable_state(const fs::path& filepath, ValueType value_type,
                                                                 bool include_data_type) {
    if (filepath.empty()) {
        log_error("write_variable_state: Passed in path is empty.");
        return std::nullopt;
    }
    // The folder has to exist before the write, and on a first run it may not.
    if (const auto status = Files::create_folder(filepath.parent_path()); !status) {
        log_error("write_variable_state: failed to find/create directory at file path: " + filepath.string() +
                  " with error: " + status.error);
        return std::nullopt;
    }

    const std::string json = get_variable_state_json(value_type, include_data_type);
    if (!json.empty()) {
        // The atomic write keeps a reader from finding a half-written file at this path.
        if (const auto status = Files::write_atomic(filepath, json); !status) {
            log_error("export_file_simple: failed to write out current ABVariable state to filepath: " +
                      filepath.string() + " with error: " + status.error);
            return std::nullopt;
        }
        return filepath;
    }
    // No overrides is a valid state, and a file left from earlier would still show old ones, so it
    // is removed. For the other types an earlier file stays.
    if (value_type == ValueType::OverridesOnly && Files::exists(filepath)) {
        if (const auto status = Files::remove(filepath); !status) {
            log_error(
                "export_file_simple: failed to delete overrides file, when no overrides present with exception: " +
                status.error);
        }
    }
    return std::nullopt;
}

std::string ABTestStatusReport::get_variable_state_json(ValueType value_type, bool include_data_type) {
    // The manager escapes every text and masks every secret value.
    const auto chunks = ABTestManager::Instance().get_all_variables_as_json(INT_MAX, value_type, include_data_type);
    // With INT_MAX as the limit the pairs share one object in practice, so the first chunk holds
    // the whole listing.
    if (!chunks.empty()) return JSONFormatter::format(chunks.front(), "    ");

    // Having no overrides is normal and goes unreported, while an empty result for any other type
    // is logged.
    if (value_type != ValueType::OverridesOnly)
        log_error("get_variable_state_json: no variables found to export to file");
    return "";
}

void ABTestStatusReport::clear_directory() {
    const fs::path folder = ABTestSaveDirectory();
    // Tests the storage above the ABTest folder. If that is not there, the list is kept and a
    // later clear can try again.
    if (!Files::folder_exists(folder.parent_path())) return;

    for (const auto& file : s_status_report_files) {
        // Several requests before a clear list the same path more than once; after the first
        // removal the repeats are skipped here.
        if (file.empty() || !Files::exists(file)) continue;
        if (const auto status = Files::remove(file); !status) {
            log_error("clear_directory: Exception trying to delete files in directory: " + folder.string() + ". " +
                      status.error);
        }
    }
    // Also drops files whose removal failed, so they are not attached to the next report.
    s_status_report_files.clear();
}

}  // namespace Ostrik
