/*
 * Draws one button whose text, action and place can change between frames, and keeps input under
 * it blocked while it shows. The setters and the options listener only store values and raise
 * m_display_changed; on_gui does the visible work. It fits the font, draws the button, runs the
 * action on a press, and updates the blocked area when the flag was up. Without a debug build, or
 * before a background has been made, on_gui returns at once.
 */
#include "framework/diagnostics/debug_menu/debug_menu_quick_context_button.h"

#include <cmath>

#include "engine/device/device.h"
#include "framework/diagnostics/debug_menu/debug_menu_options.h"
#include "framework/diagnostics/gui/imgui_helper.h"
#include "framework/foundation/input/input_manager.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/persistent_component.h"

namespace Ostrik {
namespace {

constexpr const char* NAME = "DebugMenuQuickContextButton";
constexpr int MIN_FONT_SIZE = 1;

}  // namespace

DebugMenuQuickContextButton& DebugMenuQuickContextButton::Instance() {
    // Read before the call below, which is handed s_instance and may fill it; afterwards a new
    // button could not be told from an old one.
    const bool is_new = !s_instance;
    DebugMenuQuickContextButton& button = find_or_create_persistent(s_instance, NAME);
    if (is_new) button.initialize();
    return button;
}

void DebugMenuQuickContextButton::initialize() {
    m_system_enabled = Engine::Device::IsDebugBuild();
    // Leaves the style without a background, so outside debug builds there is nothing to draw.
    if (!m_system_enabled) return;
    m_gui_style = {.alignment = Engine::TextAnchor::MiddleCenter, .word_wrap = true, .rich_text = true};
    on_display_options_changed_listener();
}

void DebugMenuQuickContextButton::on_display_options_changed_listener() {
    const DebugMenuOptions* options = DebugMenuOptions::Instance();
    // Without options the previous style and place stay as they were.
    if (!options) return;
    m_gui_style.text_color = options->DebugQuickTextColor();
    m_gui_style.background = IMGUIHelper::make_gui_texture(options->DebugQuickBackgroundColor());
    const Engine::Rect& place = options->DebugQuickDisplayRect();
    const Engine::Vec2 quadrant = options->DebugQuickDisplayScreenQuadrant();
    // The anchor becomes the corner nearest the screen edge, so the button extends towards the
    // middle. With anchor (1920, 1080), size 384 by 108 and quadrant (1, -1), the upper-left
    // corner lands at (1536, 972).
    m_button_rect = {quadrant.x < 0 ? place.x : place.x - place.width,
                     quadrant.y > 0 ? place.y : place.y - place.height, place.width, place.height};
    m_display_changed = true;
}

// Takes label and action together or not at all: when either is empty, the button set before stays
// in place.
void DebugMenuQuickContextButton::set_quick_button_action(const std::string& label, Engine::Action<> action) {
    if (label.empty()) {
        DebugManager::log_error(
            "DebugMenuQuickContextButton: set_quick_button_action: invalid label provided to quick button.");
        return;
    }
    if (!action) {
        DebugManager::log_error(
            "DebugMenuQuickContextButton: set_quick_button_action: invalid action provided to quick button.");
        return;
    }
    m_current_button_text = label;
    m_current_button_action = std::move(action);
    m_display_changed = true;
}

void DebugMenuQuickContextButton::clear_quick_button() {
    m_current_button_text.clear();
    m_current_button_action = {};
    m_display_changed = true;
}

// Accepts an empty text, which hides the button at the next on_gui just as a missing action does.
void DebugMenuQuickContextButton::set_current_button_text(std::string text) {
    m_current_button_text = std::move(text);
    m_display_changed = true;
}

void DebugMenuQuickContextButton::set_current_button_action(Engine::Action<> action) {
    m_current_button_action = std::move(action);
    m_display_changed = true;
}

void DebugMenuQuickContextButton::fit_font_size() {
    // Shrinks at once by the ratio, then grows while the next size still fits: it settles on the largest that fits.
    const float height = m_button_rect.height;
    const float width = m_button_rect.width;
    // A rectangle without area has no fitting size, and a zero height would be a divisor below.
    if (height <= 0 || width <= 0) return;
    float measured = m_gui_style.measure_height(m_current_button_text, width);
    // Text measuring 200 in a height of 100 at size 40 goes straight to size 20. Wrapping makes
    // height change unevenly with size, so the loops below correct the estimate.
    if (measured > height) {
        m_gui_style.font_size =
            std::max(MIN_FONT_SIZE, static_cast<int>(std::floor(m_gui_style.font_size / (measured / height))));
        measured = m_gui_style.measure_height(m_current_button_text, width);
    }
    while (measured > height && m_gui_style.font_size > MIN_FONT_SIZE) {
        --m_gui_style.font_size;
        measured = m_gui_style.measure_height(m_current_button_text, width);
    }
    // Tries each size on a copy, so a size that does not fit leaves the style alone. The check of
    // font size against height ends the loop even for text whose measured height does not grow.
    while (true) {
        Engine::GuiStyle larger = m_gui_style;
        ++larger.font_size;
        if (larger.font_size > height || larger.measure_height(m_current_button_text, width) > height) break;
        m_gui_style.font_size = larger.font_size;
    }
}

void DebugMenuQuickContextButton::on_gui() {
    if (!m_system_enabled || !m_gui_style.background) return;
    // Taken down only past the early return, so a change made before drawing is possible stays
    // pending.
    const bool changed = std::exchange(m_display_changed, false);
    if (!m_current_button_text.empty() && m_current_button_action) {
        fit_font_size();
        if (Engine::Gui::button(m_button_rect, m_current_button_text, m_gui_style)) {
            // The action may replace or clear the button's own action, so a copy is run to keep
            // the callable alive until it returns. Such a change raises the flag again, and the
            // next on_gui handles it.
            const Engine::Action<> action = m_current_button_action;
            action();
        }
        if (changed)
            InputManager::Instance().set_invalid_bounds(
                std::string(BLOCKER_KEY), IMGUIHelper::convert_screen_coordinates_ul_to_ll(m_button_rect));
    } else if (changed) {
        // Uses the key the area was registered under, so that a hidden button stops blocking
        // input.
        InputManager::Instance().remove_invalid_rect(std::string(BLOCKER_KEY));
    }
}

}  // namespace Ostrik
