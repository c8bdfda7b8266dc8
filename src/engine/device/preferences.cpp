/*
 * Holds the preferences in memory between a load and a flush. The first access loads the file;
 * setters change only the map and note that it differs from the disk, and `flush` writes it whole.
 * Once loaded, the map is not read again until `reload`, so open the data folder before the first
 * access.
 */
#include "engine/device/preferences.h"

#include <optional>

#include "engine/core/console.h"
#include "engine/core/files.h"
#include "engine/device/folders.h"
#include "engine/device/preference_file.h"

namespace Engine {
namespace {

std::optional<PreferenceFile> s_file;
bool s_is_modified = false;

Path file_path() {
    return Folders::Data() / "preferences.txt";
}

auto& entries() {
    if (!s_file) Preferences::reload();
    return s_file->entries;
}

// Moves the damaged file away, then writes the sound entries under the usual name. `s_file` must
// already hold them.
void keep_aside(std::string_view reason) {
    Path aside = file_path() += ".damaged";
    // Earlier damaged copies are never replaced: the names tried are ".damaged", ".damaged2",
    // ".damaged3" and so on.
    for (int copy = 2; Files::exists(aside); ++copy) aside = file_path() += fmt::format(".damaged{}", copy);
    Files::move(file_path(), aside).or_log();
    // `reload` has just cleared this, and `flush` would return without writing.
    s_is_modified = true;
    Preferences::flush();
    Console::error(fmt::format("Preferences: {}; it is kept as {}", reason, aside.string()));
}

template <class T>
T get(std::string_view key, T fallback) {
    const auto found = entries().find(key);
    // `get_if` gives null for an entry of another type, which leads to the fallback just as a
    // missing key does.
    const T* value = found == entries().end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

void set(std::string_view key, PreferenceFile::Entry value) {
    const auto [entry, is_new] = entries().try_emplace(std::string(key));
    // A new key starts as the int 0, so setting it to 0 would look like no change without
    // `is_new`.
    s_is_modified |= is_new || entry->second != value;
    entry->second = std::move(value);
}

}  // namespace

int Preferences::get_int(std::string_view key, int fallback) {
    return get(key, fallback);
}

float Preferences::get_float(std::string_view key, float fallback) {
    return get(key, fallback);
}

std::string Preferences::get_string(std::string_view key, std::string_view fallback) {
    return get(key, std::string(fallback));
}

void Preferences::set_int(std::string_view key, int value) {
    set(key, value);
}

void Preferences::set_float(std::string_view key, float value) {
    set(key, value);
}

void Preferences::set_string(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

bool Preferences::has_key(std::string_view key) {
    return entries().contains(key);
}

void Preferences::delete_key(std::string_view key) {
    if (entries().erase(std::string(key)) > 0) s_is_modified = true;
}

void Preferences::delete_all() {
    entries().clear();
    s_is_modified = true;
}

std::map<std::string, PreferenceType> Preferences::Keys() {
    std::map<std::string, PreferenceType> keys;
    for (const auto& [key, entry] : entries()) keys[key] = static_cast<PreferenceType>(entry.index());
    return keys;
}

bool Preferences::flush() {
    // Nothing to write counts as success, and so does having no folder open: the changes then stay
    // in memory.
    if (!s_file || !Folders::IsOpen() || !s_is_modified) return true;
    const FileStatus status = Files::write_atomic(file_path(), s_file->to_string(), Files::Access::OwnerOnly);
    // After a failed write the mark stays, so the next flush tries again.
    s_is_modified = !status;
    return status.or_log();
}

void Preferences::reload() {
    // An empty set is in place before the early return, so `entries` has something to hand out
    // even without a file.
    s_file.emplace();
    s_is_modified = false;
    if (!Folders::IsOpen() || !Files::exists(file_path())) return;

    const auto text = Files::read_text(file_path());
    s_file = PreferenceFile::parse(text.value);
    if (s_file->is_damaged) keep_aside(text ? "the file is damaged" : text.error);
}

}  // namespace Engine
