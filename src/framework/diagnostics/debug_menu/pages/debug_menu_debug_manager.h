#pragma once

#include <vector>

#include "framework/diagnostics/debug_menu/debug_menu_function.h"

namespace Ostrik {

/// The "DebugManager" page: the logger's levels, stack traces and per-system filters, changed for this run.
class DebugMenuDebugManager {
public:
    static void register_page();

    static void debug_manager_debug_menu_items();
    static void systems_sub_menu();
    static void system_filters_sub_menu();
    static void on_system_filter_input_finished_listener(const std::string& value);
    static void editor_console_colors_sub_menu();
    static void add_secondary_game_items(const std::string& menu_function_name,
                                         const std::vector<MenuFunction>& secondary_menus);

private:
    static inline std::vector<MenuFunction> s_secondary_menu_functions;
};

}  // namespace Ostrik
