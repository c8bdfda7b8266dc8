/*
 * Turns authored fractions of the screen into the pixel sizes, positions and line formats the
 * debug menu uses. Instance loads the asset and runs initialize, which prefers a position and
 * scale forced in memory, then saved ones, then the authored values. The setters change only
 * memory and go through fire_changed_event, which recomputes everything before it tells listeners.
 * A forced value reaches the preferences only through save_current_forced_display. Pixel values
 * reflect the screen size at the last computation, so a resize needs initialize again.
 */
#include "framework/diagnostics/debug_menu/debug_menu_options.h"

#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"
#include "engine/device/preferences.h"
#include "engine/render/screen.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {
namespace {

// Saving, loading and deleting all build their key here, so they agree on it: axis "x" gives
// "DebugMenu::ForcedPosition.x".
std::string position_key(std::string_view axis) {
    return std::string(DebugMenuOptions::FORCED_POSITION_SAVE_KEY_PREFIX) + std::string(axis);
}

float screen_width() {
    return static_cast<float>(Engine::Screen::Width());
}
float screen_height() {
    return static_cast<float>(Engine::Screen::Height());
}

}  // namespace

// Registers the authored settings alone. The forced placement and the values initialize derives
// stay out, as they come from the preferences, the setters or the current screen.
void DebugMenuOptions::describe(Engine::TypeInfo<DebugMenuOptions>& type) {
    type.base<DataAsset>()
        .field("m_main_button_text", &DebugMenuOptions::m_main_button_text)
        .field("m_main_button_font_size_percentage", &DebugMenuOptions::m_main_button_font_size_percentage)
        .field("m_base_font_size_percentage", &DebugMenuOptions::m_base_font_size_percentage)
        .field("m_display_location_percentage", &DebugMenuOptions::m_display_location_percentage)
        .field("m_max_screen_width_percentage", &DebugMenuOptions::m_max_screen_width_percentage)
        .field("m_max_line_items", &DebugMenuOptions::m_max_line_items)
        .field("m_game_menu_text_colors", &DebugMenuOptions::m_game_menu_text_colors)
        .field("m_game_menu_text_colors_inactive", &DebugMenuOptions::m_game_menu_text_colors_inactive)
        .field("m_game_menu_text_colors_disabled", &DebugMenuOptions::m_game_menu_text_colors_disabled)
        .field("m_editor_menu_text_colors", &DebugMenuOptions::m_editor_menu_text_colors)
        .field("m_editor_menu_text_colors_inactive", &DebugMenuOptions::m_editor_menu_text_colors_inactive)
        .field("m_editor_menu_text_colors_disabled", &DebugMenuOptions::m_editor_menu_text_colors_disabled)
        .field("m_background_color", &DebugMenuOptions::m_background_color)
        .field("m_highlight_color", &DebugMenuOptions::m_highlight_color)
        .field("m_highlight_color_inactive", &DebugMenuOptions::m_highlight_color_inactive)
        .field("m_debug_quick_display_percentage_position",
               &DebugMenuOptions::m_debug_quick_display_percentage_position)
        .field("m_debug_quick_display_percentage_size", &DebugMenuOptions::m_debug_quick_display_percentage_size)
        .field("m_debug_quick_text_color", &DebugMenuOptions::m_debug_quick_text_color)
        .field("m_debug_quick_background_color", &DebugMenuOptions::m_debug_quick_background_color)
        .field("m_menu_item_format_index", &DebugMenuOptions::m_menu_item_format_index);
}

DebugMenuOptions* DebugMenuOptions::Instance() {
    if (!s_instance) {
        s_instance = Engine::Resources::load<DebugMenuOptions>(ASSET_FILE_NAME);
        // A failed load leaves s_instance empty, so the next call tries again and logs again if it
        // still fails.
        if (!s_instance) {
            DebugManager::log_error("DebugMenuOptions: Instance:get: instance resource could not be loaded!");
            return nullptr;
        }
        s_instance->initialize();
    }
    return s_instance.get();
}

void DebugMenuOptions::initialize() {
    const float width = screen_width();
    const float height = screen_height();
    // A position already in memory wins over the saved one, so repeated calls do not undo what was
    // forced in this run. Testing the x key is enough because save_current_forced_display writes x
    // and y together.
    if (!m_forced_display_location_percentage && Engine::Preferences::has_key(position_key("x")))
        m_forced_display_location_percentage = Engine::Vec2(Engine::Preferences::get_float(position_key("x")),
                                                            Engine::Preferences::get_float(position_key("y")));
    if (!m_forced_display_scale_percentage && Engine::Preferences::has_key(FORCED_SCALE_SAVE_KEY))
        m_forced_display_scale_percentage = Engine::Preferences::get_float(FORCED_SCALE_SAVE_KEY, 1);

    // On a 1920 by 1080 screen the fraction (0.25, 0.75) becomes pixel (480, 810). As 540 < 810
    // the menu is ascending, and as 480 < 960 it is left-hand oriented. A location exactly on a
    // centre line gives false for that test.
    const Engine::Vec2 fraction = m_forced_display_location_percentage.value_or(m_display_location_percentage);
    m_display_location = {fraction.x * width, fraction.y * height};
    m_ascending = height / 2 < m_display_location.y;
    m_left_hand_oriented = m_display_location.x < width / 2;

    // Has to follow the reading of the saved scale above, or the sizes would be computed with a
    // scale of 1.
    load_adjusted_size();

    m_debug_quick_display_rect = {
        m_debug_quick_display_percentage_position.x * width, m_debug_quick_display_percentage_position.y * height,
        m_debug_quick_display_percentage_size.x * width, m_debug_quick_display_percentage_size.y * height};
    // The signs name the half of the screen that holds the anchor: x is -1 on the left and 1 on
    // the right, y is 1 in the upper half and -1 in the lower. An anchor at the exact centre gives
    // (1, 1).
    m_debug_quick_display_screen_quadrant = {width / 2 > m_debug_quick_display_rect.x ? -1.0f : 1.0f,
                                             height / 2 < m_debug_quick_display_rect.y ? -1.0f : 1.0f};

    // The index comes from the asset, so it is checked before it is used on the arrays. Anything
    // outside 0 to 2 falls back to 0 for both formats.
    const bool valid_index = m_menu_item_format_index >= 0 && m_menu_item_format_index < 3;
    const size_t index = valid_index ? static_cast<size_t>(m_menu_item_format_index) : 0;
    m_menu_item_format = MENU_ITEM_FORMATS[index];
    m_go_back_format = GO_BACK_FORMATS[index];
}

