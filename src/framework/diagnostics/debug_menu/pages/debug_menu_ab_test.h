#pragma once

#include <vector>

#include "framework/config/values/value_registry.h"
#include "framework/diagnostics/debug_menu/debug_menu_function.h"

namespace Ostrik {

/// The "ABTest" page: browses the configuration's values by their dotted names and overrides them for this device.
class DebugMenuABTest {
public:
    static constexpr std::string_view MENU_SEPARATOR = "-----";
    static constexpr std::string_view COLOR_ACTIVE = "#92CD00";
    static constexpr char RCV_SEPARATOR = '.';
    static constexpr int RCV_SEPARATOR_LENGTH = 1;
    static constexpr std::string_view VARIABLE_VALUE_OVERRIDE_FORMAT = " = <color={0}>{1}</color>";
    static constexpr std::string_view VARIABLE_VALUE_FORMAT = " = {0}{1}";

    /// Asks the server for fresh values; set by the configuration's set-up.
    static inline Engine::Action<> ReloadVariablesDelegate;

    static void register_page();

    static void build_menu_abtest();
    static void load_variables();
    static void on_resolve_stack_listener();
    static void build_menu_variables(std::string name_root);
    static std::string add_rcv_separator(std::string_view name_in);
    static std::string get_next_name_part(std::string_view base_name, std::string_view name);
    static bool elem_has_override(std::uint32_t name_hash);
    static std::string get_elem_value_string(const ValueElem& elem_in, std::string_view root_name);
    static void add_menu_item_variable(const ValueElem& elem_in, DebugMenuFunction& menu_in);
    static void debug_menu_variable(std::uint32_t elem_name_hash, bool show_override_export_option);
    static void insert_variable_into_menu(DebugMenuFunction& menu, std::string_view raw_data, std::string_view prefix);
    static void change_abv_value(std::uint32_t elem_name_hash, std::string base_value);
    static void reload_variables();
    static void refresh_menus();
    static void clear_overrides();
    static void add_secondary_game_items(const std::string& menu_function_name,
                                         const std::vector<MenuFunction>& secondary_menus);

    static bool OverridesOnlyFilterActive() { return s_overrides_only_fiter_active; }

private:
    static inline std::optional<std::vector<ValueRegistry::Elem>> s_variables;
    static inline bool s_overrides_only_fiter_active = false;
    static inline std::vector<MenuFunction> s_secondary_menu_functions;
};

}  // namespace Ostrik
