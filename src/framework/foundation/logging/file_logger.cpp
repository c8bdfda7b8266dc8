/*
 * Appends time-stamped entries to one text file per log type and keeps one earlier file beside it.
 * Each write first checks the file's size, which rotates a type marked as automatic and only warns
 * about a manual one. The list of automatic types is read from the preferences on first use,
 * cached, and saved again when it changes. Folder, list and preference key look up the unit test
 * mode on each call, so they switch together. While the engine's folders are closed, no log is
 * written or moved.
 */
#include "framework/foundation/logging/file_logger.h"

#include <algorithm>

#include "engine/core/files.h"
#include "engine/core/text/strings.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/logging/logger_utilities.h"
#include "framework/foundation/runtime/unit_test_mode.h"
#include "framework/services/device/qv_date_time.h"

namespace Ostrik {
namespace {

using Engine::Files;

constexpr std::string_view PREVIOUS_SUFFIX = "Prev";

/// A test run has a list of its own, as it has a key of its own.
std::optional<std::vector<std::string>>& cached_auto_rotate_types() {
    static std::optional<std::vector<std::string>> s_auto_rotate_log_types, s_unit_test_auto_rotate_log_types;
    return UnitTestMode::IsUnitTestingActive() ? s_unit_test_auto_rotate_log_types : s_auto_rotate_log_types;
}

void report(LogLevel level, std::string_view message) {
    LoggerUtilities::log_msg(level, DebugManager::DEFAULT_SYSTEM_IDENTIFIER, message);
}

// Type "Net" gives "Net.txt" and "NetPrev.txt". A type that itself ended in "Prev" would share a
// path with another type's previous file, which is why log and rotate_log turn it away.
std::string path_of(std::string_view file_type, bool previous_file = false) {
    return fmt::format("{}{}{}.txt", FileLogger::LogPath(), file_type, previous_file ? PREVIOUS_SUFFIX : "");
}

bool is_auto_rotated(std::string_view file_type) {
    return std::ranges::count(FileLogger::AutoRotateLogTypes(), file_type) > 0;
}

void check_size(std::string_view file_type) {
    // The size is taken before the new entry is added, so a file of 2,499,999 bytes grows past the
    // limit once and is dealt with on the next call.
    if (Files::size(path_of(file_type)).value < FileLogger::SIZE_LIMIT) return;
    if (is_auto_rotated(file_type)) return FileLogger::rotate_log(file_type);
    report(LogLevel::LogWarning,
           fmt::format("FileLogger: log: {} file is larger than the normal 2.5mb limit. May want to rotate logs more "
                       "often or change rotation type to size based automatic.",
                       file_type));
}

}  // namespace

void FileLogger::log(std::string_view message, std::string_view file_type) {
    if (file_type.ends_with(PREVIOUS_SUFFIX)) {
        return report(
            LogLevel::LogError,
            fmt::format("FileLogger: log: cannot log file: {}.  File types cannot end with \"Prev\"", file_type));
    }
    if (!Engine::Folders::IsOpen()) return;
    // Rotation has to come before the append, or the new entry would leave with the old file.
    check_size(file_type);

    const auto entry =
        fmt::format("[{}]\n{}\n\n", QVDateTime::Now().to_string("G", Engine::Culture::Current()), message);
    if (const auto written = Files::append(path_of(file_type), entry); !written) {
        report(LogLevel::LogError,
               fmt::format("FileLogger: log: Failed to write log: {} for file: {}", written.error, path_of(file_type)));
    }
}

std::optional<std::filesystem::path> FileLogger::get_log(std::string_view file_type, bool previous_file) {
    if (!Engine::Folders::IsOpen()) return std::nullopt;
    const auto path = path_of(file_type, previous_file);
    // A missing file is a normal answer and is not reported; a failed size query on an existing
    // file is.
    if (!Files::exists(path)) return std::nullopt;

    const auto size = Files::size(path);
    if (size) return path;
    report(LogLevel::LogError,
           fmt::format("FileLogger: get_log: Exception trying to get FileInfo for: {}. {}", path, size.error));
    return std::nullopt;
}

void FileLogger::rotate_log(std::string_view file_type) {
    if (file_type.ends_with(PREVIOUS_SUFFIX) || !Engine::Folders::IsOpen()) return;
    const auto current = path_of(file_type);
    const auto previous = path_of(file_type, true);
    // With no current file the previous one is removed, so the previous file stands for the last
    // period even if nothing was logged in it. Two rotations with no entry between them leave
    // neither file.
    if (const auto moved = Files::exists(current) ? Files::move(current, previous) : Files::remove(previous); !moved) {
        report(LogLevel::LogError, "FileLogger: rotate_log: Failed to cache previous log: " + moved.error);
    }
}

void FileLogger::rotate_logs(const std::vector<std::string>& file_types) {
    for (const auto& file_type : file_types) rotate_log(Engine::Path(file_type).stem().string());
    if (!file_types.empty() || !Engine::Folders::IsOpen()) return;

    report(LogLevel::LogDebug, "FileLogger: rotate_logs: no files specified, rotating all present logs.");
    for (const auto& file : Files::list(LogPath()).value) {
        const std::string file_type = file.stem();
        // The folder also holds previous files: "NetPrev.txt" gives "NetPrev", which rotate_log
        // skips because of its suffix.
        if (!is_auto_rotated(file_type)) rotate_log(file_type);
    }
}

void FileLogger::set_log_rotation_type(std::string_view file_type, bool manual) {
    // Leaves when the type already has the wanted mode. This call also fills the cache, which the
    // dereference below relies on.
    if (is_auto_rotated(file_type) != manual) return;
    auto& types = *cached_auto_rotate_types();
    if (manual) {
        std::erase(types, file_type);
    } else {
        types.emplace_back(file_type);
    }
    // The list is saved as one comma-separated string, so a type name must not contain a comma or
    // it would come back as two types.
    Engine::Preferences::set_string(AutoRotateTypesSaveKey(), Engine::join(types, ","));
    Engine::Preferences::flush();
}

void FileLogger::unload_log_rotation_types(bool clear_pref) {
    // The next AutoRotateLogTypes call reads the preferences again; references it returned earlier
    // must no longer be used.
    cached_auto_rotate_types().reset();
    if (clear_pref) Engine::Preferences::delete_key(AutoRotateTypesSaveKey());
}

std::string FileLogger::LogPath() {
    return Engine::Folders::Data().string() +
           (UnitTestMode::IsUnitTestingActive() ? "/FileLogs/UnitTests/" : "/FileLogs/");
}

const std::vector<std::string>& FileLogger::AutoRotateLogTypes() {
    auto& types = cached_auto_rotate_types();
    if (!types) {
        types =
            Engine::split(Engine::Preferences::get_string(AutoRotateTypesSaveKey()), ',', Engine::EmptyPieces::Drop);
    }
    return *types;
}

std::string_view FileLogger::AutoRotateTypesSaveKey() {
    return UnitTestMode::IsUnitTestingActive() ? "Ostrik::FileLoggerUnitTest::RotatingFileTypes"
                                               : "Ostrik::FileLogger::RotatingFileTypes";
}

}  // namespace Ostrik
