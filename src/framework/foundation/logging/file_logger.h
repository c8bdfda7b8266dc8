#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrik {

/// Text logs, one file for each type and one previous file. Nothing here throws; failures go to the native logger,
/// because the listeners of the levelled log write file logs themselves.
class FileLogger {
public:
    static constexpr std::int64_t SIZE_LIMIT = 2'500'000;

    static void log(std::string_view message, std::string_view file_type);

    /// Nothing when the file does not exist.
    static std::optional<std::filesystem::path> get_log(std::string_view file_type, bool previous_file = false);

    /// Makes the current file the previous one.
    static void rotate_log(std::string_view file_type);

    /// Each entry loses its last extension, so a dotted type needs its ".txt". With no entries, every present log
    /// that is not rotated by size.
    static void rotate_logs(const std::vector<std::string>& file_types = {});

    /// A type that is not `manual` grows across runs and is rotated at the size limit.
    static void set_log_rotation_type(std::string_view file_type, bool manual);
    static void unload_log_rotation_types(bool clear_pref);

    /// Ends with a slash.
    static std::string LogPath();
    static const std::vector<std::string>& AutoRotateLogTypes();
    static std::string_view AutoRotateTypesSaveKey();
};

}  // namespace Ostrik
