#include <cstdlib>

#include "engine/core/data/bytes.h"
#include "engine/core/data/json.h"
#include "engine/core/files.h"
#include "engine/core/text/strings.h"
#include "engine/device/folders.h"
#include "engine/device/protected_store.h"
#include "engine/device/settings.h"
#include "framework/config/ab/ab_variable.h"
#include "framework/config/depot/content_depot.h"
#include "framework/config/layers/remote_config.h"
#include "framework/foundation/logging/circular_files_buffer.h"
#include "fuzz/fuzz_program.h"
#include "standins/phone/desktop_notifications.h"
#include "standins/phone/desktop_user_ids.h"

using namespace Engine;

namespace {

void put(const Path& file, ByteView bytes) {
    Files::write(file, as_text(bytes)).or_throw();
}

void read_settings(ByteView bytes) {
    put(Folders::Data() / "settings.ini", bytes);
    Settings::reload();
    for (const std::string& line : split_lines(as_text(bytes))) {
        const std::string name(trim(line.substr(0, line.find('='))));
        Settings::get(name);
        Settings::get_int(name);
        Settings::get_bool(name);
        Settings::get_list(name);
    }
    Files::remove(Folders::Data() / "settings.ini").or_throw();
    Settings::reload();
}

// What is read back is written as it was read: a second rewrite changes nothing.
void read_notifications(ByteView bytes) {
    const Path file = Folders::Data() / std::string(Standins::DesktopNotifications::FILE_NAME);
    put(file, bytes);
    Standins::DesktopNotifications notifications;
    for (const std::string& json : notifications.get_all_received_local_notifications()) {
        if (!Json::parse_map(json)) std::abort();
    }
    notifications.schedule_local_notifications({});
    const auto once = Files::read_text(file);
    notifications.schedule_local_notifications({});
    if (!once || Files::read_text(file).value != *once) std::abort();
}

// An id is one word without blanks about it, and the same at each call.
void read_user_id(ByteView bytes) {
    Files::create_folder(Folders::Data() / "phone").or_throw();
    put(Folders::Data() / "phone" / "vendor.id", bytes);
    const std::string id = Standins::DesktopUserIDs::id_named("vendor");
    if (id.empty() || trim(id) != id || Standins::DesktopUserIDs::id_named("vendor") != id) std::abort();
}

// A remote asset that cannot be fetched is served from its cache, with the cached bytes as they are.
void read_depot_cache(ByteView bytes) {
    Ostrik::ContentDepot depot;
    depot.init(std::make_shared<Ostrik::ValueRegistry>(), "live");
    depot.CacheDirectory = Folders::Cache() / "depot";
    Files::create_folder(depot.CacheDirectory / "live").or_throw();
    put(depot.CacheDirectory / "live" / "Tuning.rcfg", bytes);
    std::optional<Bytes> served;
    depot.Callback = [&](std::string, std::string, Bytes delivered) { served = std::move(delivered); };
    depot.add_asset("Tuning", "rcfg", {{"live", "https://depot.invalid/Tuning.rcfg"}});
    depot.cancel_outstanding_downloads();
    if (!bytes.empty() && (!served || *served != Bytes(bytes.begin(), bytes.end()))) std::abort();
}

// The testers' overrides, as they are kept: what is saved reads back to the same layer.
void read_overrides(ByteView bytes) {
    using Ostrik::RemoteConfig;
    const std::string_view name = Ostrik::ABVariableBase::OVERRIDE_LAYER_NAME;
    auto& config = RemoteConfig::Instance();
    const auto layer = config.find_or_create_layer(RemoteConfig::SOURCE_MEMORY, name, 100, true);
    layer->clear();
    config.read_buffer(name, RemoteConfig::ASSET_TYPE_RCFG, as_text(bytes));
    config.resolve_stack();
    const std::string saved = layer->to_json("", "", "");
    layer->clear();
    config.read_buffer(name, RemoteConfig::ASSET_TYPE_RCFG, saved);
    if (layer->to_json("", "", "") != saved) std::abort();
    layer->clear();
    config.resolve_stack();
}

// The report of a crashed run carries the log of that run as a text of JSON, which must read back.
void read_previous_log(ByteView bytes) {
    const std::string log(as_text(bytes));
    const auto report = Json::parse_map(Json::write(ValueMap{{"errorMessage", log}}));
    if (!report || !(*report)["errorMessage"].as_text()) std::abort();
}

/// Existing files, one name a line, then NUL and the records to write, apart at NUL bytes. Every file of the series
/// can be read and then dropped, oldest first.
void read_circular_buffer(ByteView bytes) {
    const Path folder = Folders::Cache() / "buffer";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    Files::create_folder(folder).or_throw();
    const auto parts = split(as_text(bytes), '\0');
    for (const std::string& name : split_lines(parts.empty() ? std::string() : parts[0])) {
        if (name.empty() || name.size() > 100 || name.find('/') != std::string::npos || name == "." || name == "..")
            continue;
        Files::write(folder / ("events_" + name), "[" + name).or_throw();
    }
    Ostrik::CircularFilesBuffer buffer(folder.string(), "events", 3, 24, "[", ",", "]");
    for (std::size_t index = 1; index < parts.size(); ++index) buffer.write_data(parts[index]);
    for (int count = 0; buffer.HasFiles(); ++count) {
        if (count > 1000 || !buffer.get_file_data_as_bytes()) std::abort();
        buffer.remove_oldest_file();
    }
}

// Whatever the key file holds, what is stored reads back.
void read_key_file(ByteView bytes) {
    put(Folders::Data() / "device.key", bytes);
    ProtectedStore::set_string("Fuzz.secret", "kept");
    if (ProtectedStore::get_string("Fuzz.secret") != "kept") std::abort();
    ProtectedStore::set_string("Fuzz.secret", "again");
    if (ProtectedStore::get_string("Fuzz.secret") != "again") std::abort();
}

}  // namespace

/// The files that the game keeps in its data folder, chosen by the first byte: settings.ini, the pending
/// notifications, a stored device id, a cached download of the content depot, the testers' overrides, the log of
/// the previous run as its crash report carries it, the series of files of the analytics buffer and the key file of
/// the protected store. Whatever they hold, nothing may crash, and what is read can be written and read again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_ready = [] {
        Fuzz::start_program();
        return true;
    }();
    (void)s_ready;
    if (size == 0) return 0;
    const ByteView bytes(data + 1, size - 1);
    switch (data[0] % 8) {
        case 0: read_settings(bytes); break;
        case 1: read_notifications(bytes); break;
        case 2: read_user_id(bytes); break;
        case 3: read_depot_cache(bytes); break;
        case 4: read_overrides(bytes); break;
        case 5: read_previous_log(bytes); break;
        case 6: read_circular_buffer(bytes); break;
        default: read_key_file(bytes); break;
    }
    return 0;
}
