/*
 * Answers the game's questions about storage, network and dialogs from the desktop's file system,
 * engine settings and input queue. Both storage paths come from the engine's data folder and are
 * empty while it is not open, which the copy method uses as its signal to stop. Dialogs go out as
 * a phone prompt, and the answer comes back later as a message to the callback manager's owner.
 */
#include "standins/phone/desktop_device_utilities.h"

#include "engine/core/data/json.h"
#include "engine/core/files.h"
#include "engine/core/text/strings.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/input/input.h"
#include "engine/net/network.h"
#include "engine/scene/scene_object.h"
#include "framework/services/device/native_utilities_callback_manager.h"
#include "standins/phone/phone_prompt.h"

namespace Standins {
namespace {

using Engine::Files;
using Engine::Folders;

std::filesystem::space_info space_at(const std::string& path) {
    // The error-code overload does not throw, but on failure it fills the fields with the largest
    // unsigned value, which would turn into -1 as a signed number. A path that cannot be examined
    // therefore gives zeros instead.
    std::error_code error;
    const auto space = std::filesystem::space(path, error);
    return error ? std::filesystem::space_info{} : space;
}

}  // namespace

std::string DesktopDeviceUtilities::get_external_storage_path() {
    if (!Folders::IsOpen()) return {};
    const auto folder = Folders::Data() / "external";
    // The folder is made on first use; an empty string tells the caller that it could not be made.
    return Files::create_folder(folder).or_log() ? folder.string() : std::string();
}

std::string DesktopDeviceUtilities::get_internal_storage_path() {
    return Folders::IsOpen() ? Folders::Data().string() : std::string();
}

void DesktopDeviceUtilities::copy_internal_files_to_external_storage(Path src_dir_name, Path dest_dir_name) {
    const Engine::Path external = get_external_storage_path();
    if (external.empty()) return;

    const auto source = Folders::Data() / src_dir_name;
    const auto files = Files::list(source, "*", Files::Depth::Recursive);
    if (!files.or_log()) return;
    for (const auto& file : *files) {
        // The external folder lies inside the data folder, so a recursive listing can include
        // earlier copies, which must not be copied into themselves. The added "" ends the prefix
        // with a separator: "external/a" is skipped, but "external_notes/a" is not.
        if (file.string().starts_with((external / "").string())) continue;
        // The path below the source is kept: with source "saves" and destination "backup",
        // "saves/a/b.txt" goes to "external/backup/a/b.txt". One failed copy does not stop the
        // rest.
        Files::copy(file, external / dest_dir_name / file.lexically_relative(source)).or_log();
    }
}

std::int64_t DesktopDeviceUtilities::get_available_space_in_bytes(Path path) {
    return static_cast<std::int64_t>(space_at(path).available);
}

std::int64_t DesktopDeviceUtilities::get_total_space_in_bytes(Path path) {
    return static_cast<std::int64_t>(space_at(path).capacity);
}

std::string DesktopDeviceUtilities::get_current_network_type() {
    return Engine::Network::IsOn() ? "NonMobile" : "Invalid";
}

void DesktopDeviceUtilities::show_generic_dialog_activity(const Ostrik::GenericDialog& dialog) {
    // The id is copied into the callback as text, because the dialog is only a reference and may
    // be gone when the player answers.
    const auto on_answer = [id = std::to_string(dialog.request_id)](bool is_positive) {
        Ostrik::NativeUtilitiesCallbackManager::Instance().Owner().send_message(
            is_positive ? "onGenericDialogButtonClickedPositive" : "onGenericDialogButtonClickedNegative", id);
    };
    const PhonePrompt prompt{
        dialog.title, dialog.message, dialog.button_positive, dialog.button_negative, dialog.should_negative_be_bold,
        on_answer};
    prompt.show();
}

void DesktopDeviceUtilities::simulate_back_button() {
    // Press and release are posted as a pair, in that order, so that Escape does not stay held
    // down.
    for (const bool is_down : {true, false})
        Engine::Input::post(Engine::InputEvents::KeyChange{Engine::Key::Escape, is_down});
}

std::string DesktopDeviceUtilities::get_player_prefs_and_metadata() {
    Engine::ValueMap keys;
    for (const auto& [key, type] : Engine::Preferences::Keys()) {
        keys[key] = Engine::ValueMap{{"type", Engine::to_lower_ascii(Engine::enum_name(type))}};
    }
    return Engine::Json::write(keys);
}

}  // namespace Standins
