/*
 * Turns JSON texts into named layers and merges the active ones into a registry. Buffers and files
 * both end in `deserialize`, which hands each JSON object to `load_layer`, and that refills the
 * layer of the same name or appends a new one. Loading changes only the list of layers; their
 * values reach the registry in `resolve_stack`. `read_buffer` resolves by itself, while after the
 * file and directory readers the caller has to do it.
 */
#include "framework/config/layers/remote_config.h"

#include "engine/core/console.h"
#include "engine/core/data/json.h"
#include "engine/core/text/strings.h"
#include "engine/device/folders.h"
#include "framework/config/expressions/expression_functions.h"
#include "framework/config/layers/layer_format.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/device/device_utilities.h"

namespace Ostrik {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

}  // namespace

RemoteConfig& RemoteConfig::Instance() {
    static RemoteConfig s_instance;
    return s_instance;
}

void RemoteConfig::init() {
    RemoteConfigFn::register_functions();
    DateTimeFn::register_functions();
    ExpressionDefaultFn::register_functions();
}

void RemoteConfig::read_buffer(std::string_view name, std::string_view type, std::string_view buffer) {
    // Assets of another type are passed over without a log entry, and nothing is resolved for
    // them.
    if (type != ASSET_TYPE_RCFG) return;

    // The logged size counts UTF-16 units, not bytes: a text of one "é" takes two bytes in UTF-8
    // but is logged as 1.
    Engine::Console::log(
        fmt::format("RemoteConfig: Reading {} from buffer of size {}", name, Engine::utf16_length(buffer)));
    deserialize(buffer, name);
    // Every accepted buffer rebuilds the registry and raises `OnResolveStack`, so three assets in
    // a row cause three rebuilds.
    resolve_stack();
}

void RemoteConfig::read_file(const Engine::Path& file) {
    const auto text = Engine::Files::read_text(file);
    // A failed read is logged and an empty file is skipped silently; in both cases the layers
    // loaded earlier stay as they are.
    if (!check_file_status(text, SYSTEM_LOG_ID) || text->empty()) return;

    Engine::Console::log(fmt::format("RemoteConfig: Reading configuration file from {} of size {}", file.string(),
                                     Engine::utf16_length(*text)));
    // The source is the file name without its extension: "Published.rcfg" gives "Published".
    deserialize(*text, file.stem().string());
}

void RemoteConfig::read_directory(std::string_view rel_path, std::string_view file_spec) {
    const auto files = Engine::Files::list(Engine::Folders::Data() / rel_path, file_spec);
    if (!check_file_status(files, SYSTEM_LOG_ID)) return;
    // A file that cannot be read is logged inside `read_file` and does not stop the ones after it.
    for (const auto& file : *files) read_file(file);
}

void RemoteConfig::deserialize(std::string_view json, std::string_view source) {
    // The mark is not one of the blanks skipped below, so left in place it would be taken for the
    // first character and hide the "[" of an array.
    if (json.starts_with(BYTE_ORDER_MARK)) json.remove_prefix(BYTE_ORDER_MARK.size());
    // The first character tells an array of layers from one layer. Blanks before it, which JSON allows, are passed
    // over, so that they do not hide an array.
    const std::size_t first = json.find_first_not_of(" \t\r\n");
    // A text of blanks only has no first character; testing for `npos` first keeps the index in
    // range.
    const bool is_array = first != std::string_view::npos && json[first] == '[';
    const auto parsed = Engine::Json::parse(json);
    if (!is_array) {
        // A text that is not one layer loads nothing, and is not reported.
        if (parsed.value.IsMap()) load_layer(parsed.value.Members(), source);
        return;
    }
    if (!parsed.value.IsList()) {
        // The place but not the text, which may hold a secret: errors leave the device.
        DebugManager::log_error(
            SYSTEM_LOG_ID, fmt::format("Empty array found; config file has errors.\n\n{}: {}", source, parsed.error));
        return;
    }
    for (const auto& item : parsed.value.Items()) {
        // Items that are not objects are skipped, and the remaining ones still load.
        if (item.IsMap()) load_layer(item.Members(), source);
    }
}

