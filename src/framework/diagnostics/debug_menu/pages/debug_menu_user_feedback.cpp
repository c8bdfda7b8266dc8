#include "framework/diagnostics/debug_menu/pages/debug_menu_user_feedback.h"

#include <algorithm>

#include "engine/core/text/culture.h"
#include "framework/diagnostics/debug_menu/debug_menu_registry.h"
#include "framework/diagnostics/debug_menu/pages/debug_page.h"
#include "framework/foundation/input/simple_text_input.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/feedback/user_feedback.h"

namespace Ostrik {
namespace {

using State = DebugMenuLineState;

/// A cancelled entry gives back its start, so the field keeps its value.
void edit(const std::string& start, void (*store)(std::string)) {
    SimpleTextInput::on_input_finished_event.subscribe([store](const std::string& text) {
        store(text);
        DebugMenuDisplay::Instance().refresh_menu();
    });
    SimpleTextInput::start_input(start);
}

}  // namespace

void DebugMenuUserFeedback::register_page() {
    DebugMenuReflectionHelper::register_class<DebugMenuUserFeedback>("framework", "DebugMenuUserFeedback")
        .tag<DebugMenuOstrikFunctionClass>()
        .method("debug_menu_items", {"UserFeedback", 100000}, &debug_menu_items);
}

void DebugMenuUserFeedback::debug_menu_items() {
    DebugMenuFunction menu(&debug_menu_items);
    menu.insert_action("Send Feedback", &send, true, -1, {}, s_target_email.empty() ? State::Disabled : State::Active);
    menu.insert_action("TargetEmail: " + s_target_email, [] { edit(s_target_email, &set_target_email); });
    menu.insert_action("BodyText: " + s_body_text, [] { edit(s_body_text, &set_body_text); });
    DebugPage::open(std::move(menu));
}

void DebugMenuUserFeedback::send() {
    on_send_start_event.raise();
    // The address is the subject too: a staff address there becomes the recipient.
    UserFeedback::Instance().send_feedback(s_target_email, s_target_email, s_body_text, s_game_info,
                                           s_additional_files);
}

void DebugMenuUserIDs::register_page() {
    DebugMenuReflectionHelper::register_class<DebugMenuUserIDs>("framework", "DebugMenuUserIDs")
        .tag<DebugMenuOstrikFunctionClass>()
        .method("debug_menu_items", {"UserIDs", 100000}, &debug_menu_items)
        .add_secondary_game_items(&add_secondary_game_items);
}

void DebugMenuUserIDs::add_secondary_game_items(const std::string&, const std::vector<MenuFunction>& secondary_menus) {
    DebugPage::keep_secondary_items(s_secondary_menu_functions, secondary_menus);
}

void DebugMenuUserIDs::debug_menu_items() {
    DebugMenuFunction menu(&debug_menu_items);
    std::vector<std::pair<std::string, std::string>> ids;
    for (const auto& [name, id] : UserIDs::get_all_available_ids()) ids.emplace_back(name, id);
    std::ranges::stable_sort(
        ids, [](const auto& a, const auto& b) { return Engine::Culture::Current().compare(a.first, b.first) < 0; });
    for (const auto& [name, id] : ids) menu.insert_info(name + ": " + id);
    menu.insert_info("-----");
    menu.insert_action("Reset Username", [] {
        UserIDs::set_user_id(UserIDType::Username, "");
        DebugMenuDisplay::Instance().refresh_menu();
    });
    DebugPage::insert_secondary_items(menu, s_secondary_menu_functions);
    DebugPage::open(std::move(menu));
}

}  // namespace Ostrik
