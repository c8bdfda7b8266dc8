/*
 * Turns a SaveData into the bytes of a save file and back. Saving builds the body, enciphers it if
 * asked, and wraps it in header and check before one atomic write; loading tests header and check
 * before it deciphers or parses the body. A second pair of methods does the same job with plain
 * JSON under another extension. The key and the encryption switch are static, and the key must be
 * set before anything can be enciphered or deciphered.
 */
#include "game/spine/saving/save_state_exporter.h"

#include <bit>
#include <cstring>

#include "engine/core/data/json.h"
#include "engine/core/numbers.h"
#include "engine/core/text/number_text.h"
#include "engine/crypto/arc4.h"
#include "engine/crypto/hash.h"
#include "engine/device/folders.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Trel {
namespace {

using Engine::Files;
using Engine::Value;

// The defaults are what a current file must hold, so `check` compares against a fresh FileHeader
// and saving sets only the flag. It is copied to and from the file as raw memory, so field order
// and widths are part of the format.
struct FileHeader {
    std::uint32_t size = SaveStateExporter::FILE_HEADER_SIZE;
    std::uint32_t version = SaveStateExporter::SAVE_FILE_VERSION;
    std::uint32_t is_enciphered = 0;
};
static_assert(sizeof(FileHeader) == SaveStateExporter::FILE_HEADER_SIZE);

// Returns nullopt so that a function with an optional result can log and leave in one statement.
std::nullopt_t fail(std::string_view why) {
    Ostrik::DebugManager::log_error("SaveStateExporter", why);
    return std::nullopt;
}

/// Any fault fails the load: a body read after a wrong header, or one written by a newer version of the game, could be
/// taken for a new player's empty save and overwritten.
bool check(const FileHeader& header) {
    const FileHeader expected;
    if (header.size != expected.size) {
        fail(fmt::format("Save file corruption, Inconsistent file header sizes! {} vs {}", header.size, expected.size));
    } else if (header.version != expected.version) {
        fail(fmt::format(
            "Read save file version as: {}, current save file version is: {} - file should already have been patched",
            header.version, expected.version));
    } else if (header.is_enciphered > 1) {
        fail(fmt::format("Save file corruption, unknown encryption flag {}", header.is_enciphered));
    } else {
        return true;
    }
    return false;
}

// Builds the 40 bytes that end a file: 4 of mark, 4 of count, 32 of digest. Saving and loading
// both call this, so the two sides cannot drift apart.
Engine::Bytes check_of(Engine::ByteView checked) {
    Engine::Bytes check(SaveStateExporter::FILE_CHECK_MARK.begin(), SaveStateExporter::FILE_CHECK_MARK.end());
    const auto count = std::bit_cast<std::array<std::uint8_t, 4>>(static_cast<std::uint32_t>(checked.size()));
    check.insert(check.end(), count.begin(), count.end());
    const Engine::Bytes digest = Engine::Crypto::sha256(checked);
    check.insert(check.end(), digest.begin(), digest.end());
    return check;
}

/// The part of a file that its check covers: all of it before the check, or the whole of a file from before there
/// were checks. Nothing, and a logged error, when a check is there and does not match.
std::optional<std::span<std::uint8_t>> checked_part(std::span<std::uint8_t> file) {
    constexpr std::size_t CHECK = SaveStateExporter::FILE_CHECK_SIZE;
    constexpr auto MARK = SaveStateExporter::FILE_CHECK_MARK;
    // Below 12 + 40 = 52 bytes there is no room for both header and check. This also keeps
    // `last(CHECK)` within the span.
    if (file.size() < SaveStateExporter::FILE_HEADER_SIZE + CHECK) return file;
    const auto check = file.last(CHECK);
    if (!std::equal(MARK.begin(), MARK.end(), check.begin())) return file;

    std::uint32_t count = 0;
    std::memcpy(&count, check.data() + MARK.size(), sizeof count);
    const auto checked = file.first(file.size() - CHECK);
    // A 100-byte file has 60 bytes before its check, so the count must be 60. The comparison below
    // would catch a wrong count too, but could not say which lengths disagree.
    if (count != checked.size()) {
        return fail(fmt::format("Save file corruption, its check counts {} bytes before it, but there are {}", count,
                                checked.size()));
    }
    if (check_of(checked) != Engine::Bytes(check.begin(), check.end())) {
        return fail("Save file corruption, the file does not match its check");
    }
    return checked;
}

template <class T>
Value to_json(const SaveMap<T>& map) {
    Engine::ValueMap members;
    for (const auto& [key, value] : map) members.try_emplace(key, value);
    return members;
}

// Numbers may come as JSON numbers or as text. Integers are rounded before the range test: for a
// 32-bit int 2147483647.4 is accepted as 2147483647, while 2147483647.6 becomes 2147483648 and is
// refused. A refused number leaves `value` unchanged. For strings nothing is refused; what is not
// text becomes an empty string.
template <class T>
bool convert(const Value& json, T& value) {
    if constexpr (std::same_as<T, std::string>) {
        value = json.IsText() ? *json.as_text() : "";
        return true;
    } else {
        auto number = json.IsText() ? Engine::parse_double(*json.as_text()) : json.as_number();
        if (number && std::integral<T>) number = Engine::round_half_even(*number);
        // Must come before the cast, which is undefined for a double outside an integer type's
        // range. NaN and infinity fail the comparisons.
        const bool fits =
            number && *number >= std::numeric_limits<T>::lowest() && *number <= std::numeric_limits<T>::max();
        if (fits) value = static_cast<T>(*number);
        return fits;
    }
}

template <class T>
bool from_json(const Value& json, std::string_view section, SaveMap<T>& map) {
    // The entry is added before its conversion is known to work, so after a failure the map may be
    // partly filled and must be thrown away.
    const auto read = [&](const auto& member) { return convert(member.second, map[member.first]); };
    if (json[section].IsMap() && std::ranges::all_of(json[section].Members(), read)) return true;
    fail(fmt::format("Failed to load game data, the section \"{}\" is missing or holds a value of another type",
                     section));
    return false;
}

}  // namespace

