/*
 * Draws the message banner at the bottom of the screen in immediate-mode GUI passes. ErrorDisplay
 * pushes a text in through set_current_display, on_gui measures and draws it, and presses on the
 * buttons or the text call back into ErrorDisplay, which pushes the next text. Two flags carry
 * changes into the next pass: one asks for a new measurement, the other for publishing the covered
 * rectangles to InputManager. Styles, textures and sizes are cached and rebuilt when the screen
 * size changes.
 */
#include "framework/diagnostics/errors/error_display_drawer.h"

#include "engine/device/device.h"
#include "engine/render/screen.h"
#include "framework/ads/ad_system.h"
#include "framework/diagnostics/errors/error_display.h"
#include "framework/diagnostics/errors/error_display_options.h"
#include "framework/diagnostics/gui/imgui_helper.h"
#include "framework/diagnostics/gui/imgui_scopes.h"
#include "framework/foundation/input/input_manager.h"

namespace Ostrik {
namespace {

using namespace Engine;

constexpr float FONT_SIZE_PER_PIXEL = 0.019f;
constexpr Color TEXT_COLOR = Color::WHITE;
/// Its alpha undoes the fading of disabled controls.
constexpr Color DISABLED_GUI_COLOR{1, 1, 1, 2};

// These names are the keys of the rectangles held by InputManager. A new area also belongs in the
// removal list in on_gui, or its rectangle would stay registered after the banner is gone.
constexpr const char* AREA_PREVIOUS = "ErrorDisplay.Previous";
constexpr const char* AREA_NEXT = "ErrorDisplay.Next";
constexpr const char* AREA_DISMISS = "ErrorDisplay.Dismiss";
constexpr const char* AREA_MINIMIZE = "ErrorDisplay.Minimize";
constexpr const char* AREA_LOCK = "ErrorDisplay.LockToggle";
constexpr const char* AREA_DISPLAY = "ErrorDisplay.Display";

float max_text_height() {
    return static_cast<float>(Screen::Height() / 3);
}

/// Room for an ad banner at the bottom of the screen, which the text must not hide behind.
float ad_banner_height() {
    // A banner at another position takes no room; one at the bottom of a screen 1080 wide takes
    // 168.75.
    const bool at_bottom = AdSystem::BannerVisible() && AdSystem::BannerPosition() == AdSystemBannerPosition::Bottom;
    return at_bottom ? static_cast<float>(Screen::Width()) * 0.15625f : 0;
}

}  // namespace

// An empty text means there is nothing to show, and makes on_gui withdraw the input areas.
void ErrorDisplayDrawer::set_current_display(std::string text, LogKind kind) {
    m_current_text = std::move(text);
    m_error_log_type = kind;
    m_text_changed = m_display_changed = true;
    m_scrollview_current_position = {0, 0};
}

void ErrorDisplayDrawer::on_gui() {
    if (!Device::IsDebugBuild() || IsSystemHidden) return;
    if (m_screen_size != Screen::Size()) initial_setup();

    // Cleared before anything is drawn, because a press during this pass can set the flag again,
    // and that change has to reach the next pass. Publishing thus lasts one pass per change.
    m_is_publishing = std::exchange(m_display_changed, false);
    if (m_current_text.empty()) {
        if (!m_is_publishing) return;
        for (const char* area : {AREA_PREVIOUS, AREA_NEXT, AREA_DISMISS, AREA_MINIMIZE, AREA_LOCK, AREA_DISPLAY})
            InputManager::Instance().remove_invalid_rect(area);
        return;
    }

    const bool is_error = ErrorDisplay::is_error_kind(m_error_log_type);
    m_gui_style.background = is_error ? get_error_background() : get_warning_background();
    // Has to precede the measurement below: fetching the skin also sets m_scrollbar_size, which
    // calculate_current_text_rect subtracts from the width.
    const IMGUIScopes::Skin skin(get_scrollview_gui_skin());
    if (std::exchange(m_text_changed, false)) calculate_current_text_rect();

    const float bottom = m_screen_size.y - ad_banner_height();
    const float height = std::min(max_text_height(), m_text_rect.height);
    const float width = m_gui_style.word_wrap ? m_screen_size.x : std::min(m_screen_size.x, m_text_rect.width);
    // The button row sits on top of the text. On a screen 1920 high without an ad, 300 of text and
    // buttons 60 high put it at 1920 - 60 - 300 = 1560. When minimized, the buffer height takes
    // the place of the text height.
    const float top = bottom - m_button_rect.height - (m_minimized ? m_minimized_buffer_height : height);
    draw_paging(top);
    draw_dismiss_and_minimize(top);
    // Tested after the buttons, since a press on minimize in this pass may just have removed the
    // text's input area, and draw_text would register it again while publishing.
    if (!m_minimized) draw_text({0, bottom - height, width, height});
}

// Dropping the cached skin and backgrounds makes their getters build them anew for the new size
// and colours. Both flags are set because the text measurement and the published rectangles depend
// on the screen too. The colours have to be loaded before the button textures are made from them.
void ErrorDisplayDrawer::initial_setup() {
    const ErrorDisplayOptions& options = ErrorDisplayOptions::Instance();
    m_screen_size = Screen::Size();
    m_text_changed = m_display_changed = true;
    m_scrollview_gui_skin = nullptr;
    m_warning_background = m_error_background = nullptr;
    load_color_options();

    // Uses the longer side, so turning the device keeps the font size: 1920 * 0.019 = 36.48, cut
    // to 36.
    const int font_size = static_cast<int>(std::max(m_screen_size.x, m_screen_size.y) * FONT_SIZE_PER_PIXEL);
    m_gui_style = {.text_color = TEXT_COLOR,
                   .font_size = font_size,
                   .alignment = TextAnchor::LowerLeft,
                   .word_wrap = options.WordWrapEnabled};
    m_button_style = {.text_color = TEXT_COLOR, .font_size = font_size, .alignment = TextAnchor::MiddleCenter};
    m_button_disabled_style = m_button_style;
    m_button_style.background = IMGUIHelper::make_gui_texture(m_base_button_color);
    m_button_disabled_style.background = IMGUIHelper::make_gui_texture(m_disabled_button_color);

    m_button_rect = Rect::between({0, 0}, Vec2(Screen::Width() / 9, Screen::Height() / 28));
    m_minimized_buffer_height = std::max(options.MinimizedPositionBufferPercent, 0.0f) * m_screen_size.y;
}

void ErrorDisplayDrawer::load_color_options() {
    const ErrorDisplayOptions& options = ErrorDisplayOptions::Instance();
    // A text that gives no colour leaves the present one in place.
    const auto load = [](Color& color, const std::string& text) { color = Color::from_hex(text).value_or(color); };
    load(m_base_button_color, options.ButtonColor);
    load(m_error_background_color, options.ErrorBackgroundColor);
    load(m_warning_background_color, options.WarningBackgroundColor);

    // Shifts each channel by a quarter, down from above 0.5 and otherwise up, so it stays between
    // 0 and 1: 1.0 becomes 0.75 and 0.2 becomes 0.45. Alpha is kept.
    const auto greyed = [](float channel) { return channel > 0.5f ? channel - 0.25f : channel + 0.25f; };
    const Color& base = m_base_button_color;
    m_disabled_button_color = {greyed(base.r), greyed(base.g), greyed(base.b), base.a};
}

// Made on first use and kept until initial_setup clears it, so drawing does not create a texture
// in each pass.
const IMGUIHelper::Texture& ErrorDisplayDrawer::get_error_background() {
    if (!m_error_background) m_error_background = IMGUIHelper::make_gui_texture(m_error_background_color);
    return m_error_background;
}

const IMGUIHelper::Texture& ErrorDisplayDrawer::get_warning_background() {
    if (!m_warning_background) m_warning_background = IMGUIHelper::make_gui_texture(m_warning_background_color);
    return m_warning_background;
}

std::shared_ptr<GuiSkin> ErrorDisplayDrawer::get_scrollview_gui_skin() {
    if (m_scrollview_gui_skin) return m_scrollview_gui_skin;
    m_scrollview_gui_skin = Gui::SharedSkin();
    m_scrollbar_size = std::min(m_screen_size.x, m_screen_size.y) * 0.05f;

    GuiSkin& skin = *m_scrollview_gui_skin;
    skin.vertical_scrollbar.fixed_width = skin.vertical_scrollbar_thumb.fixed_width = m_scrollbar_size;
    skin.horizontal_scrollbar.fixed_height = skin.horizontal_scrollbar_thumb.fixed_height = m_scrollbar_size;
    skin.vertical_scrollbar.background = skin.horizontal_scrollbar.background =
        IMGUIHelper::make_gui_texture(Color::WHITE);
    skin.vertical_scrollbar_thumb.background = skin.horizontal_scrollbar_thumb.background =
        IMGUIHelper::make_gui_texture({0.5f, 0.5f, 0.5f, 1});
    return m_scrollview_gui_skin;
}

// Depends on the GUI's enabled state at the moment of the call, so draw_button asks for it inside
// its Enabled scope.
const GuiStyle& ErrorDisplayDrawer::get_button_style() const {
    return Gui::IsEnabled() ? m_button_style : m_button_disabled_style;
}

// Wrapped text is first measured with room left for the scrollbar, for example 1080 - 54 = 1026.
// If it stays below the height limit at that width, it gets the full 1080, and the height is
// measured again because the lines may break differently.
void ErrorDisplayDrawer::calculate_current_text_rect() {
    float width = m_gui_style.word_wrap ? m_screen_size.x - m_scrollbar_size : m_gui_style.measure(m_current_text).x;
    if (m_gui_style.measure_height(m_current_text, width) < max_text_height()) width = m_screen_size.x;
    m_text_rect = {0, 0, width, m_gui_style.measure_height(m_current_text, width)};
}

void ErrorDisplayDrawer::draw_paging(float top) {
    ErrorDisplay& display = ErrorDisplay::Instance();
    const float width = m_button_rect.width, height = m_button_rect.height;

    // With five messages and index 1 the labels count 1 before and 3 after. A forced message
    // stands outside the list, so nothing comes before it and all five come after.
    const int before = display.ForcedDisplay() ? 0 : display.CurrentMessageIndex();
    const std::string previous_label = before > 0 ? fmt::format("{} <--", before) : " <--";
    if (draw_button(AREA_PREVIOUS, {0, top, width, height}, previous_label, before > 0))
        display.cycle_displayed_text(-1);

    const Rect lock{width + m_button_buffer, top, width * 1.5f, height};
    display.IndexLocked =
        Gui::toggle(lock, display.IndexLocked, display.IndexLocked ? "Locked" : "Unlocked", get_button_style());
    block_input(AREA_LOCK, lock);

    const int after = display.NumMessages() - (display.ForcedDisplay() ? 0 : display.CurrentMessageIndex() + 1);
    const std::string next_label = after > 0 ? fmt::format("--> {}", after) : "--> ";
    if (draw_button(AREA_NEXT, {m_screen_size.x - width, top, width, height}, next_label, after > 0))
        display.cycle_displayed_text(1);
}

void ErrorDisplayDrawer::draw_dismiss_and_minimize(float top) {
    const ErrorDisplayOptions& options = ErrorDisplayOptions::Instance();
    ErrorDisplay& display = ErrorDisplay::Instance();
    // Starts at the slot of the next button and moves left from there. With a screen 1080 wide,
    // buttons of 120 and a gap of 10, dismiss lands at 830 and minimize at 700; without
    // AllowDismissAll, minimize takes 830.
    Rect rect{m_screen_size.x - m_button_rect.width, top, m_button_rect.width, m_button_rect.height};

    if (options.AllowDismissAll) {
        rect.x -= rect.width + m_button_buffer;
        const bool can_dismiss = m_error_log_type == LogKind::Warning
                                     ? display.WarningDismissable
                                     : ErrorDisplay::is_error_kind(m_error_log_type) && display.ErrorDismissable;
        if (draw_button(AREA_DISMISS, rect, "X", can_dismiss)) display.dismiss_all();
    }

    rect.x -= rect.width + m_button_buffer;
    if (!options.AllowMinimize || !draw_button(AREA_MINIMIZE, rect, "-", true)) return;
    m_minimized = !m_minimized;
    m_display_changed = true;
    // draw_text does not run while minimized, so nothing else would withdraw the text's rectangle.
    if (m_minimized) InputManager::Instance().remove_invalid_rect(AREA_DISPLAY);
}

void ErrorDisplayDrawer::draw_text(const Rect& area) {
    m_scrollview_current_position =
        Gui::begin_scroll_view(area, m_scrollview_current_position, m_text_rect, !m_gui_style.word_wrap);
    // The whole text is one button, and a press on it dismisses the message. The scroll view is
    // closed before the early return, so each begin has its end.
    const bool is_pressed = Gui::button(m_text_rect, m_current_text, m_gui_style);
    Gui::end_scroll_view();
    block_input(AREA_DISPLAY, area);
    if (!is_pressed) return;
    // Needed even though set_current_display resets the position too: dismiss_current returns
    // before any update when the message is still held back.
    m_scrollview_current_position = {0, 0};
    ErrorDisplay::Instance().dismiss_current();
}

bool ErrorDisplayDrawer::draw_button(const char* area_name, const Rect& rect, std::string_view label, bool is_enabled) {
    const IMGUIScopes::Enabled enabled(is_enabled);
    const IMGUIScopes::GUIColor tint(is_enabled ? std::nullopt : std::optional(DISABLED_GUI_COLOR));
    // Runs for disabled buttons as well, so their rectangles are registered like the others.
    block_input(area_name, rect);
    return Gui::button(rect, label, get_button_style());
}

// Does nothing outside a publishing pass, so InputManager keeps the last rectangles until the
// display changes. The layout here counts y downward from the top, hence the conversion.
void ErrorDisplayDrawer::block_input(const char* area_name, const Rect& rect) const {
    if (!m_is_publishing) return;
    InputManager::Instance().set_invalid_bounds(area_name, IMGUIHelper::convert_screen_coordinates_ul_to_ll(rect));
}

}  // namespace Ostrik
