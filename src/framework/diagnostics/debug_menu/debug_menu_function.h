#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/geometry.h"
#include "engine/core/named_enum.h"

namespace Ostrik {

/// What a line of a debug page is.
ENGINE_ENUM(DebugMenuLineType, Menu = 0, Action = 1, Info = 2, COUNT = 3);
/// How a line is drawn and whether a click runs it.
ENGINE_ENUM(DebugMenuLineState, INVALID = -1, Active = 0, Inactive = 1, Disabled = 2);

/// Text colour of each line type.
using DebugMenuLineTypeColor = std::map<DebugMenuLineType, Engine::Color>;

/// One line of a debug page. Pages hold copies.
struct MenuFunction {
    using AllowedStatePredicate = Engine::Delegate<bool()>;

    MenuFunction() = default;
    MenuFunction(std::string name, int id, Engine::Action<> function, bool refresh_on_action, int priority = -1,
                 AllowedStatePredicate allowed_state = {}, DebugMenuLineType line_item_type = DebugMenuLineType::Menu,
                 DebugMenuLineState line_item_state = DebugMenuLineState::Active);

    /// 1, 2, 3 ... within its page, in the order of insertion; the display's back line has -1.
    int32_t ID = 0;
    std::string Name;
    Engine::Action<> Function;
    bool ShouldRefreshMenuOnAction = false;
    int32_t Priority = -1;
    DebugMenuLineType LineItemType = DebugMenuLineType::Menu;
    /// Asked at every pass; the line is left out while it answers false. Empty: always shown.
    AllowedStatePredicate AllowedState;
    DebugMenuLineState LineItemState = DebugMenuLineState::Active;
};

/// One page of the debug menu: its lines and the action that builds it.
class DebugMenuFunction {
public:
    using AllowedStatePredicate = MenuFunction::AllowedStatePredicate;

    static constexpr int32_t UNPRIORITIZED_MENU_ITEM_BASE_PRIORITY = 100000;
    static constexpr int32_t UNPRIORITIZED_SECONDARY_MENU_ITEM_BASE_PRIORITY = 1000000;
    static constexpr std::string_view SEPARATOR_LINE = "-----";
    static constexpr std::string_view INDENTATION = " ";
    /// A page's own name when none is given and its builder is no plain function or method.
    static constexpr std::string_view ANONYMOUS_IDENTIFIER = "debug_page";

    /// Without an interval it takes `DefaultAutoRefreshInterval`; without an identifier, a name of its builder, so
    /// that a page rebuilt by the same function or method replaces itself. Builders that are lambdas name their page.
    explicit DebugMenuFunction(Engine::Action<> populate, std::optional<float> auto_refresh_interval = {},
                               std::string function_identifier = {});

    static float DefaultAutoRefreshInterval() { return s_default_auto_refresh_interval; }
    static void set_default_auto_refresh_interval(float seconds) { s_default_auto_refresh_interval = seconds; }

    void insert(std::string item_name, Engine::Action<> action_to_execute = {}, bool refresh_on_action = false,
                int32_t priority = -1, AllowedStatePredicate allowed_state = {},
                DebugMenuLineType line_item_type = DebugMenuLineType::Menu,
                DebugMenuLineState line_item_state = DebugMenuLineState::Active, int indent_level = 0);
    void insert_menu(std::string item_name, Engine::Action<> action_to_execute = {}, int32_t priority = -1,
                     AllowedStatePredicate allowed_state = {},
                     DebugMenuLineState line_item_state = DebugMenuLineState::Active, int indent_level = 0);
    /// Refreshes the page after its action unless told otherwise.
    void insert_action(std::string item_name, Engine::Action<> action_to_execute = {}, bool refresh_on_action = true,
                       int32_t priority = -1, AllowedStatePredicate allowed_state = {},
                       DebugMenuLineState line_item_state = DebugMenuLineState::Active, int indent_level = 0);
    void insert_info(std::string item_name, Engine::Action<> action_to_execute = {}, int32_t priority = -1,
                     AllowedStatePredicate allowed_state = {},
                     DebugMenuLineState line_item_state = DebugMenuLineState::Active, int indent_level = 0);
    void insert_separator(std::string_view prefix = {}, std::string_view postfix = {}, int indent_level = 0);
    /// Gives the line its id; a line without an action copies its text when clicked.
    void insert(MenuFunction menu_item);

    /// Groups the lines by priority, with the framework entry last below a separator.
    void sort_as_menu();

    /// Puts the text on the clipboard.
    static void no_operation(const std::string& item_name);

    const std::vector<MenuFunction>& FunctionList() const { return m_function_list; }
    std::vector<MenuFunction>& FunctionList() { return m_function_list; }
    void set_function_list(std::vector<MenuFunction> lines) { m_function_list = std::move(lines); }
    const Engine::Action<>& Populate() const { return m_populate; }
    void set_populate(Engine::Action<> populate) { m_populate = std::move(populate); }
    float AutoRefreshInterval() const { return m_auto_refresh_interval; }
    void set_auto_refresh_interval(float seconds) { m_auto_refresh_interval = seconds; }
    const std::string& Identifier() const { return m_identifier; }
    void set_identifier(std::string identifier) { m_identifier = std::move(identifier); }
    int32_t LineCount() const { return m_line_count; }

    /// The name a page takes from its builder.
    static std::string identifier_of(const Engine::Action<>& populate);

private:
    static inline float s_default_auto_refresh_interval = -1;

    int32_t m_line_count = 0;
    std::vector<MenuFunction> m_function_list;
    Engine::Action<> m_populate;
    float m_auto_refresh_interval = -1;
    std::string m_identifier;
};

class DebugMenuHelper {
public:
    /// On/off lines: on is drawn active, off inactive.
    static DebugMenuLineState get_toggle_state(bool is_active) {
        return is_active ? DebugMenuLineState::Active : DebugMenuLineState::Inactive;
    }
};

}  // namespace Ostrik
