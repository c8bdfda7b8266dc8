#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/config/ab/ab_variable.h"
#include "framework/foundation/diagnostics/status_report.h"

namespace Ostrik {

/// Attaches the current A/B and configuration values to every status report, as a JSON file with secrets masked,
/// and deletes the files when the report is cleared.
class ABTestStatusReport {
public:
    static constexpr std::string_view SYSTEM_LOG_ID = "ABTestStatusReport";
    static constexpr std::string_view AB_VARIABLES_FILENAME_FORMAT = "ABVariables{0}.txt";

    static void initialize();
    static bool IsInitialized() { return s_is_initialized; }

    static StatusAnswer on_request_status_listener();
    /// Nothing when nothing was written.
    static std::optional<std::filesystem::path> write_variable_state(const std::filesystem::path& filepath,
                                                                     ABVariableBase::VariableValueType value_type,
                                                                     bool include_data_type);
    /// Pretty-printed, or empty when there are no values.
    static std::string get_variable_state_json(ABVariableBase::VariableValueType value_type, bool include_data_type);
    static void clear_directory();

    static const std::filesystem::path& ABTestSaveDirectory();
    static std::filesystem::path ReportFilePath();
    static const std::vector<std::filesystem::path>& StatusReportFiles() { return s_status_report_files; }

private:
    static inline std::filesystem::path s_save_directory;
    static inline std::vector<std::filesystem::path> s_status_report_files;
    static inline bool s_is_initialized = false;
};

}  // namespace Ostrik