// A refused empty key leaves the former one in place, so encryption cannot end up switched on
// without a key.
void SaveStateExporter::set_encryption_key(std::string_view key) {
    if (key.empty()) {
        fail("EncryptionKey is invalid");
    } else {
        s_encryption_key = key;
    }
}

// The switch only informs callers: `save_to_file` goes by its argument, and loading by the flag in
// the file.
void SaveStateExporter::set_is_encryption_enabled(bool is_enabled) {
    if (is_enabled && s_encryption_key.empty()) {
        fail("EncryptionEnabled could not be set, EncryptionKey is invalid");
    } else {
        s_is_encryption_enabled = is_enabled;
    }
}

std::optional<Engine::Bytes> SaveStateExporter::save_to_file(std::string_view save_filename, const SaveData& data,
                                                             bool encrypt_data) {
    if (save_filename.empty()) return fail("Failed to save game data, Save file name was null or empty");
    if (encrypt_data && s_encryption_key.empty()) return fail("EncryptionKey is invalid");

    auto body = data.to_body();
    // ARC4 keeps the length, and the same call enciphers and deciphers. The body returned below is
    // this enciphered one, as `load_from_data` expects.
    if (encrypt_data) Engine::Crypto::arc4(s_encryption_key, body);

    const auto header =
        std::bit_cast<std::array<std::uint8_t, FILE_HEADER_SIZE>>(FileHeader{.is_enciphered = encrypt_data});
    Engine::Bytes file(header.begin(), header.end());
    file.insert(file.end(), body.begin(), body.end());
    // Covers the body as stored, so damage is found on loading without the key and before
    // deciphering.
    const Engine::Bytes check = check_of(file);
    file.insert(file.end(), check.begin(), check.end());

    const auto written = Files::write_atomic(get_save_file_path(save_filename), file);
    // A write may fail without a system error code; io_error is recorded then, so that the failure
    // does not look like success.
    s_last_write_error = written        ? std::error_code()
                         : written.code ? written.code
                                        : std::make_error_code(std::errc::io_error);
    if (!written) return fail("Failed to save game data, " + written.error);
    return body;
}

std::optional<SaveData> SaveStateExporter::load_from_file(std::string_view save_filename) {
    return is_file_on_disk(save_filename) ? load_from_path(get_save_file_path(save_filename)) : std::nullopt;
}

std::optional<SaveData> SaveStateExporter::load_from_path(const Engine::Path& save_file_path) {
    auto file = Files::read_bytes(save_file_path, FILE_SIZE_MAX);
    if (!file) return fail("Failed to read game save data from file: " + file.error);
    // Without this the memcpy below could read past the end of a short file.
    if (file->size() < FILE_HEADER_SIZE) return fail("Failed to read file header from save data");

    FileHeader header;
    std::memcpy(&header, file->data(), sizeof header);
    if (!check(header)) return std::nullopt;
    const auto checked = checked_part(*file);
    if (!checked) return std::nullopt;

    // At least 12 bytes remain here: either the whole file, whose size was tested above, or one of
    // 52 bytes or more without its 40-byte check. The body may be empty.
    const auto body = checked->subspan(FILE_HEADER_SIZE);
    // The file's own flag decides, so plain and enciphered saves can both be read whatever the
    // switch says now.
    return header.is_enciphered ? load_from_data(body) : SaveData::from_body(body);
}

