/*
 * Holds the authored look of the debug menu beside the pixel values computed from it. Percentage
 * members are fractions, so 0.5 means half of the screen and not 0.5 percent. Pixel accessors such
 * as MainButtonFontSize hold useful values only after initialize, which Instance runs on loading.
 * The instance and the changed event are static, so the whole program shares one set of options
 * and one list of listeners.
 */
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "framework/diagnostics/debug_menu/debug_menu_function.h"

namespace Ostrik {

/// How the debug menu looks and where it sits; keeps the placement a tester forces by touch across runs.
class DebugMenuOptions : public Engine::DataAsset {
public:
    static constexpr std::string_view ASSET_FILE_NAME = "DebugMenuOptions";
    static constexpr Engine::Color DEFAULT_GAME_TEXT_COLOR{1, 0, 0, 1};
    // Completed with an axis name to give x and y a key each. Changing this prefix or the scale
    // key leaves placements saved earlier unread.
    static constexpr std::string_view FORCED_POSITION_SAVE_KEY_PREFIX = "DebugMenu::ForcedPosition.";
    static constexpr std::string_view FORCED_SCALE_SAVE_KEY = "DebugMenu::ForcedScale";
    // Both format lists are read with the same index, so they must keep the same length and
    // matching order, and initialize checks against that length of 3. The label replaces {0}: at
    // index 1, Audio becomes "Audio..." as an entry and "...Audio" as the way back.
    static constexpr std::array<std::string_view, 3> MENU_ITEM_FORMATS{"[{0}]", "{0}...", "{0} →"};
    static constexpr std::array<std::string_view, 3> GO_BACK_FORMATS{"[{0}]", "...{0}", "← {0}"};

    // Belongs to the class and not to the loaded asset, so listeners stay registered when
    // reset_instance drops the asset.
    static inline Engine::Event<> on_editor_options_changed_event;

    static void describe(Engine::TypeInfo<DebugMenuOptions>& type);

    /// Loaded and initialised on first use; null, with an error, while it cannot be loaded.
    static DebugMenuOptions* Instance();
    /// Forgets the loaded one, for tests.
    static void reset_instance() { s_instance = {}; }

    // Can be called repeatedly, and recomputes from the authored and forced values and the current
    // screen size. It does not raise the changed event; fire_changed_event does both.
    void initialize();
    void load_adjusted_size();
    Engine::Color get_text_color(DebugMenuLineType type, DebugMenuLineState state, bool is_editor_display) const;

    /// Upper-left screen pixels.
    void set_forced_display_position(Engine::Vec2 position);
    void set_forced_display_scale(float scale);
    void reset_display();
    void save_current_forced_display() const;
    void fire_changed_event();

    const std::string& MenuItemFormat();
    const std::string& GoBackFormat();

    const std::string& MainButtonText() const { return m_main_button_text; }
    // The authored value before any forced scale; MainButtonFontSize gives the scaled size in
    // pixels.
    float MainButtonFontSizePercentage() const { return m_main_button_font_size_percentage; }
    float BaseFontSizePercentage() const { return m_base_font_size_percentage; }
    // The authored location even while another is forced; DisplayLocation gives the one in effect,
    // in pixels.
    Engine::Vec2 DisplayLocationPercentage() const { return m_display_location_percentage; }
    float MaxScreenWidthPercentage() const { return m_max_screen_width_percentage; }
    int MainButtonFontSize() const { return m_main_button_font_size; }
    int BaseFontSize() const { return m_base_font_size; }
    Engine::Vec2 DisplayLocation() const { return m_display_location; }
    // Also true when the position was read from the preferences, not just when it was set in this
    // run.
    bool DisplayLocationForced() const { return m_forced_display_location_percentage.has_value(); }
    bool DisplayScaleForced() const { return m_forced_display_scale_percentage.has_value(); }
    float MaxLineWidth() const { return m_max_width; }
    int MaxLines() const { return m_max_line_items; }
    Engine::Color BackgroundColor() const { return m_background_color; }
    Engine::Color HighlightColor() const { return m_highlight_color; }
    Engine::Color HighlightColorInactive() const { return m_highlight_color_inactive; }
    bool Ascending() const { return m_ascending; }
    bool LeftHandOriented() const { return m_left_hand_oriented; }
    Engine::Vec2 DebugQuickDisplayPercentagePosition() const { return m_debug_quick_display_percentage_position; }
    Engine::Vec2 DebugQuickDisplayPercentageSize() const { return m_debug_quick_display_percentage_size; }
    // Its x and y are an anchor and not necessarily the upper-left corner.
    // DebugQuickDisplayScreenQuadrant tells which corner of the area lies there.
    const Engine::Rect& DebugQuickDisplayRect() const { return m_debug_quick_display_rect; }
    Engine::Color DebugQuickTextColor() const { return m_debug_quick_text_color; }
    Engine::Color DebugQuickBackgroundColor() const { return m_debug_quick_background_color; }
    int MenuItemFormatIndex() const { return m_menu_item_format_index; }
    Engine::Vec2 DebugQuickDisplayScreenQuadrant() const { return m_debug_quick_display_screen_quadrant; }

private:
    static inline Engine::Ref<DebugMenuOptions> s_instance;

    std::string m_main_button_text = "[Debug]";
    float m_main_button_font_size_percentage = 0.04f;
    float m_base_font_size_percentage = 0.04f;
    Engine::Vec2 m_display_location_percentage{0, 0};
    float m_max_screen_width_percentage = 0.5f;
    int m_max_line_items = 15;
    DebugMenuLineTypeColor m_game_menu_text_colors, m_game_menu_text_colors_inactive, m_game_menu_text_colors_disabled;
    DebugMenuLineTypeColor m_editor_menu_text_colors, m_editor_menu_text_colors_inactive,
        m_editor_menu_text_colors_disabled;
    Engine::Color m_background_color{0, 0, 0, 0.8f};
    Engine::Color m_highlight_color{1, 1, 1, 0.8f};
    Engine::Color m_highlight_color_inactive{0.5f, 0.5f, 0.5f, 0.8f};
    Engine::Vec2 m_debug_quick_display_percentage_position{0, 0};
    Engine::Vec2 m_debug_quick_display_percentage_size{0.2f, 0.1f};
    Engine::Color m_debug_quick_text_color{1, 0, 0, 1};
    Engine::Color m_debug_quick_background_color{0, 0, 0, 0.8f};
    int m_menu_item_format_index = 0;

    int m_main_button_font_size = 0;
    int m_base_font_size = 0;
    // Empty means the authored location applies. The value is a fraction of the screen, like the
    // authored one.
    std::optional<Engine::Vec2> m_forced_display_location_percentage;
    // Empty counts as a scale of 1.
    std::optional<float> m_forced_display_scale_percentage;
    Engine::Vec2 m_display_location{0, 0};
    bool m_ascending = false;
    bool m_left_hand_oriented = true;
    float m_max_width = 0;
    Engine::Rect m_debug_quick_display_rect;
    Engine::Vec2 m_debug_quick_display_screen_quadrant{-1, 1};
    // Scaled copies, kept apart so that the authored percentages are never overwritten.
    float m_actual_main_button_font_size_percentage = 0;
    float m_actual_base_font_size_percentage = 0;
    float m_actual_max_screen_width_percentage = 0;
    std::string m_menu_item_format, m_go_back_format;
};

}  // namespace Ostrik
