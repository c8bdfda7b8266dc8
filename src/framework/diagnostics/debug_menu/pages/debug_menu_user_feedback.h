#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/event.h"
#include "framework/diagnostics/debug_menu/debug_menu_function.h"

namespace Ostrik {

/// The "UserFeedback" page: sends a feedback mail to a typed address, to try the mail path without the form.
class DebugMenuUserFeedback {
public:
    /// Raised just before each send from this page.
    static inline Engine::Event<> on_send_start_event;

    static void register_page();

    static void debug_menu_items();

    static const std::string& TargetEmail() { return s_target_email; }
    static void set_target_email(std::string value) { s_target_email = std::move(value); }
    static const std::string& BodyText() { return s_body_text; }
    static void set_body_text(std::string value) { s_body_text = std::move(value); }
    static const std::string& GameInfo() { return s_game_info; }
    static void set_game_info(std::string value) { s_game_info = std::move(value); }
    static const std::vector<std::filesystem::path>& AdditionalFiles() { return s_additional_files; }
    static void set_additional_files(std::vector<std::filesystem::path> files) {
        s_additional_files = std::move(files);
    }

private:
    static void send();

    static inline std::string s_target_email;
    static inline std::string s_body_text = "Debug Menu Feedback Email";
    static inline std::string s_game_info;
    static inline std::vector<std::filesystem::path> s_additional_files;
};

/// The "UserIDs" page: every id the game knows, and a fresh username.
class DebugMenuUserIDs {
public:
    static void register_page();

    static void debug_menu_items();
    static void add_secondary_game_items(const std::string& menu_function_name,
                                         const std::vector<MenuFunction>& secondary_menus);

private:
    static inline std::vector<MenuFunction> s_secondary_menu_functions;
};

}  // namespace Ostrik
