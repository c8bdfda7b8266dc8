#pragma once

#include "framework/config/ab/ab_variable.h"
#include "framework/config/layers/remote_config.h"

namespace Ostrik {

/// Ties the A/B variables to the configuration, keeps the debug overrides and lists the resolved values.
class ABTestManager {
public:
    static constexpr std::string_view SYSTEM_LOG_ID = "ABTest";
    static constexpr std::string_view OVERRIDE_FILE_NAME = "debug-overrides.rcfg";
    static constexpr std::string_view VARIABLE_NAME_DATA_TYPE_SPLIT_FILE_FORMAT = "~~";
    static constexpr int OVERRIDE_LAYER_ORDER = 50;

    static ABTestManager& Instance();

    /// Once. Until then the manager works on `RemoteConfig::Instance()`.
    void initialize(RemoteConfig& config, std::string_view user_id);
    bool IsInitialized() const { return m_is_initialized; }

    const std::optional<std::string>& CurrentUserID() const { return m_current_user_id; }
    void set_user_id(std::string_view user_id) { m_current_user_id = user_id; }

    ABVariableBase* get_variable(std::uint32_t name_hash) const { return ABVariableBase::get_variable(name_hash); }
    ValueRegistry::Elem get_value_elem(std::uint32_t name_hash) const;
    std::string get_elem_name(const ValueElem& elem) const;
    /// The text to show for a value: a secret one is masked.
    std::string get_elem_text(const ValueElem& elem) const;

    void resolve_remote_config() { m_config->resolve_stack(); }

    RemoteConfig::Layer get_override_layer() const;
    std::shared_ptr<ConfigSegment> get_override_segment() const;
    std::shared_ptr<ConfigSegment> get_base_segment() const;

    static RemoteConfig::Layer create_override_layer(int order);
    void load_override_layer(int order);
    /// Does not resolve.
    void save_override_layer() const;
    void delete_override_layer();

    static void debug_log_variable_values();
    static std::vector<ValueRegistry::Elem> get_all_variables_sorted();
    /// The resolved values, whatever `value_type` says, as JSON objects of at most `character_limit` characters.
    std::vector<std::string> get_all_variables_as_json(int character_limit,
                                                       ABVariableBase::VariableValueType value_type,
                                                       bool include_data_type) const;

private:
    std::string to_json_pair(const ValueElem& elem, bool include_data_type) const;

    RemoteConfig* m_config = &RemoteConfig::Instance();
    bool m_is_initialized = false;
    std::optional<std::string> m_current_user_id;
};

}  // namespace Ostrik
