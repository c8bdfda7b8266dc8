#pragma once

#include <vector>

#include "engine/core/console.h"
#include "framework/diagnostics/debug_menu/debug_menu_function.h"

namespace Ostrik {

/// The "ErrorDisplay" page: the messages that the error overlay has shown, to show again, and test logs to try it.
class DebugMenuErrorDisplay {
public:
    static constexpr std::string_view LINE_FORMAT = "{0}_{1}: {2}  [x{3}]";
    static constexpr std::size_t MAX_TEXT_LENGTH = 30;

    static void register_page();

    static void debug_menu_items();
    static void on_input_finished_listener(const std::string& input);
    static void on_errors_and_warnings_submenu(Engine::LogKind log_type);
    static void on_generate_logs_submenu();
    static void add_secondary_game_items(const std::string& menu_function_name,
                                         const std::vector<MenuFunction>& secondary_menus);

private:
    static inline std::vector<MenuFunction> s_secondary_menu_functions;
};

}  // namespace Ostrik
