#pragma once

#include <array>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/gui.h"
#include "framework/diagnostics/debug_menu/debug_menu_function.h"

namespace Ostrik {

/// The debug menu over the game in debug builds: a main button and, while open, the lines of the page on top.
class DebugMenuDisplay : public Engine::GuiBehaviour {
public:
    static constexpr std::string_view COLOR_STRING_FORMAT = "<color={0}>{1}</color>";
    static constexpr float HEIGHT_BUFFER = 4.0f;
    static constexpr float WIDTH_BUFFER = 6.0f;
    static constexpr float LINE_ITEM_HIGHLIGHT_TIME = 0.25f;
    static constexpr std::string_view LINE_ITEM_NAME_GO_BACK = "Go Back";
    static constexpr std::string_view BUTTON_LABEL_EXPAND_MENU = ">";
    static constexpr std::string_view BUTTON_LABEL_SHRINK_MENU = "<";
    static constexpr float REPOSITION_REQUEST_DELAY_TIME = 1.0f;
    static constexpr int REPOSITION_RESET_TIMES_MENU_OPENED = 5;
    static constexpr std::string_view LINE_ITEM_NAME_OSTRIK = "Ostrik";
    static constexpr std::string_view GAME_OPTION_SYSTEM_HIDDEN = "DebugMenuHidden";
    static constexpr std::string_view MAIN_MENU_IDENTIFIER = "main_menu";
    static constexpr std::string_view OSTRIK_MENU_IDENTIFIER = "ostrik_menu";

    // Areas published to the input manager so that touches there do not reach the game.
    static constexpr std::string_view BLOCKER_BUTTON = "DebugMenu.Button";
    static constexpr std::string_view BLOCKER_MENU = "DebugMenu.Menu";
    static constexpr std::string_view BLOCKER_NEXT = "DebugMenu.Next";
    static constexpr std::string_view BLOCKER_PREVIOUS = "DebugMenu.Previous";
    static constexpr std::string_view BLOCKER_EXPAND = "DebugMenu.Expand";
    static constexpr std::string_view BLOCKER_QUICK_CONTEXT = "DebugMenuQuickContext.Button";

    /// Drawing happens only while it is true; `initialize` sets it when it has no value.
    static inline std::optional<bool> SystemVisible;
    /// Hidden by the tester.
    static inline bool IsSystemHidden = false;

    static DebugMenuDisplay& Instance();
    /// Whether the display exists, without making it.
    static bool Exists() { return static_cast<bool>(s_instance); }

    /// Once only; does nothing outside debug builds.
    void initialize();
    bool IsSystemEnabled() const { return m_system_enabled; }
    bool IsInitialized() const { return m_initialized; }

    /// A page with the identifier of the one on top replaces it; any other is pushed.
    void open_sub_menu(const std::shared_ptr<DebugMenuFunction>& menu);
    void open_sub_menu(DebugMenuFunction menu) { open_sub_menu(std::make_shared<DebugMenuFunction>(std::move(menu))); }
    void refresh_menu();
    void go_back_a_menu();
    void close_menu();
    void set_current_menu(const std::shared_ptr<DebugMenuFunction>& menu);
    int MenuStackCount() const { return static_cast<int>(m_menu_stack.size()); }
    bool IsMenuOpen() const { return m_menu_open; }
    void set_menu_open(bool is_open);
    const std::shared_ptr<DebugMenuFunction>& CurrentMenu() const { return m_current_menu; }
    const std::shared_ptr<DebugMenuFunction>& MainMenu() const { return m_main_menu; }
    const std::shared_ptr<DebugMenuFunction>& OstrikMenu() const { return m_ostrik_menu; }
    int FunctionIndex() const { return m_function_index; }
    int HighlightedItemID() const { return m_current_highlighted_item_id; }
    bool IsRepositionActive() const { return m_reposition_active; }

    static void toggle_display(bool retain_across_sessions);
    static void clear_all_input_blockers();

    void activate_reposition();
    void reset_position();
    void on_up_click();
    void on_down_click();

    static std::string get_colored_string(std::string_view color_code, std::string_view text);
    static std::string get_colored_string(Engine::Color color, std::string_view text);
    Engine::Color get_line_color(DebugMenuLineType type, DebugMenuLineState state) const;
    static bool is_function_state_requirement_valid(const MenuFunction& line);
    void update_options();
    void on_display_options_changed_listener();

    // The fixed menus, filled from the registry.
    void load_main_menu();
    void populate_main_menu();
    void populate_ostrik_menu();
    void ostrik_menu_display_function();
    void add_main_menu_method(std::string label, Engine::Action<> method, int32_t priority = -1,
                              MenuFunction::AllowedStatePredicate allowed_state = {});

    /// One frame of reposition mode, with the touches in lower-left screen pixels.
    void handle_reposition_touches(const std::vector<Engine::Vec2>& touch_positions);

    void on_gui() override;

protected:
    void on_update() override;

private:
    using Colors = std::array<Engine::Color, static_cast<int>(DebugMenuLineType::COUNT)>;

    float draw_function_menu(float start_y, bool changed);
    float draw_line(const MenuFunction& line, float y, bool& shrunk, float& width);
    void draw_up_and_down_options(float end_y, bool changed);
    void draw_expand_options(float centre_y, bool shrunk, bool changed);
    void restore_alignment();
    void clear_highlight();
    bool is_fixed_menu(const DebugMenuFunction* menu) const;
    void publish(std::string_view key, const Engine::Rect& upper_left_rect) const;
    static void remove_blocker(std::string_view key);

    static inline Engine::Ref<DebugMenuDisplay> s_instance;

    bool m_system_enabled = false;
    Engine::GuiStyle m_main_button_gui_style;
    Engine::GuiStyle m_gui_style;
    Engine::GuiStyle m_gui_highlight_style;
    Engine::GuiStyle m_gui_highlight_style_inactive;
    Colors m_text_colors_active{}, m_text_colors_inactive{}, m_text_colors_disabled{};
    float m_current_max_width = 0;
    float m_max_width_expanded = 0;
    float m_max_width_expanded_no_scrolling = 0;
    bool m_menu_open = false;
    bool m_menu_expanded = true;
    Engine::Rect m_up_down_button_rect;
    Engine::Rect m_expand_button_rect;
    std::vector<std::shared_ptr<DebugMenuFunction>> m_menu_stack;
    std::shared_ptr<DebugMenuFunction> m_main_menu, m_ostrik_menu;
    std::shared_ptr<DebugMenuFunction> m_current_menu;
    float m_last_refresh_time = 0;
    int m_function_index = 0;
    std::string m_back_selection_text{LINE_ITEM_NAME_GO_BACK};
    bool m_display_changed = false;
    bool m_is_current_highlighted_item_usable = true;
    float m_highlight_time = 0;
    int m_current_highlighted_item_id = INT_MIN;
    bool m_reposition_requested = false;
    float m_reposition_request_delay = 0;
    bool m_reposition_active = false;
    bool m_reposition_touch_started = false;
    std::optional<float> m_reposition_scale_distance;
    int m_reposition_force_reset_count = 0;
    bool m_initialized = false;
};

}  // namespace Ostrik
