#pragma once

#include <vector>

#include "framework/diagnostics/debug_menu/debug_menu_function.h"

namespace Ostrik {

/// The "QAToolkit" page: the testers' companion app, the switches and game options it delivered, and the server
/// environments; the environment page is also the "Network" page's "Environment Settings".
class DebugMenuQAToolkit {
public:
    static constexpr float RequiredQAToolkitVersionNumber = 2.01f;
    static constexpr float DateTimeOverridesRequiredQAToolkitVersionNumber = 2.01f;
    static constexpr float NetworkEnvironmentSettingsRequiredQAToolkitVersionNumber = 2.01f;

    static void register_page();

    static void debug_menu_items();
    static void datetime_overrides_menu_items();
    static void network_environment_overrides_menu_items();
    static void options_menu_items();
    static void add_secondary_game_items(const std::string& menu_function_name,
                                         const std::vector<MenuFunction>& secondary_menus);

private:
    static inline std::vector<MenuFunction> s_secondary_menu_functions;
};

}  // namespace Ostrik