void RemoteConfig::load_layer(const Engine::ValueMap& dict_layer, std::string_view source) {
    std::string name;
    LayerFormat::read_text(dict_layer, ConfigLayer::KEY_NAME, name);
    // The name is read ahead of the rest because the lookup needs it. A layer that exists is
    // refilled in place, so holders of its pointer see the new contents. An empty name matches no
    // layer, so each load of an unnamed layer appends another one.
    const auto layer = find_or_create_layer(source, name, 0, false);
    layer->clear();
    layer->deserialize(dict_layer, source);
}

RemoteConfig::Layer RemoteConfig::find_or_create_layer(std::string_view source, std::string_view name,
                                                       int created_order, bool create_default_segment) {
    auto layer = find_layer_by_name(name);
    // Name, source and ID are set here only for a new layer; one that was found keeps its ID.
    if (!layer) {
        layer = m_list_layers.emplace_back(std::make_shared<ConfigLayer>());
        layer->Name = name;
        layer->Source = source;
        layer->ID = s_next_layer_id++;
    }
    if (create_default_segment) {
        layer->add_default_segment();
        layer->Order = created_order;
    }
    return layer;
}

// The member pointer selects which text of the layer is compared, so one search serves both names
// and sources. The first match in list order wins. Empty text finds nothing, even if a layer has
// that field empty.
RemoteConfig::Layer RemoteConfig::find_layer(std::string ConfigLayer::* field, std::string_view text) const {
    const auto found = std::ranges::find(m_list_layers, text, field);
    return text.empty() || found == m_list_layers.end() ? nullptr : *found;
}

std::shared_ptr<ConfigSegment> RemoteConfig::find_active_segment(std::string_view layer_name) {
    const auto layer = find_layer_by_name(layer_name);
    // The condition is judged against the shared registry, also when the stack was last resolved
    // into another one.
    return layer ? layer->get_active_segment(m_registry) : nullptr;
}

void RemoteConfig::resolve_stack(ValueRegistry* registry) {
    ValueRegistry& target = registry ? *registry : m_registry;
    target.remove_all();
    // Sorts the member list itself. Being stable, it keeps layers of equal order in their present
    // sequence: A, B, C with orders 0, 40, 0 become A, C, B.
    std::ranges::stable_sort(m_list_layers, {}, &ConfigLayer::Order);

    // The loop runs over a copy of the pointers, so a change to the list while conditions are
    // evaluated cannot invalidate it.
    const auto layers = m_list_layers;
    // The pass outranks the order: an expression layer of order 0 is merged after a plain layer of
    // order 40. Within the second pass, a condition also sees what earlier expression layers have
    // merged.
    for (const bool is_expression_pass : {false, true}) {
        for (const auto& layer : layers) {
            if (layer->is_expression_driven() == is_expression_pass && layer->is_active(target))
                layer->merge_into(target);
        }
    }
    // Raised for a registry passed in as well, so listeners cannot assume that the shared one was
    // rebuilt.
    OnResolveStack.raise();
}

Engine::Path RemoteConfig::get_config_directory(std::string_view subdirectory) {
    const Engine::Path storage = DeviceUtilities::get_internal_storage_path();
    const auto path = (storage.empty() ? Engine::Folders::Data() : storage) / subdirectory;
    // A failure is only logged, and the path is returned all the same, so the folder may not exist
    // when the caller uses it.
    if (const auto status = Engine::Files::create_folder(path); !status) {
        DebugManager::log_error(SYSTEM_LOG_ID, "Directory error : " + status.error);
    }
    return path;
}

bool check_file_status(const Engine::FileStatus& status, std::string_view system_log_id) {
    if (!status) DebugManager::log_error(system_log_id, "File error : " + status.error);
    return static_cast<bool>(status);
}

}  // namespace Ostrik
