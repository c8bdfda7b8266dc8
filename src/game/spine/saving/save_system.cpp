/*
 * Keeps the game's progress in one SaveData in memory and moves it to and from disk through
 * SaveStateExporter. `setup` installs the validator and the key before the first load, which
 * relies on them. Two flags steer saving: one blocks writing the store after a failed load, the
 * other lets an unforced save be skipped when nothing has changed. Each load raises an event
 * before and after its work.
 */
#include "game/spine/saving/save_system.h"

#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "engine/device/settings.h"
#include "framework/diagnostics/alerts/text_alert_display.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/spine/saving/save_state_exporter.h"

namespace Trel {
namespace {

using Ostrik::DebugManager;
using Ostrik::StatusReport;

void use_encryption_key() {
    SaveStateExporter::set_encryption_key(Engine::Settings::get(SaveSystem::ENCRYPTION_KEY));
}

// The game's save and the status report both go through this, so the ban after a failed load
// covers them alike.
std::optional<Engine::Bytes> write_file(std::string_view filename) {
    if (SaveSystem::IsLoadSuccessful()) {
        return SaveStateExporter::save_to_file(filename, SaveSystem::Contents(),
                                               SaveStateExporter::IsEncryptionEnabled());
    }
    DebugManager::log_error("SaveSystem: Could not save data, load was unsuccessful");
    return std::nullopt;
}

}  // namespace

// Built on first use. The header only declares SaveData, so the store cannot be an inline member
// there as the flags are.
SaveData& SaveSystem::contents() {
    static SaveData s_contents;
    return s_contents;
}

const SaveData& SaveSystem::Contents() {
    return contents();
}

void SaveSystem::setup(Engine::Delegate<bool()> save_validator) {
    s_save_validator = std::move(save_validator);
    // The order matters: encryption cannot be switched on without a key, and the load below needs
    // the key for an enciphered file.
    use_encryption_key();
    SaveStateExporter::set_is_encryption_enabled(true);

    StatusReport::subscribe(&on_request_status_listener);
    // Unsubscribing first keeps a second `setup` from adding the listener twice.
    StatusReport::on_clear_report_event.unsubscribe(&on_clear_status_report_listener);
    StatusReport::on_clear_report_event.subscribe(&on_clear_status_report_listener);

    if (Engine::Device::IsDebugBuild() && SaveStateExporter::is_file_on_disk(SAVE_FILE_NAME_SEED)) {
        load_seed(SaveStateExporter::get_save_file_path(SAVE_FILE_NAME_SEED));
        Ostrik::TextAlertDisplay::Instance().display_debug_alert("Save Seed Loaded!");
    } else {
        load_game_state(SAVE_FILE_NAME_DEFAULT);
    }
}

void SaveSystem::load_game_state(std::string_view filename, std::optional<Engine::Bytes> bytes) {
    on_save_system_load_started_event.raise();

    // Starts as empty contents, so a first run without a file counts as a successful load and may
    // be saved.
    std::optional<SaveData> loaded = SaveData();
    bool is_stored = true;
    if (bytes) {
        loaded = SaveStateExporter::load_from_data(*bytes);
    } else if (SaveStateExporter::is_file_on_disk(filename)) {
        loaded = SaveStateExporter::load_from_file(filename);
        if (!loaded) {
            loaded = set_aside_damaged_file(filename);
            is_stored = false;
        }
    } else {
        is_stored = false;
    }
    s_is_load_successful = loaded.has_value();

    if (loaded) {
        // The validator reads the store. A fresh start has nothing stored to judge, so it is not told it is invalid.
        SaveData before = std::exchange(contents(), std::move(*loaded));
        if (is_stored && s_save_validator && !s_save_validator()) {
            Ostrik::TextAlertDisplay::Instance().display_debug_alert("Save is invalid. Resetting!");
            // A rejected body is undone and saving is blocked. A rejected file is deleted and the
            // store emptied, but the load still counts as successful, so the new game can be
            // saved.
            if (bytes) {
                contents() = std::move(before);
                s_is_load_successful = false;
            } else {
                delete_all(filename);
            }
        }
    }
    on_save_system_load_finished_event.raise();
}

std::optional<SaveData> SaveSystem::set_aside_damaged_file(std::string_view filename) {
    s_damaged_save_file = SaveStateExporter::set_aside_damaged_file(filename, Engine::Clock::UtcNow());
    // Returning nothing makes the load count as failed, which blocks saving over the unreadable
    // file.
    if (!s_damaged_save_file) {
        DebugManager::log_error("SaveSystem: The save cannot be read or set aside, so nothing is saved in this run");
        return std::nullopt;
    }
    DebugManager::log_error(
        fmt::format("SaveSystem: The save cannot be read; it lies whole in {}, and a new game begins",
                    s_damaged_save_file->string()));
    return SaveData();
}

// Unlike `load_game_state`, this asks no validator and sets nothing aside. A seed that cannot be
// read leaves the contents alone and blocks saving.
void SaveSystem::load_seed(const std::filesystem::path& seed_file_path) {
    on_save_system_load_started_event.raise();
    auto loaded = SaveStateExporter::load_from_path(seed_file_path);
    s_is_load_successful = loaded.has_value();
    if (loaded) contents() = std::move(*loaded);
    on_save_system_load_finished_event.raise();
}

std::optional<Engine::Bytes> SaveSystem::save_game_state(std::string_view filename, bool force_save) {
    if (!is_valid(filename, "SaveSystem: Could not save data, filename is null or empty")) return std::nullopt;
    if (!s_is_data_modified && !force_save) return std::nullopt;

    auto body = write_file(filename);
    // Cleared only after a successful write, so that the next unforced save tries again after a
    // failure.
    if (body) s_is_data_modified = false;
    return body;
}

void SaveSystem::override_save(const SaveData& data) {
    // `data` may be the store's own contents.
    const SaveData entries = data;
    clear_all();
    for (const auto& [key, value] : entries.int_map) set_int(key, value);
    for (const auto& [key, value] : entries.float_map) set_float(key, value);
    for (const auto& [key, value] : entries.double_map) set_double(key, value);
    for (const auto& [key, value] : entries.string_map) set_string(key, value);
    // With four empty maps no setter runs, yet the emptied store must still reach the file.
    s_is_data_modified = true;
    s_is_load_successful = true;
}

// Keeps a copy of the contents and both flags, then writes the new data at once. `override_save`
// lifts the ban on saving, so this works after a failed load too; if the write fails, the ban
// returns with the rest.
bool SaveSystem::restore(const SaveData& data) {
    auto before = std::tuple(contents(), s_is_data_modified, s_is_load_successful);
    override_save(data);
    if (save_game_state(SAVE_FILE_NAME_DEFAULT, true)) return true;

    std::tie(contents(), s_is_data_modified, s_is_load_successful) = std::move(before);
    return false;
}

void SaveSystem::delete_all(std::string_view filename) {
    if (!is_valid(filename, "SaveSystem: Could not delete save files, filename is null or empty")) return;
    SaveStateExporter::delete_save_files(filename);
    clear_all();
}

void SaveSystem::clear_all() {
    contents() = {};
}

// Always enciphers, whatever the switch says. It calls the exporter directly, so a failed load of
// the game does not stop it.
void SaveSystem::encrypt_save_file(std::string_view source_file_name, std::string_view destination_file_name) {
    if (!SaveStateExporter::is_file_on_disk(source_file_name, SaveStateExporter::EXTENSION_PLAIN)) return;
    use_encryption_key();
    if (const auto data = SaveStateExporter::load_from_files_plain(source_file_name)) {
        SaveStateExporter::save_to_file(destination_file_name, *data, true);
    }
}

void SaveSystem::decrypt_save_file(std::string_view source_file_name, std::string_view target_file_name) {
    use_encryption_key();
    if (const auto data = SaveStateExporter::load_from_file(source_file_name)) {
        SaveStateExporter::save_to_file_plain(target_file_name, *data);
    }
}

// Writes the store as it is now, unsaved changes included, to a file of its own. Going through
// `write_file` leaves the modified flag alone, so the game's own save is still due. If the write
// fails, the answer carries no file.
Ostrik::StatusAnswer SaveSystem::on_request_status_listener() {
    Ostrik::StatusAnswer answer{"GameData", "Save System"};
    if (write_file(SAVE_FILE_NAME_STATUS_REPORT)) {
        answer.additional_files = {SaveStateExporter::get_save_file_path(SAVE_FILE_NAME_STATUS_REPORT)};
    }
    return answer;
}

void SaveSystem::on_clear_status_report_listener() {
    SaveStateExporter::delete_save_files(SAVE_FILE_NAME_STATUS_REPORT);
}

bool SaveSystem::is_valid(Key key, std::string_view complaint) {
    if (key.empty()) DebugManager::log_error(complaint);
    return !key.empty();
}

}  // namespace Trel