// Passing the same buffer twice would encipher it again. ARC4 cannot notice a wrong key; it only
// yields other bytes, which `from_body` has to judge.
std::optional<SaveData> SaveStateExporter::load_from_data(std::span<std::uint8_t> bytes) {
    if (s_encryption_key.empty()) {
        return fail("Failed to load game save file. File is encrypted, but the encryption key is not set yet");
    }
    Engine::Crypto::arc4(s_encryption_key, bytes);
    return SaveData::from_body(bytes);
}

void SaveStateExporter::save_to_file_plain(std::string_view save_file_name, const SaveData& data) {
    if (save_file_name.empty()) {
        fail("Failed to save game data, Save file name was null or empty!");
        return;
    }
    const Engine::ValueMap json = {{"int", to_json(data.int_map)},
                                   {"float", to_json(data.float_map)},
                                   {"double", to_json(data.double_map)},
                                   {"string", to_json(data.string_map)}};
    const auto written =
        Files::write_atomic(get_save_file_path(save_file_name, EXTENSION_PLAIN), Engine::Json::write(json));
    if (!written) fail(written.error);
}

std::optional<SaveData> SaveStateExporter::load_from_files_plain(std::string_view save_file_name) {
    const auto text = Files::read_text(get_save_file_path(save_file_name, EXTENSION_PLAIN));
    if (!text) return fail(text.error);
    const auto json = Engine::Json::parse(*text);
    if (!json) return fail("Failed to load game data, " + json.error);

    SaveData data;
    // The first bad section stops the rest, and `data` is handed out only when all four have been
    // read.
    const bool is_whole =
        from_json(json.value, "int", data.int_map) && from_json(json.value, "float", data.float_map) &&
        from_json(json.value, "double", data.double_map) && from_json(json.value, "string", data.string_map);
    return is_whole ? std::optional(std::move(data)) : std::nullopt;
}

bool SaveStateExporter::is_file_on_disk(std::string_view save_filename, std::string_view extension) {
    if (save_filename.empty()) return false;
    // What cannot even be looked at counts as there: it must fail to load, not be taken for a first run.
    std::error_code ignored;
    // Links are not followed, so a link whose target is gone still counts as there.
    const auto status = std::filesystem::symlink_status(get_save_file_path(save_filename, extension), ignored);
    return status.type() != std::filesystem::file_type::not_found;
}

void SaveStateExporter::delete_save_files(std::string_view save_filename) {
    if (save_filename.empty()) {
        fail("Failed to delete game data, Save file name was null or empty");
    } else if (const auto removed = Files::remove(get_save_file_path(save_filename)); !removed) {
        fail(removed.error);
    }
}

// Finds a free name, then tries one move; if that fails, no further number is tried. With the bare
// stamp and the name ending in -2 both taken, the file gets -3.
std::optional<Engine::Path> SaveStateExporter::set_aside_damaged_file(std::string_view save_filename,
                                                                      Engine::DateTime when) {
    if (!is_file_on_disk(save_filename)) return std::nullopt;
    const Engine::DateTime utc = when.to_utc();
    const std::string stamp = fmt::format("{}.damaged-{:04}-{:02}-{:02}-{:02}{:02}{:02}", save_filename, utc.Year(),
                                          utc.Month(), utc.Day(), utc.Hour(), utc.Minute(), utc.Second());
    // Two damaged files within a second are told apart by a number; none replaces another.
    for (int copy = 1; copy <= DAMAGED_COPIES_MAX; ++copy) {
        const std::string name = copy == 1 ? stamp : fmt::format("{}-{}", stamp, copy);
        if (is_file_on_disk(name)) continue;
        const Engine::Path aside = get_save_file_path(name);
        if (const auto moved = Files::move(get_save_file_path(save_filename), aside); !moved) {
            return fail("Failed to set the damaged save aside: " + moved.error);
        }
        return aside;
    }
    return fail(fmt::format("Failed to set the damaged save aside: {} damaged copies already lie beside it",
                            DAMAGED_COPIES_MAX));
}

// The extension is appended as text, because replacing it through the path type would cut a name
// with a dot in it, such as that of a damaged copy.
Engine::Path SaveStateExporter::get_save_file_path(std::string_view save_filename, std::string_view extension) {
    if (!save_filename.empty()) return get_save_directory() / fmt::format("{}.{}", save_filename, extension);
    fail("Failed to load game data, Save file name was null or empty");
    return {};
}

Engine::Path SaveStateExporter::get_save_directory() {
    return Engine::Folders::Data();
}

}  // namespace Trel
