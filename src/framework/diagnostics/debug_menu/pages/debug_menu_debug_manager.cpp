#include "framework/diagnostics/debug_menu/pages/debug_menu_debug_manager.h"

#include "engine/core/text/format.h"
#include "engine/device/device.h"
#include "framework/diagnostics/debug_menu/debug_menu_registry.h"
#include "framework/diagnostics/debug_menu/pages/debug_page.h"
#include "framework/foundation/input/simple_text_input.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/text/enum_extensions.h"

namespace Ostrik {
namespace {

using Engine::to_text;

constexpr float REFRESH_SECONDS = 1;

LogLevel next(LogLevel level) {
    return EnumExtensions::get_next(level, true);
}

std::string color_text(const DebugManager::Tint& color) {
    if (!color) return "none";
    const auto& [r, g, b, a] = *color;
    return DebugManager::add_color_tags_to_msg(fmt::format("RGBA({0:.3f}, {1:.3f}, {2:.3f}, {3:.3f})", r, g, b, a),
                                               *color);
}

}  // namespace

void DebugMenuDebugManager::register_page() {
    DebugMenuReflectionHelper::register_class<DebugMenuDebugManager>("framework", "DebugMenuDebugManager")
        .tag<DebugMenuOstrikFunctionClass>()
        .method("debug_manager_debug_menu_items", {"DebugManager", 100000}, &debug_manager_debug_menu_items)
        .add_secondary_game_items(&add_secondary_game_items);
}

void DebugMenuDebugManager::add_secondary_game_items(const std::string&,
                                                     const std::vector<MenuFunction>& secondary_menus) {
    DebugPage::keep_secondary_items(s_secondary_menu_functions, secondary_menus);
}

void DebugMenuDebugManager::debug_manager_debug_menu_items() {
    DebugMenuFunction menu(&debug_manager_debug_menu_items, REFRESH_SECONDS);
    menu.insert_action("LogLevel: " + to_text(DebugManager::LogLevel()),
                       [] { DebugManager::set_log_level(next(DebugManager::LogLevel())); });
    menu.insert_action("StackTrace Min: " + to_text(DebugManager::StackTraceMinLogLevel()), [] {
        DebugManager::set_stack_trace_min_log_level(next(DebugManager::StackTraceMinLogLevel()));
    });
    menu.insert_action("Detailed StackTraces: " + to_text(DebugManager::DetailedStackTracesEnabled()), [] {
        DebugManager::set_detailed_stack_traces_enabled(!DebugManager::DetailedStackTracesEnabled());
    });
    menu.insert_menu("Systems", &systems_sub_menu);
    menu.insert_menu("System Filters", &system_filters_sub_menu);
    if (Engine::Device::IsEditor()) menu.insert_menu("Console Colors", &editor_console_colors_sub_menu);
    DebugPage::insert_secondary_items(menu, s_secondary_menu_functions);
    DebugPage::open(std::move(menu));
}

void DebugMenuDebugManager::systems_sub_menu() {
    DebugMenuFunction menu(&systems_sub_menu, REFRESH_SECONDS);
    for (const auto& [identifier, level] : DebugManager::CurrentSystemStatuses()) {
        menu.insert_action(identifier + ": " + to_text(level), [identifier, level] {
            DebugManager::set_per_system_logging_level(DebugManager::FilterList{{identifier, next(level)}});
        });
    }
    DebugPage::open(std::move(menu));
}

void DebugMenuDebugManager::system_filters_sub_menu() {
    DebugMenuFunction menu(&system_filters_sub_menu, REFRESH_SECONDS);
    menu.insert_action("Add", [] {
        SimpleTextInput::on_input_finished_event.subscribe(&on_system_filter_input_finished_listener);
        SimpleTextInput::start_input("");
    });
    menu.insert_action("Clear", [] { DebugManager::set_per_system_logging_level(DebugManager::FilterList{}); });
    for (const auto& [identifier, level] : DebugManager::SystemFilters()) {
        menu.insert_action(identifier + ": " + to_text(level), [identifier, level] {
            DebugManager::set_per_system_logging_level(identifier, next(level));
        });
    }
    DebugPage::open(std::move(menu));
}

void DebugMenuDebugManager::on_system_filter_input_finished_listener(const std::string& value) {
    DebugManager::set_per_system_logging_level(value, LogLevel::LogError);
}

void DebugMenuDebugManager::editor_console_colors_sub_menu() {
    DebugMenuFunction menu(&editor_console_colors_sub_menu, REFRESH_SECONDS);
    menu.insert_info("Verbose: " + color_text(DebugManager::EditorConsoleColorVerbose));
    menu.insert_info("Debug: " + color_text(DebugManager::EditorConsoleColorDebug));
    menu.insert_info("Warning: " + color_text(DebugManager::EditorConsoleColorWarning));
    menu.insert_info("Error: " + color_text(DebugManager::EditorConsoleColorError));
    DebugPage::open(std::move(menu));
}

}  // namespace Ostrik
