#include "framework/diagnostics/debug_menu/debug_menu_function.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/text/culture.h"
#include "engine/input/clipboard.h"
#include "framework/diagnostics/debug_menu/debug_menu_options.h"

namespace Ostrik {
namespace {

constexpr std::string_view OSTRIK = "Ostrik";

/// In the dictionary order of the player's culture.
bool text_less(const MenuFunction& a, const MenuFunction& b) {
    return Engine::Culture::Current().compare(a.Name, b.Name) < 0;
}

bool is_unprioritised(const MenuFunction& line) {
    return line.Priority >= DebugMenuFunction::UNPRIORITIZED_MENU_ITEM_BASE_PRIORITY;
}

std::string menu_item_format() {
    if (DebugMenuOptions* options = DebugMenuOptions::Instance()) return options->MenuItemFormat();
    return std::string(DebugMenuOptions::MENU_ITEM_FORMATS[0]);
}

}  // namespace

MenuFunction::MenuFunction(std::string name, int id, Engine::Action<> function, bool refresh_on_action, int priority,
                           AllowedStatePredicate allowed_state, DebugMenuLineType line_item_type,
                           DebugMenuLineState line_item_state)
    : ID(id),
      Name(std::move(name)),
      Function(std::move(function)),
      ShouldRefreshMenuOnAction(refresh_on_action),
      Priority(priority),
      LineItemType(line_item_type),
      AllowedState(std::move(allowed_state)),
      LineItemState(line_item_state) {}

DebugMenuFunction::DebugMenuFunction(Engine::Action<> populate, std::optional<float> auto_refresh_interval,
                                     std::string function_identifier)
    : m_populate(std::move(populate)),
      m_auto_refresh_interval(auto_refresh_interval.value_or(s_default_auto_refresh_interval)),
      m_identifier(function_identifier.empty() ? identifier_of(m_populate) : std::move(function_identifier)) {}

std::string DebugMenuFunction::identifier_of(const Engine::Action<>& populate) {
    // A function or method is known by its code; a lambda's code is its own copy, which no rebuild shares.
    const Engine::DelegateID& id = populate.ID();
    const bool has_code = std::ranges::any_of(id.code, [](std::byte b) { return b != std::byte{0}; });
    if (!has_code) return std::string(ANONYMOUS_IDENTIFIER);
    std::string text(ANONYMOUS_IDENTIFIER);
    text += ':';
    for (const std::byte b : id.code) text += fmt::format("{:02x}", static_cast<unsigned>(b));
    return text;
}

void DebugMenuFunction::insert(std::string item_name, Engine::Action<> action_to_execute, bool refresh_on_action,
                               int32_t priority, AllowedStatePredicate allowed_state, DebugMenuLineType line_item_type,
                               DebugMenuLineState line_item_state, int indent_level) {
    if (line_item_type == DebugMenuLineType::Menu) item_name = fmt::format(fmt::runtime(menu_item_format()), item_name);
    if (indent_level > 0) {
        std::string indent;
        for (int i = 0; i < indent_level; ++i) indent += INDENTATION;
        item_name = indent + item_name;
    }
    insert(MenuFunction(std::move(item_name), 0, std::move(action_to_execute), refresh_on_action, priority,
                        std::move(allowed_state), line_item_type, line_item_state));
}

void DebugMenuFunction::insert_menu(std::string item_name, Engine::Action<> action_to_execute, int32_t priority,
                                    AllowedStatePredicate allowed_state, DebugMenuLineState line_item_state,
                                    int indent_level) {
    insert(std::move(item_name), std::move(action_to_execute), false, priority, std::move(allowed_state),
           DebugMenuLineType::Menu, line_item_state, indent_level);
}

void DebugMenuFunction::insert_action(std::string item_name, Engine::Action<> action_to_execute, bool refresh_on_action,
                                      int32_t priority, AllowedStatePredicate allowed_state,
                                      DebugMenuLineState line_item_state, int indent_level) {
    insert(std::move(item_name), std::move(action_to_execute), refresh_on_action, priority, std::move(allowed_state),
           DebugMenuLineType::Action, line_item_state, indent_level);
}

void DebugMenuFunction::insert_info(std::string item_name, Engine::Action<> action_to_execute, int32_t priority,
                                    AllowedStatePredicate allowed_state, DebugMenuLineState line_item_state,
                                    int indent_level) {
    insert(std::move(item_name), std::move(action_to_execute), false, priority, std::move(allowed_state),
           DebugMenuLineType::Info, line_item_state, indent_level);
}

void DebugMenuFunction::insert_separator(std::string_view prefix, std::string_view postfix, int indent_level) {
    insert(fmt::format("{}{}{}", prefix, SEPARATOR_LINE, postfix), {}, false, -1, {}, DebugMenuLineType::Info,
           DebugMenuLineState::Active, indent_level);
}

void DebugMenuFunction::insert(MenuFunction menu_item) {
    menu_item.ID = ++m_line_count;
    if (!menu_item.Function) {
        menu_item.Function = [name = menu_item.Name] { no_operation(name); };
        menu_item.LineItemType = DebugMenuLineType::Info;
    }
    if (menu_item.Priority < 0) {
        menu_item.Priority = static_cast<int32_t>(m_function_list.size()) + UNPRIORITIZED_MENU_ITEM_BASE_PRIORITY;
        m_function_list.push_back(std::move(menu_item));
        return;
    }
    m_function_list.push_back(std::move(menu_item));
    std::ranges::stable_sort(m_function_list, {}, &MenuFunction::Priority);
}

void DebugMenuFunction::sort_as_menu() {
    std::erase_if(m_function_list, [](const MenuFunction& line) { return line.Name == SEPARATOR_LINE; });
    if (m_function_list.empty()) return;

    std::optional<MenuFunction> ostrik_entry;
    const auto ostrik = std::ranges::find_if(
        m_function_list, [](const MenuFunction& line) { return line.Name.find(OSTRIK) != std::string::npos; });
    if (ostrik != m_function_list.end()) {
        ostrik_entry = *ostrik;
        std::erase_if(m_function_list,
                      [](const MenuFunction& line) { return line.Name.find(OSTRIK) != std::string::npos; });
    }

    const auto separator = [this] {
        return MenuFunction(
            std::string(SEPARATOR_LINE), m_line_count, [] { no_operation(std::string(SEPARATOR_LINE)); }, false, 0, {},
            DebugMenuLineType::Info, DebugMenuLineState::Active);
    };

    auto& lines = m_function_list;
    const bool any_prioritised = std::ranges::any_of(lines, [](const MenuFunction& l) { return !is_unprioritised(l); });
    const bool any_differs = !lines.empty() && std::ranges::any_of(lines, [&](const MenuFunction& l) {
        return l.Priority != lines.front().Priority;
    });
    if (any_prioritised && any_differs) {
        std::ranges::stable_sort(lines, {}, &MenuFunction::Priority);
        std::vector<MenuFunction> sorted;
        const size_t n = lines.size();
        const auto opens_run = [&](size_t i) { return i + 1 < n && lines[i + 1].Priority == lines[i].Priority; };
        size_t i = 0;
        while (i < n) {
            if (is_unprioritised(lines[i])) {
                std::vector<MenuFunction> rest(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end());
                std::ranges::stable_sort(rest, text_less);
                std::ranges::move(rest, std::back_inserter(sorted));
                break;
            }
            std::vector<MenuFunction> group{lines[i]};
            size_t next = i + 1;
            if (opens_run(i)) {
                while (next < n && lines[next].Priority == lines[i].Priority && !is_unprioritised(lines[next]))
                    group.push_back(lines[next++]);
                std::ranges::stable_sort(group, text_less);
            } else {
                while (next < n && !is_unprioritised(lines[next]) && !opens_run(next)) group.push_back(lines[next++]);
            }
            if (next < n) group.push_back(separator());
            std::ranges::move(group, std::back_inserter(sorted));
            i = next;
        }
        lines = std::move(sorted);
    } else {
        std::ranges::stable_sort(lines, text_less);
    }

    if (ostrik_entry) {
        lines.push_back(separator());
        lines.push_back(std::move(*ostrik_entry));
    }
}

void DebugMenuFunction::no_operation(const std::string& item_name) {
    Engine::Clipboard::set_text(item_name);
}

}  // namespace Ostrik
