/*
 * Draws the on-screen debug menu and runs the actions of the lines that are clicked. Open pages
 * sit on m_menu_stack, and m_current_menu is the page on show. on_update handles repositioning,
 * the wheel, timed refreshes and the ageing of the highlight, while on_gui draws the buttons and
 * lines from the same state. Clicks, scrolling and page changes set m_display_changed, and the
 * next visible on_gui pass then publishes the rectangles that block input again.
 */
#include "framework/diagnostics/debug_menu/debug_menu_display.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/async/frame_time.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "framework/diagnostics/debug_menu/debug_menu_options.h"
#include "framework/diagnostics/debug_menu/debug_menu_registry.h"
#include "framework/diagnostics/gui/imgui_helper.h"
#include "framework/diagnostics/qa/qa_toolkit_game_options.h"
#include "framework/foundation/input/input_manager.h"
#include "framework/foundation/runtime/persistent_component.h"

namespace Ostrik {
namespace {

using Engine::Color;
using Engine::Rect;
using Engine::Vec2;

constexpr const char* NAME = "DebugMenuDisplay";
constexpr float MAIN_BUTTON_WIDTH_PADDING = 12;
constexpr float MAIN_BUTTON_HEIGHT_PADDING = 8;
constexpr float PAGING_BUTTON_SCREEN_SHARE = 0.1f;
constexpr float EXPAND_BUTTON_SCREEN_SHARE = 0.05f;

float screen_height() {
    return static_cast<float>(Engine::Screen::Height());
}

int index_of(DebugMenuLineType type) {
    return static_cast<int>(type);
}

}  // namespace

DebugMenuDisplay& DebugMenuDisplay::Instance() {
    const bool is_new = !s_instance;
    DebugMenuDisplay& display = find_or_create_persistent(s_instance, NAME);
    if (is_new) display.initialize();
    return display;
}

void DebugMenuDisplay::initialize() {
    // Set first, so a nested call made while the menus are being built would return at once.
    if (std::exchange(m_initialized, true)) return;
    m_system_enabled = Engine::Device::IsDebugBuild();
    if (!m_system_enabled) return;
    DebugMenuOptions* options = DebugMenuOptions::Instance();
    if (!options) {
        // Its failure is logged; without the options nothing can be laid out.
        m_system_enabled = false;
        return;
    }

    bool is_hidden = false;
    // Hidden only if the stored option can be read and is true; a failed read leaves the menu
    // visible.
    IsSystemHidden = QAToolkitGameOptions::Instance().try_get_bool(GAME_OPTION_SYSTEM_HIDDEN, is_hidden) && is_hidden;
    if (!SystemVisible) SystemVisible = true;
    m_back_selection_text = fmt::format(fmt::runtime(options->GoBackFormat()), LINE_ITEM_NAME_GO_BACK);

    on_display_options_changed_listener();

    // Both buttons are squares sized by screen height: at 1000 pixels, 100 for paging and 50 for
    // expanding. on_gui takes these widths off the room for text.
    const float paging = PAGING_BUTTON_SCREEN_SHARE * screen_height();
    const float expand = EXPAND_BUTTON_SCREEN_SHARE * screen_height();
    m_up_down_button_rect = {0, 0, paging, paging};
    m_expand_button_rect = {0, 0, expand, expand};

    load_main_menu();
}

// The order of steps matters: update_options must fill the colour tables before get_line_color
// reads them, and m_gui_style must be finished, alignment and text colour included, before the two
// highlight styles are copied from it.
void DebugMenuDisplay::on_display_options_changed_listener() {
    DebugMenuOptions* options = DebugMenuOptions::Instance();
    if (!options) return;
    const auto background = IMGUIHelper::make_gui_texture(options->BackgroundColor());
    m_main_button_gui_style = {.background = background,
                               .font_size = options->MainButtonFontSize(),
                               .alignment = Engine::TextAnchor::UpperCenter,
                               .rich_text = true};
    m_gui_style = {.background = background, .font_size = options->BaseFontSize(), .rich_text = true};
    restore_alignment();
    update_options();
    m_main_button_gui_style.text_color = get_line_color(DebugMenuLineType::Menu, DebugMenuLineState::Active);
    m_gui_style.text_color = m_main_button_gui_style.text_color;
    m_gui_highlight_style = m_gui_style;
    m_gui_highlight_style.background = IMGUIHelper::make_gui_texture(options->HighlightColor());
    m_gui_highlight_style_inactive = m_gui_style;
    m_gui_highlight_style_inactive.background = IMGUIHelper::make_gui_texture(options->HighlightColorInactive());
    // Zero marks the widths as unknown, and the next visible on_gui pass works them out again for
    // the new placement.
    m_max_width_expanded = 0;
    m_max_width_expanded_no_scrolling = 0;
}

// Copies the colours into one table per state, indexed by line type, so that drawing a line need
// not ask the options for its colour.
void DebugMenuDisplay::update_options() {
    const DebugMenuOptions* options = DebugMenuOptions::Instance();
    if (!options) return;
    for (int type = 0; type < index_of(DebugMenuLineType::COUNT); ++type) {
        const auto line_type = static_cast<DebugMenuLineType>(type);
        m_text_colors_active[type] = options->get_text_color(line_type, DebugMenuLineState::Active, false);
        m_text_colors_inactive[type] = options->get_text_color(line_type, DebugMenuLineState::Inactive, false);
        m_text_colors_disabled[type] = options->get_text_color(line_type, DebugMenuLineState::Disabled, false);
    }
}

Color DebugMenuDisplay::get_line_color(DebugMenuLineType type, DebugMenuLineState state) const {
    const int index = index_of(type);
    if (index < 0 || index >= index_of(DebugMenuLineType::COUNT)) return Color::WHITE;
    switch (state) {
        case DebugMenuLineState::Active: return m_text_colors_active[index];
        case DebugMenuLineState::Inactive: return m_text_colors_inactive[index];
        case DebugMenuLineState::Disabled: return m_text_colors_disabled[index];
        default: return Color::WHITE;
    }
}

std::string DebugMenuDisplay::get_colored_string(std::string_view color_code, std::string_view text) {
    return fmt::format(fmt::runtime(COLOR_STRING_FORMAT), color_code, text);
}

std::string DebugMenuDisplay::get_colored_string(Color color, std::string_view text) {
    // Clamps, scales and then rounds: 0.5 gives 127.5, which becomes 128, or 80 in hex, so the
    // channels 1, 0.5 and 0 turn into #FF8000.
    const auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    return get_colored_string(fmt::format("#{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b)),
                              text);
}

bool DebugMenuDisplay::is_function_state_requirement_valid(const MenuFunction& line) {
    return !line.AllowedState || line.AllowedState();
}

// Compares addresses, not identifiers, so another page object with the same identifier does not
// count as fixed.
bool DebugMenuDisplay::is_fixed_menu(const DebugMenuFunction* menu) const {
    return menu && (menu == m_main_menu.get() || menu == m_ostrik_menu.get());
}

void DebugMenuDisplay::clear_highlight() {
    // INT_MIN stands for no highlight; -1 could not, since the go-back line is built with it.
    m_current_highlighted_item_id = INT_MIN;
    m_is_current_highlighted_item_usable = true;
    m_highlight_time = 0;
}

// Pages

void DebugMenuDisplay::open_sub_menu(const std::shared_ptr<DebugMenuFunction>& menu) {
    if (!menu) return;
    // A page with the identifier of the one on top of the stack counts as a new version of it: it
    // is shown without growing the stack, and scroll position and highlight stay. A populate
    // action can therefore call this on every refresh.
    if (!m_menu_stack.empty() && m_menu_stack.back()->Identifier() == menu->Identifier()) {
        m_current_menu = menu;
        m_display_changed = true;
        return;
    }
    m_function_index = 0;
    clear_highlight();
    m_menu_stack.push_back(menu);
    m_current_menu = menu;
    m_display_changed = true;
}

void DebugMenuDisplay::set_current_menu(const std::shared_ptr<DebugMenuFunction>& menu) {
    m_current_menu = menu;
    m_display_changed = true;
}

void DebugMenuDisplay::refresh_menu() {
    if (!m_current_menu || is_fixed_menu(m_current_menu.get())) return;
    // A page that is never rebuilt has nothing to run.
    if (!m_current_menu->Populate()) return;
    // Copied first, because populating may replace m_current_menu and release the page that owns
    // the action.
    const Engine::Action<> populate = m_current_menu->Populate();
    populate();
    m_last_refresh_time = static_cast<float>(Engine::FrameTime::Time());
}

// Resets scroll and highlight itself, because open_sub_menu is called with the page already on top
// of the stack and so takes its early return, which leaves both alone. The refresh then lets the
// older page rebuild its lines.
void DebugMenuDisplay::go_back_a_menu() {
    m_function_index = 0;
    if (m_menu_stack.size() <= 1) return;
    m_menu_stack.pop_back();
    clear_highlight();
    open_sub_menu(m_menu_stack.back());
    refresh_menu();
}

void DebugMenuDisplay::close_menu() {
    m_menu_open = false;
    // The next pass takes the lines' blockers down with them.
    m_display_changed = true;
}

void DebugMenuDisplay::set_menu_open(bool is_open) {
    if (m_menu_open == is_open) return;
    m_menu_open = is_open;
    m_display_changed = true;
}

void DebugMenuDisplay::on_up_click() {
    DebugMenuOptions* options = DebugMenuOptions::Instance();
    if (!options) return;
    // Stops at 0: with 10 lines a page, index 7 goes to 0, not -3.
    m_function_index = std::max(0, m_function_index - options->MaxLines());
    m_display_changed = true;
    refresh_menu();
}

void DebugMenuDisplay::on_down_click() {
    DebugMenuOptions* options = DebugMenuOptions::Instance();
    if (!options || !m_current_menu) return;
    const int count = static_cast<int>(m_current_menu->FunctionList().size());
    // Keeps the last page full: 25 entries at 10 a page scroll from 0 to 10 to 15. The inner max
    // holds the limit at 0 for a list shorter than a page.
    m_function_index = std::min(m_function_index + options->MaxLines(), std::max(0, count - options->MaxLines()));
    m_display_changed = true;
    refresh_menu();
}

// The fixed menus

void DebugMenuDisplay::load_main_menu() {
    if (m_main_menu) return;
    // Stored before it is filled, so a nested call to load_main_menu returns instead of building a
    // second menu.
    m_main_menu = std::make_shared<DebugMenuFunction>(Engine::Action<>(), -1.0f, std::string(MAIN_MENU_IDENTIFIER));
    populate_main_menu();
    open_sub_menu(m_main_menu);
}

void DebugMenuDisplay::populate_main_menu() {
    if (!Engine::Device::IsPlaying() || !m_main_menu) return;
    for (const DebugMenuClass* class_type :
         DebugMenuReflectionHelper::get_tagged_classes<DebugMenuMainFunctionClass>()) {
        DebugMenuReflectionHelper::add_tagged_static_methods(*class_type, m_main_menu.get(), nullptr);
        DebugMenuReflectionHelper::add_tagged_instanced_methods(*class_type, m_main_menu.get(), nullptr);
    }
    m_main_menu->sort_as_menu();
    populate_ostrik_menu();
    if (m_ostrik_menu) {
        m_ostrik_menu->sort_as_menu();
        m_main_menu->insert_menu(std::string(LINE_ITEM_NAME_OSTRIK),
                                 Engine::Action<>(this, &DebugMenuDisplay::ostrik_menu_display_function));
    }
}

void DebugMenuDisplay::populate_ostrik_menu() {
    if (!Engine::Device::IsPlaying() || m_ostrik_menu) return;
    m_ostrik_menu = std::make_shared<DebugMenuFunction>(Engine::Action<>(), -1.0f, std::string(OSTRIK_MENU_IDENTIFIER));
    m_ostrik_menu->insert_action("Reposition", Engine::Action<>(this, &DebugMenuDisplay::activate_reposition));
    m_ostrik_menu->insert_action("Reset Position", Engine::Action<>(this, &DebugMenuDisplay::reset_position));
    SecondaryMenuItems secondary;
    // Filled before the loop, because the same collection is then handed on with every tagged
    // class; the main menu passes null in its place.
    DebugMenuReflectionHelper::populate_secondary_ostrik_items(&secondary);
    for (const DebugMenuClass* class_type :
         DebugMenuReflectionHelper::get_tagged_classes<DebugMenuOstrikFunctionClass>()) {
        DebugMenuReflectionHelper::add_tagged_static_methods(*class_type, m_ostrik_menu.get(), &secondary);
        DebugMenuReflectionHelper::add_tagged_instanced_methods(*class_type, m_ostrik_menu.get(), &secondary);
    }
}

void DebugMenuDisplay::ostrik_menu_display_function() {
    if (m_ostrik_menu) open_sub_menu(m_ostrik_menu);
}

void DebugMenuDisplay::add_main_menu_method(std::string label, Engine::Action<> method, int32_t priority,
                                            MenuFunction::AllowedStatePredicate allowed_state) {
    load_main_menu();
    if (!m_main_menu) return;
    for (const MenuFunction& line : m_main_menu->FunctionList()) {
        // The method identifies a line, so adding the same one under another label is ignored.
        if (line.Function == method) return;
    }
    m_main_menu->insert_menu(std::move(label), std::move(method), priority, std::move(allowed_state));
    m_main_menu->sort_as_menu();
    m_display_changed = true;
}

// Hiding and placement

void DebugMenuDisplay::toggle_display(bool retain_across_sessions) {
    IsSystemHidden = !IsSystemHidden;
    if (retain_across_sessions)
        QAToolkitGameOptions::Instance().set_option(GAME_OPTION_SYSTEM_HIDDEN, Engine::Value(IsSystemHidden));
    // While hidden, on_gui returns before it reaches any blocker, so they have to be taken down
    // here.
    if (IsSystemHidden && Engine::Device::IsPlaying()) clear_all_input_blockers();
}

void DebugMenuDisplay::clear_all_input_blockers() {
    for (const std::string_view key :
         {BLOCKER_BUTTON, BLOCKER_MENU, BLOCKER_NEXT, BLOCKER_PREVIOUS, BLOCKER_EXPAND, BLOCKER_QUICK_CONTEXT})
        remove_blocker(key);
    // on_gui does not consume the flag while hidden, so it lasts until the first visible pass,
    // which publishes the blockers again.
    if (s_instance) s_instance->m_display_changed = true;
}

// Only files the request. on_update counts the delay down and then turns the mode on, so touches
// made in between do not move the menu.
void DebugMenuDisplay::activate_reposition() {
    m_reposition_requested = true;
    m_reposition_request_delay = REPOSITION_REQUEST_DELAY_TIME;
}

void DebugMenuDisplay::reset_position() {
    if (DebugMenuOptions* options = DebugMenuOptions::Instance()) options->reset_display();
    m_display_changed = true;
}

// Called on every update while the mode is active. One finger moves the menu, two scale it, and
// lifting them all ends the mode and saves the placement. Until the first touch an empty list
// changes nothing, so the mode waits for the user.
void DebugMenuDisplay::handle_reposition_touches(const std::vector<Vec2>& touch_positions) {
    DebugMenuOptions* options = DebugMenuOptions::Instance();
    if (!options) return;
    if (!touch_positions.empty()) {
        m_reposition_touch_started = true;
        if (touch_positions.size() == 1) {
            options->set_forced_display_position(IMGUIHelper::convert_screen_coordinates_ul_to_ll(touch_positions[0]));
            // Going down to one finger forgets the old spread, so the next second finger starts a
            // new measure.
            m_reposition_scale_distance.reset();
        } else {
            const Vec2 way = touch_positions[1] - touch_positions[0];
            // The first spread is the base: 200 at the start and 300 now give a scale of 1.5.
            // Touches beyond the second are ignored.
            const float distance = std::hypot(way.x, way.y);
            // Two fingers that start at one point give no measure to scale by.
            if (m_reposition_scale_distance && *m_reposition_scale_distance > 0)
                options->set_forced_display_scale(distance / *m_reposition_scale_distance);
            else if (distance > 0)
                m_reposition_scale_distance = distance;
        }
        m_display_changed = true;
        return;
    }
    if (!m_reposition_touch_started) return;
    m_reposition_active = false;
    m_reposition_touch_started = false;
    m_reposition_scale_distance.reset();
    options->save_current_forced_display();
    m_display_changed = true;
}

// Each frame

void DebugMenuDisplay::on_update() {
    if (m_reposition_requested) {
        // Unscaled time lets the countdown run even while game time is stopped.
        m_reposition_request_delay -= Engine::FrameTime::UnscaledDelta();
        if (m_reposition_request_delay <= 0) {
            m_reposition_requested = false;
            m_reposition_active = true;
            m_reposition_touch_started = false;
        }
    }
    if (m_reposition_active) {
        std::vector<Vec2> touches;
        for (int i = 0; i < InputManager::get_touch_count(); ++i)
            touches.push_back(InputManager::get_touch_position(i));
        handle_reposition_touches(touches);
    }
    // Repositioning, handled above, also works with the menu closed; scrolling, refreshes and
    // highlight ageing need it open.
    if (!m_system_enabled || !m_menu_open) return;

    // Both click handlers refresh the page themselves, so the timed refresh is considered only
    // when the wheel is still. An interval of 0 or less turns it off.
    const float wheel = Engine::Input::Wheel().y;
    if (wheel > 0) {
        on_up_click();
    } else if (wheel < 0) {
        on_down_click();
    } else if (m_current_menu && m_current_menu->AutoRefreshInterval() > 0 &&
               Engine::FrameTime::Time() - m_last_refresh_time >= m_current_menu->AutoRefreshInterval()) {
        refresh_menu();
    }

    // Lower IDs need no timer: INT_MIN means none, and the go-back line clears the highlight as it
    // runs.
    if (m_current_highlighted_item_id >= 1) {
        m_highlight_time += Engine::FrameTime::Delta();
        if (m_highlight_time > LINE_ITEM_HIGHLIGHT_TIME) clear_highlight();
    }
}

// Drawing

void DebugMenuDisplay::publish(std::string_view key, const Rect& upper_left_rect) const {
    InputManager::Instance().set_invalid_bounds(std::string(key),
                                                IMGUIHelper::convert_screen_coordinates_ul_to_ll(upper_left_rect));
}

void DebugMenuDisplay::remove_blocker(std::string_view key) {
    InputManager::Instance().remove_invalid_rect(std::string(key));
}

void DebugMenuDisplay::restore_alignment() {
    const DebugMenuOptions* options = DebugMenuOptions::Instance();
    // Without options the text falls back to the left-hand layout. The main button keeps its own
    // centred alignment.
    const auto alignment =
        !options || options->LeftHandOriented() ? Engine::TextAnchor::UpperLeft : Engine::TextAnchor::UpperRight;
    m_gui_style.alignment = alignment;
    m_gui_highlight_style.alignment = alignment;
    m_gui_highlight_style_inactive.alignment = alignment;
}

void DebugMenuDisplay::on_gui() {
    if (IsSystemHidden || !m_system_enabled || SystemVisible != true) return;
    DebugMenuOptions* options = DebugMenuOptions::Instance();
    if (!options || !m_gui_style.background) return;

    // Taken and cleared up front, so a click handled later in this pass sets the flag anew and the
    // blockers follow in the next pass, when the new layout is drawn.
    const bool changed = std::exchange(m_display_changed, false);
    m_gui_style.text_color = get_line_color(DebugMenuLineType::Menu, DebugMenuLineState::Active);

    const Vec2 anchor = options->DisplayLocation();
    const bool ascending = options->Ascending();
    const bool left = options->LeftHandOriented();
    const Vec2 text_size = m_main_button_gui_style.measure(options->MainButtonText());
    const float button_width = text_size.x + MAIN_BUTTON_WIDTH_PADDING;
    const float button_height = text_size.y + MAIN_BUTTON_HEIGHT_PADDING;
    // An ascending menu has its button above the anchor, a descending one below it.
    const float button_top = std::floor(anchor.y) - (ascending ? text_size.y + HEIGHT_BUFFER : 0);
    // Right-handed, the anchor is the right edge: with the anchor at 500, a button 100 wide starts
    // at 400.
    const float button_left = left ? anchor.x : anchor.x - button_width;
    const Rect button{button_left, button_top, button_width, button_height};

    // Runs after the options listener has reset the widths to 0. Room is measured from the anchor
    // to the far screen edge: on a screen 1000 wide, an anchor at 20 in the left-hand layout or at
    // 980 in the right-hand one leaves 980, less WIDTH_BUFFER and the side button. Pages without
    // paging give up only the smaller expand button.
    if (m_max_width_expanded <= std::numeric_limits<float>::min()) {
        const float edge = left ? anchor.x : Engine::Screen::Size().x - anchor.x;
        const float room = Engine::Screen::Size().x - edge - WIDTH_BUFFER;
        m_max_width_expanded = room - m_up_down_button_rect.width;
        m_max_width_expanded_no_scrolling = room - m_expand_button_rect.width;
    }

    // The call draws the button as well as reporting the click, so it comes first in the test:
    // during repositioning the button stays visible and only its clicks are ignored.
    if (Engine::Gui::button(button, options->MainButtonText(), m_main_button_gui_style) && !m_reposition_active) {
        m_display_changed = true;
        m_menu_open = !m_menu_open;
        // From the fifth opening in a row without a click on the menu, every opening resets the placement.
        if (m_menu_open && ++m_reposition_force_reset_count >= REPOSITION_RESET_TIMES_MENU_OPENED) reset_position();
    }
    if (changed) publish(BLOCKER_BUTTON, button);

    const float line_height = m_gui_style.measure(options->MainButtonText()).y;
    const float start_y = ascending ? button_top - (line_height + HEIGHT_BUFFER) : button_top + button_height;
    if (m_menu_open && m_current_menu) {
        const float end_y = draw_function_menu(start_y, changed);
        draw_up_and_down_options(end_y, changed);
    } else if (changed) {
        for (const std::string_view key : {BLOCKER_MENU, BLOCKER_NEXT, BLOCKER_PREVIOUS, BLOCKER_EXPAND})
            remove_blocker(key);
    }
}

// Draws the go-back line and the visible slice of the page, and returns the y just past the last
// line, where the paging buttons attach. The widest line and whether any text was too wide are
// gathered on the way, for placing the side buttons and the blocker.
float DebugMenuDisplay::draw_function_menu(float start_y, bool changed) {
    const DebugMenuOptions& options = *DebugMenuOptions::Instance();
    // An action may rebuild the page while it is drawn; this pass keeps the lines it began with.
    const std::shared_ptr<DebugMenuFunction> page = m_current_menu;
    const std::vector<MenuFunction> lines = page->FunctionList();
    const bool ascending = options.Ascending();

    float y = start_y;
    float widest = 0;
    bool shrunk = false;
    const auto draw = [&](const MenuFunction& line) {
        float width = 0;
        y = draw_line(line, y, shrunk, width);
        widest = std::max(widest, width);
    };

    // The bottom page has nothing to go back to. Drawn first, this line sits next to the main
    // button in both directions.
    if (m_menu_stack.size() >= 2)
        draw(MenuFunction(m_back_selection_text, -1, Engine::Action<>(this, &DebugMenuDisplay::go_back_a_menu), false,
                          -1, {}, DebugMenuLineType::Menu, DebugMenuLineState::Active));

    const int count = static_cast<int>(lines.size());
    int last = count - 1;
    // With 25 entries and 10 a page, index 10 ends at 19 and index 15 at 24.
    if (count >= options.MaxLines()) last = std::min(last, m_function_index + options.MaxLines() - 1);
    const auto draw_index = [&](int index) {
        // A line that is not allowed at the moment is skipped without a gap or a substitute, so a
        // page can show fewer lines than MaxLines.
        if (index < 0 || index >= count || !is_function_state_requirement_valid(lines[static_cast<size_t>(index)]))
            return;
        draw(lines[static_cast<size_t>(index)]);
    };
    if (ascending) {
        // y moves upward here, so the slice is drawn backwards and still reads from top to bottom.
        for (int index = last; index >= m_function_index; --index) draw_index(index);
    } else {
        for (int index = m_function_index; index <= last; ++index) draw_index(index);
    }

    // Set before the expand and paging buttons are drawn, as they are placed beside the lines by
    // it. The lines above used the width of the previous pass, so a new width reaches them one
    // pass later.
    m_current_max_width = widest;
    const float end_y = y;
    draw_expand_options((start_y + end_y) / 2, shrunk, changed);

    if (changed) {
        const Vec2 anchor = options.DisplayLocation();
        // The lines are drawn with a margin beyond the widest text, and the blocker covers it too.
        const float width = m_current_max_width + WIDTH_BUFFER;
        const float left_x = options.LeftHandOriented() ? anchor.x : anchor.x - width;
        const float line_height = m_gui_style.measure(options.MainButtonText()).y;
        // Ascending, end_y lies one row above the top line, hence the step back down.
        const float top = ascending ? end_y + line_height : start_y;
        const float bottom = ascending ? start_y + line_height : end_y;
        publish(BLOCKER_MENU, {left_x, top, width, bottom - top});
    }
    return end_y;
}

// Draws one line, runs it when clicked and returns the y of the next. To fit a wide text it
// changes the font size of the shared styles themselves and restores it at the end, because the
// next line is measured with m_gui_style.
float DebugMenuDisplay::draw_line(const MenuFunction& line, float y, bool& shrunk, float& width) {
    DebugMenuOptions& options = *DebugMenuOptions::Instance();
    const Vec2 measured = m_gui_style.measure(line.Name);
    float text_width = measured.x;
    const float height = measured.y;

    const bool few_lines =
        m_current_menu && static_cast<int>(m_current_menu->FunctionList().size()) < options.MaxLines();
    const float room = few_lines ? m_max_width_expanded_no_scrolling : m_max_width_expanded;
    const float limit = m_menu_expanded ? room : options.MaxLineWidth();
    // Set even when the expanded menu has room for the text; otherwise the button that collapses
    // the menu again would vanish.
    if (text_width > options.MaxLineWidth() || (m_menu_expanded && text_width > room)) shrunk = true;
    // A text 300 wide with a limit of 200 takes font size 30 down to 20. The test for a positive
    // limit keeps the division valid on a screen with no room left. height stays as measured
    // before, so the row does not get lower.
    if (text_width > limit && limit > 0) {
        const int font_size =
            static_cast<int>(std::floor(static_cast<float>(m_gui_style.font_size) / (text_width / limit)));
        m_gui_style.font_size = font_size;
        m_gui_highlight_style.font_size = font_size;
        m_gui_highlight_style_inactive.font_size = font_size;
        text_width = m_gui_style.measure(line.Name).x;
    }
    width = text_width;

    const Vec2 anchor = options.DisplayLocation();
    const float line_width = m_current_max_width + WIDTH_BUFFER;
    const Rect rect{options.LeftHandOriented() ? anchor.x : anchor.x - line_width, y, line_width,
                    height + HEIGHT_BUFFER};

    const bool highlighted = line.ID == m_current_highlighted_item_id || m_reposition_active;
    // A copy, so the colour of this line does not carry over to the others. While repositioning,
    // every line is drawn highlighted.
    Engine::GuiStyle style =
        highlighted ? (m_is_current_highlighted_item_usable ? m_gui_highlight_style : m_gui_highlight_style_inactive)
                    : m_gui_style;
    style.text_color = get_line_color(line.LineItemType, line.LineItemState);

    if (Engine::Gui::button(rect, line.Name, style) && !m_reposition_active) {
        m_reposition_force_reset_count = 0;
        const bool disabled = line.LineItemState == DebugMenuLineState::Disabled;
        // The highlight is set before the action runs, because an action that opens or leaves a
        // page clears it; the other way round, the old line's ID would be marked again on the new
        // page.
        m_current_highlighted_item_id = line.ID;
        m_highlight_time = 0;
        m_is_current_highlighted_item_usable = !disabled;
        m_display_changed = true;
        // A disabled line is marked as unusable and does not run, though it may still refresh the
        // page.
        if (!disabled) line.Function();
        if (line.ShouldRefreshMenuOnAction) refresh_menu();
    }

    m_gui_style.font_size = options.BaseFontSize();
    m_gui_highlight_style.font_size = options.BaseFontSize();
    m_gui_highlight_style_inactive.font_size = options.BaseFontSize();
    return options.Ascending() ? y - (height + HEIGHT_BUFFER) : y + (height + HEIGHT_BUFFER);
}

void DebugMenuDisplay::draw_up_and_down_options(float end_y, bool changed) {
    const DebugMenuOptions& options = *DebugMenuOptions::Instance();
    const int count = static_cast<int>(m_current_menu->FunctionList().size());
    if (count < options.MaxLines()) {
        if (changed) {
            remove_blocker(BLOCKER_NEXT);
            remove_blocker(BLOCKER_PREVIOUS);
        }
        return;
    }
    // With 25 entries at 10 a page, index 0 offers only forward, 10 offers both and 15 only back.
    // Exactly 10 entries offer neither.
    const bool can_go_back = count > options.MaxLines() && m_function_index > 0;
    const bool can_go_forward = count > options.MaxLines() && m_function_index < count - options.MaxLines();
    const bool ascending = options.Ascending();
    const Vec2 anchor = options.DisplayLocation();
    const float line_height = m_gui_style.measure(options.MainButtonText()).y;
    const float size = m_up_down_button_rect.width;
    const float x = options.LeftHandOriented() ? anchor.x + m_current_max_width + WIDTH_BUFFER
                                               : anchor.x - m_current_max_width - size - WIDTH_BUFFER;

    Engine::GuiStyle style = m_gui_style;
    style.alignment = Engine::TextAnchor::MiddleCenter;
    style.text_color = get_line_color(DebugMenuLineType::Menu, DebugMenuLineState::Active);

    // far sits at the end of the lines and near beside the main button. In both directions + leads
    // to earlier entries and - to later ones, so labels and handlers swap with the layout.
    const Rect far{x, ascending ? end_y + line_height : end_y - size, size, size};
    const bool far_shown = ascending ? can_go_back : can_go_forward;
    if (far_shown && Engine::Gui::button(far, ascending ? "+" : "-", style) && !m_reposition_active) {
        m_reposition_force_reset_count = 0;
        ascending ? on_up_click() : on_down_click();
    }
    const Rect near{x, ascending ? anchor.y - size : anchor.y + line_height, size, size};
    const bool near_shown = ascending ? can_go_forward : can_go_back;
    if (near_shown && Engine::Gui::button(near, ascending ? "-" : "+", style) && !m_reposition_active) {
        m_reposition_force_reset_count = 0;
        ascending ? on_down_click() : on_up_click();
    }
    if (changed) {
        // The keys follow the position, not the paging direction: BLOCKER_NEXT covers the far
        // button even when that one pages back.
        far_shown ? publish(BLOCKER_NEXT, far) : remove_blocker(BLOCKER_NEXT);
        near_shown ? publish(BLOCKER_PREVIOUS, near) : remove_blocker(BLOCKER_PREVIOUS);
    }
}

void DebugMenuDisplay::draw_expand_options(float centre_y, bool shrunk, bool changed) {
    // Removed first and published again below, so a page without over-wide lines leaves no blocker
    // behind.
    if (changed) remove_blocker(BLOCKER_EXPAND);
    if (!shrunk) return;
    const DebugMenuOptions& options = *DebugMenuOptions::Instance();
    const bool left = options.LeftHandOriented();
    const Vec2 anchor = options.DisplayLocation();
    const float size = m_expand_button_rect.width;
    const Rect rect{
        left ? anchor.x + m_current_max_width + WIDTH_BUFFER : anchor.x - m_current_max_width - size - WIDTH_BUFFER,
        centre_y - size / 2, size, size};

    Engine::GuiStyle style = m_gui_style;
    style.alignment = Engine::TextAnchor::MiddleCenter;
    style.text_color = get_line_color(DebugMenuLineType::Menu, DebugMenuLineState::Active);
    // Left-handed, an expanded menu gets the shrink label and a collapsed one the expand label.
    // Right-handed the two swap, as the button then lies on the other side of the lines.
    const std::string_view label = left == m_menu_expanded ? BUTTON_LABEL_SHRINK_MENU : BUTTON_LABEL_EXPAND_MENU;
    if (Engine::Gui::button(rect, label, style) && !m_reposition_active) {
        m_reposition_force_reset_count = 0;
        m_menu_expanded = !m_menu_expanded;
        m_display_changed = true;
    }
    if (changed) publish(BLOCKER_EXPAND, rect);
}

}  // namespace Ostrik
