#include "framework/diagnostics/debug_menu/pages/debug_menu_error_display.h"

#include "engine/core/error.h"
#include "engine/core/text/format.h"
#include "engine/core/text/strings.h"
#include "framework/diagnostics/debug_menu/debug_menu_registry.h"
#include "framework/diagnostics/debug_menu/pages/debug_page.h"
#include "framework/diagnostics/errors/error_display.h"
#include "framework/foundation/input/simple_text_input.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {
namespace {

using Engine::LogKind;

/// The first characters of a text, cut at a whole character.
std::string head_of(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t taken = 0; end < text.size() && taken < count; ++taken) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(text.substr(0, end));
}

std::string line_text(const ErrorDisplay::Message& message, int counter) {
    std::string line = fmt::format(
        fmt::runtime(DebugMenuErrorDisplay::LINE_FORMAT), Engine::to_upper_ascii(Engine::enum_name(message.LogType)),
        fmt::format("{:02}", counter), head_of(message.Text, DebugMenuErrorDisplay::MAX_TEXT_LENGTH), message.Count);
    std::erase(line, '\n');
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

}  // namespace

void DebugMenuErrorDisplay::register_page() {
    DebugMenuReflectionHelper::register_class<DebugMenuErrorDisplay>("framework", "DebugMenuErrorDisplay")
        .tag<DebugMenuOstrikFunctionClass>()
        .method("debug_menu_items", {"ErrorDisplay", 100000}, &debug_menu_items)
        .add_secondary_game_items(&add_secondary_game_items);
}

void DebugMenuErrorDisplay::add_secondary_game_items(const std::string&,
                                                     const std::vector<MenuFunction>& secondary_menus) {
    DebugPage::keep_secondary_items(s_secondary_menu_functions, secondary_menus);
}

void DebugMenuErrorDisplay::debug_menu_items() {
    DebugMenuFunction menu(&debug_menu_items);
    menu.insert_menu("All Logs", [] { on_errors_and_warnings_submenu(LogKind::Log); });
    menu.insert_menu("Errors", [] { on_errors_and_warnings_submenu(LogKind::Error); });
    menu.insert_menu("Exceptions", [] { on_errors_and_warnings_submenu(LogKind::Exception); });
    menu.insert_menu("Warnings", [] { on_errors_and_warnings_submenu(LogKind::Warning); });
    menu.insert_info("-----");
    if (!ErrorDisplay::AutomaticFileWriteEnabled()) {
        menu.insert_action("Save To File", [] {
            SimpleTextInput::on_input_finished_event.subscribe(&on_input_finished_listener);
            SimpleTextInput::start_input("");
        });
    }
    menu.insert_menu("Generate Test Logs", &on_generate_logs_submenu);
    menu.insert_info("-----");
    DebugPage::insert_secondary_items(menu, s_secondary_menu_functions);
    DebugPage::open(std::move(menu));
}

void DebugMenuErrorDisplay::on_input_finished_listener(const std::string& input) {
    ErrorDisplay::Instance().save_to_file(input);
}

void DebugMenuErrorDisplay::on_errors_and_warnings_submenu(LogKind log_type) {
    DebugMenuFunction menu([log_type] { on_errors_and_warnings_submenu(log_type); }, 1.0f,
                           "on_errors_and_warnings_submenu");
    int counter = 0;
    for (const auto& message : ErrorDisplay::Instance().DismissedMessages()) {
        if (!message || (log_type != LogKind::Log && message->LogType != log_type)) continue;
        menu.insert_action(line_text(*message, counter++), [message] {
            DebugMenuDisplay::Instance().close_menu();
            ErrorDisplay::Instance().force_show_message(message);
        });
    }
    DebugPage::open(std::move(menu));
}

void DebugMenuErrorDisplay::on_generate_logs_submenu() {
    DebugMenuFunction menu(&on_generate_logs_submenu);
    menu.insert_action("Generate Error", [] { DebugManager::log_error("DebugMenuErrorDisplay test error"); });
    menu.insert_action("Generate Exception",
                       [] { throw Engine::ArgumentError("DebugMenuErrorDisplay test exception"); });
    menu.insert_action("Generate Warning", [] { DebugManager::log_warning("DebugMenuErrorDisplay test warning"); });
    menu.insert_info("-----");
    DebugPage::open(std::move(menu));
}

}  // namespace Ostrik
