#include <cstdlib>

#include "engine/core/data/bytes.h"
#include "engine/core/data/json.h"
#include "engine/core/files.h"
#include "engine/crypto/arc4.h"
#include "engine/device/settings.h"
#include "framework/services/app/app_info.h"
#include "framework/services/cloudsave/qv_cloud_save_manager.h"
#include "fuzz/fuzz_program.h"
#include "game/spine/cloud/cloud_save_handler.h"
#include "game/spine/saving/save_state_exporter.h"
#include "game/spine/saving/save_system.h"

using namespace Engine;
using Trel::SaveStateExporter;

namespace {

constexpr std::string_view FILE_NAME = "FuzzSave";

void read_cloud_envelope(std::string_view text) {
    Trel::CloudSaveHandler handler;
    if (!handler.parse_data(text)) {
        // The load's listener clears what a refused save left; it is never offered.
        if (handler.HasCloudData()) std::abort();
        handler.clear_cloud_data();
        if (handler.HasLoadedCloudData()) std::abort();
        return;
    }
    if (!handler.HasCloudData() || !handler.CloudData()) std::abort();
    if (handler.CloudDataVersion() > Ostrik::AppInfo::Version()) std::abort();
}

void read_cloud_header(const Value& reply) {
    if (!reply.IsMap()) return;
    Ostrik::QVCloudSaveManager::read_header(reply.Members());
    for (const auto& [type, saves] : Ostrik::QVCloudSaveManager::get_header()) {
        if (saves.empty()) std::abort();
        for (std::size_t index = 0; index < saves.size(); ++index) {
            const auto& save = *saves[index];
            if (save.SaveType != type || save.Timestamp <= 0 || save.SaveId.empty() || save.AppVersion.empty())
                std::abort();
            if (index > 0 && saves[index - 1]->Timestamp < save.Timestamp) std::abort();
        }
    }
}

}  // namespace

/// Saves as they come back from the cloud or from disk. The input is, at once: the cloud's text of a save, and the
/// same bytes as a save body sent enciphered and in Base64; a reply's "return_data" with the header of the cloud's
/// saves; a save file with its header; and a save in its plain JSON form. What is read is whole, and a plain save
/// that was read is written and read back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_opened = [] {
        Fuzz::start_program();
        const std::string key = Settings::get(Trel::SaveSystem::ENCRYPTION_KEY);
        SaveStateExporter::set_encryption_key(key.empty() ? "fuzz" : key);
        return true;
    }();
    (void)s_opened;
    const ByteView input(data, size);
    const std::string_view text = as_text(input);

    read_cloud_envelope(text);
    Bytes enciphered(input.begin(), input.end());
    Crypto::arc4(SaveStateExporter::EncryptionKey(), enciphered);
    read_cloud_envelope(to_base64(enciphered));

    read_cloud_header(Json::parse(text).value);

    Files::write(SaveStateExporter::get_save_file_path(FILE_NAME), text).or_throw();
    SaveStateExporter::load_from_file(FILE_NAME);

    Files::write(SaveStateExporter::get_save_file_path(FILE_NAME, SaveStateExporter::EXTENSION_PLAIN), text).or_throw();
    if (const auto plain = SaveStateExporter::load_from_files_plain(FILE_NAME)) {
        SaveStateExporter::save_to_file_plain(FILE_NAME, *plain);
        if (SaveStateExporter::load_from_files_plain(FILE_NAME) != plain) std::abort();
    }
    return 0;
}