// Starts from the authored percentages each time, so repeated calls do not compound the scale.
// With scale 1.5 on a 1920 by 1080 screen, the default 0.04 becomes 0.06, and 64.8 is cut to a
// font size of 64. The default width of 0.5 becomes 0.75, or 1440 pixels.
void DebugMenuOptions::load_adjusted_size() {
    const float scale = m_forced_display_scale_percentage.value_or(1);
    m_actual_main_button_font_size_percentage = m_main_button_font_size_percentage * scale;
    m_actual_base_font_size_percentage = m_base_font_size_percentage * scale;
    m_actual_max_screen_width_percentage = m_max_screen_width_percentage * scale;
    m_main_button_font_size = static_cast<int>(m_actual_main_button_font_size_percentage * screen_height());
    m_base_font_size = static_cast<int>(m_actual_base_font_size_percentage * screen_height());
    m_max_width = m_actual_max_screen_width_percentage * screen_width();
}

// Picks a colour table by state and by editor or game display, then looks up the line type in it.
// The red default is the answer for an unknown state or a type without an entry, in the editor as
// well.
Engine::Color DebugMenuOptions::get_text_color(DebugMenuLineType type, DebugMenuLineState state,
                                               bool is_editor_display) const {
    const DebugMenuLineTypeColor* colors = nullptr;
    switch (state) {
        case DebugMenuLineState::Active:
            colors = is_editor_display ? &m_editor_menu_text_colors : &m_game_menu_text_colors;
            break;
        case DebugMenuLineState::Inactive:
            colors = is_editor_display ? &m_editor_menu_text_colors_inactive : &m_game_menu_text_colors_inactive;
            break;
        case DebugMenuLineState::Disabled:
            colors = is_editor_display ? &m_editor_menu_text_colors_disabled : &m_game_menu_text_colors_disabled;
            break;
        default:
            DebugManager::log_error("DebugMenuOptions: get_game_text_color: unexpected DebugMenuLineState provided: " +
                                    Engine::EnumTable::of<DebugMenuLineState>().to_string(static_cast<int>(state)));
            return DEFAULT_GAME_TEXT_COLOR;
    }
    const auto found = colors->find(type);
    return found == colors->end() ? DEFAULT_GAME_TEXT_COLOR : found->second;
}

// Keeps the position as a fraction, so it holds its relative place on another screen size: x 480
// on a 1920 wide screen is kept as 0.25, which initialize turns into 320 on a 1280 wide one.
void DebugMenuOptions::set_forced_display_position(Engine::Vec2 position) {
    m_forced_display_location_percentage = Engine::Vec2(position.x / screen_width(), position.y / screen_height());
    fire_changed_event();
}

// The scale multiplies the authored sizes, and 1 leaves them as they are.
void DebugMenuOptions::set_forced_display_scale(float scale) {
    m_forced_display_scale_percentage = scale;
    load_adjusted_size();
    fire_changed_event();
}

void DebugMenuOptions::reset_display() {
    m_forced_display_location_percentage.reset();
    m_forced_display_scale_percentage.reset();
    // The saved keys must be gone before the event fires, because initialize would otherwise read
    // them back and force the old placement again.
    Engine::Preferences::delete_key(position_key("x"));
    Engine::Preferences::delete_key(position_key("y"));
    Engine::Preferences::delete_key(FORCED_SCALE_SAVE_KEY);
    fire_changed_event();
}

// Writes only what is forced. A value that is not forced leaves its saved key untouched; removing
// keys is the work of reset_display.
void DebugMenuOptions::save_current_forced_display() const {
    if (m_forced_display_location_percentage) {
        Engine::Preferences::set_float(position_key("x"), m_forced_display_location_percentage->x);
        Engine::Preferences::set_float(position_key("y"), m_forced_display_location_percentage->y);
    }
    if (m_forced_display_scale_percentage)
        Engine::Preferences::set_float(FORCED_SCALE_SAVE_KEY, *m_forced_display_scale_percentage);
}

// Recomputes first, so that listeners reading the options in their handler get the new values.
void DebugMenuOptions::fire_changed_event() {
    initialize();
    on_editor_options_changed_event.raise();
}

const std::string& DebugMenuOptions::MenuItemFormat() {
    // Empty means initialize has not run yet, since none of the formats is an empty string. The
    // reference returned is to the member, so its text changes if a later initialize picks another
    // format.
    if (m_menu_item_format.empty()) initialize();
    return m_menu_item_format;
}

const std::string& DebugMenuOptions::GoBackFormat() {
    if (m_go_back_format.empty()) initialize();
    return m_go_back_format;
}

}  // namespace Ostrik
