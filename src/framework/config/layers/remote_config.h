#pragma once

#include "engine/core/files.h"
#include "framework/config/layers/config_layer.h"

namespace Ostrik {

/// The stack of configuration layers and the registry that they resolve into. Main thread only.
class RemoteConfig {
public:
    using Layer = std::shared_ptr<ConfigLayer>;

    static constexpr std::string_view SYSTEM_LOG_ID = ConfigSegment::SYSTEM_LOG_ID;
    static constexpr std::string_view ASSET_TYPE_RCFG = "rcfg";
    /// The source of the layers that are made in code.
    static constexpr std::string_view SOURCE_MEMORY = "memory";

    Engine::Event<> OnResolveStack;

    static RemoteConfig& Instance();

    /// Registers the functions that conditions may call.
    static void init();

    ValueRegistry& Registry() { return m_registry; }

    /// Reads one layer or an array of them, each in place of the layer of its name, and resolves.
    void read_buffer(std::string_view name, std::string_view type, std::string_view buffer);
    // These four do not resolve.
    void read_file(const Engine::Path& file);
    void read_directory(std::string_view rel_path, std::string_view file_spec);
    void deserialize(std::string_view json, std::string_view source);
    void load_layer(const Engine::ValueMap& dict_layer, std::string_view source);

    /// The order counts only with a default segment, and both apply to a layer that exists as well.
    Layer find_or_create_layer(std::string_view source, std::string_view name, int created_order,
                               bool create_default_segment);
    Layer find_layer_by_name(std::string_view name) const { return find_layer(&ConfigLayer::Name, name); }
    Layer find_layer_by_source(std::string_view source) const { return find_layer(&ConfigLayer::Source, source); }
    int get_layer_count() const { return static_cast<int>(m_list_layers.size()); }

    /// The active segment of the layer of that name; null when either is missing.
    std::shared_ptr<ConfigSegment> find_active_segment(std::string_view layer_name);

    /// Rebuilds the registry, or the one given: plain layers first, so that conditions can read their values.
    void resolve_stack(ValueRegistry* registry = nullptr);

    static Engine::Path get_config_save_directory() { return get_config_directory("rconfigs"); }
    static Engine::Path get_config_cache_directory() { return get_config_directory("rconfig_cache"); }
    static Engine::Path get_config_directory(std::string_view subdirectory);

private:
    Layer find_layer(std::string ConfigLayer::* field, std::string_view text) const;

    static inline int s_next_layer_id = 0;

    std::vector<Layer> m_list_layers;
    ValueRegistry m_registry;
};

/// Logs a failure as "File error : " and its reason. True when there was none.
bool check_file_status(const Engine::FileStatus& status, std::string_view system_log_id);

}  // namespace Ostrik
