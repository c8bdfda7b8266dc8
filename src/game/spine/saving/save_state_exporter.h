#pragma once

#include <string_view>

#include "engine/core/files.h"
#include "engine/core/time/date_time.h"
#include "game/spine/saving/save_data.h"

namespace Trel {

/// Reads and writes save files: a header of three 32-bit numbers (its size, the version, whether the body is
/// enciphered), the body, and the check of both. The cipher only keeps honest people out. Every failure is logged.
class SaveStateExporter {
public:
    static constexpr std::uint32_t FILE_HEADER_SIZE = 12;
    static constexpr std::uint32_t SAVE_FILE_VERSION = 1;
    /// The file ends with its check: these four letters, the count of the bytes before it (32 bits, little-endian) and
    /// their SHA-256. Readers of the body ignore what follows its last map, so the check changes nothing for them, and
    /// the cloud and snapshots carry the body alone. A file without it, written before there was one, is read
    /// unchecked.
    static constexpr std::string_view FILE_CHECK_MARK = "VZck";
    static constexpr std::size_t FILE_CHECK_SIZE = 40;
    /// A save at rank five holds about 35 kB. A file nearly a thousand times larger is no save of ours, and reading it
    /// whole (a link to an endless device, a huge sparse file) could take all the memory before it failed.
    static constexpr std::int64_t FILE_SIZE_MAX = 32 << 20;
    static constexpr std::string_view EXTENSION = "sav";
    static constexpr std::string_view EXTENSION_PLAIN = "txt";
    static constexpr int DAMAGED_COPIES_MAX = 99;

    static const std::string& EncryptionKey() { return s_encryption_key; }
    static void set_encryption_key(std::string_view key);

    /// Cannot be switched on without a key.
    static bool IsEncryptionEnabled() { return s_is_encryption_enabled; }
    static void set_is_encryption_enabled(bool is_enabled);

    /// The body as written, which is also what the cloud stores. Nothing unless the whole file was replaced.
    static std::optional<Engine::Bytes> save_to_file(std::string_view save_filename, const SaveData& data,
                                                     bool encrypt_data);

    /// Why the last `save_to_file` could not write its file; empty when it could.
    static std::error_code LastWriteError() { return s_last_write_error; }
    static std::optional<SaveData> load_from_file(std::string_view save_filename);
    static std::optional<SaveData> load_from_path(const Engine::Path& save_file_path);

    /// From a body without its header, which is always taken to be enciphered, and is deciphered in place.
    static std::optional<SaveData> load_from_data(std::span<std::uint8_t> bytes);

    /// The four maps as one JSON object, for developers.
    static void save_to_file_plain(std::string_view save_file_name, const SaveData& data);
    static std::optional<SaveData> load_from_files_plain(std::string_view save_file_name);

    static bool is_file_on_disk(std::string_view save_filename, std::string_view extension = EXTENSION);
    static void delete_save_files(std::string_view save_filename);
    /// Moves a file that cannot be read out of the way, keeping it whole under a name that says so and when (UTC):
    /// "VorskZuvoSave.damaged-2027-01-05-120000.sav". Where it now lies, or nothing when it could not be moved.
    static std::optional<Engine::Path> set_aside_damaged_file(std::string_view save_filename, Engine::DateTime when);

    /// Empty for an empty name.
    static Engine::Path get_save_file_path(std::string_view save_filename, std::string_view extension = EXTENSION);
    static Engine::Path get_save_directory();

private:
    static inline std::string s_encryption_key;
    static inline bool s_is_encryption_enabled = false;
    static inline std::error_code s_last_write_error;
};

}  // namespace Trel
