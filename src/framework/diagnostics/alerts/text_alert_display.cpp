/*
 * Queues text alerts and shows them one after another in a box that closes after about five
 * seconds or on a click. The routine started by initialize takes alerts from the queue, show sets
 * the text and colours that on_gui draws, and dismiss clears them. An empty m_current_text means
 * that no box is up, and it is also how a click tells the waiting show to finish.
 */
#include "framework/diagnostics/alerts/text_alert_display.h"

#include "engine/device/device.h"
#include "engine/gui/hsv.h"
#include "engine/render/screen.h"
#include "framework/diagnostics/gui/imgui_helper.h"
#include "framework/diagnostics/qa/qa_toolkit.h"
#include "framework/foundation/input/input_manager.h"
#include "framework/foundation/runtime/persistent_component.h"

namespace Ostrik {
namespace {

using namespace Engine;

/// Of the scene object and of the area that blocks input.
constexpr const char* NAME = "TextAlertDisplay";
constexpr float TICK_SECONDS = 0.1f;
constexpr float GREY_TOLERANCE = 0.0001f;

}  // namespace

TextAlertDisplay& TextAlertDisplay::Instance() {
    return find_or_create_persistent(s_instance, NAME);
}

Color TextAlertDisplay::invert_color(Color color) {
    Hsv hsv = Hsv::of(color);
    // Turning the hue of a grey changes nothing visible, so greys flash with the default red
    // instead. Pure red also has hue 0, but its saturation of 1 keeps it out of this case.
    if (hsv.hue <= GREY_TOLERANCE && hsv.saturation <= GREY_TOLERANCE) return DEFAULT_TEXT_COLOR;
    // Half a turn, up or down, keeps the hue within 0 to 1: 0.6 becomes 0.1 and 0.2 becomes 0.7.
    hsv.hue += hsv.hue > 0.5f ? -0.5f : 0.5f;
    return hsv.to_rgb();
}

void TextAlertDisplay::initialize() {
    if (std::exchange(s_has_initialized, true)) return;
    m_is_system_enabled = QAToolkit::Instance().IsAvailable() || Device::IsDebugBuild();
    if (!m_is_system_enabled) return;
    m_gui_style = {.background = IMGUIHelper::make_gui_texture(Color::BLACK.with_alpha(0.8f)),
                   .font_size = Screen::Height() / 30,
                   .alignment = TextAnchor::MiddleCenter,
                   .word_wrap = true};
    start_routine(display_routine());
}

void TextAlertDisplay::display_debug_alert(std::string alert_text, bool flashing_enabled,
                                           std::optional<Color> text_color) {
    if (!m_is_system_enabled) return;
    const Color color = text_color.value_or(DEFAULT_TEXT_COLOR);
    m_current_text_queue.push({std::move(alert_text), flashing_enabled, color, invert_color(color)});
}

void TextAlertDisplay::dismiss() {
    m_color_inverted = false;
    m_current_text.clear();
    InputManager::Instance().remove_invalid_rect(NAME);
    m_display_changed = true;
}

Routine TextAlertDisplay::display_routine() {
    while (true) {
        if (!m_current_text_queue.empty()) {
            DisplayInfo info = std::move(m_current_text_queue.front());
            m_current_text_queue.pop();
            // Waits for the whole alert, so the next one cannot overwrite the text and style they
            // share.
            co_await show(std::move(info));
        }
        co_await Wait::seconds(TICK_SECONDS);
    }
}

Routine TextAlertDisplay::show(DisplayInfo info) {
    m_current_text = info.m_text;
    m_gui_style.text_color = info.m_text_color;
    m_display_changed = true;

    float flash_time = 0;
    for (float time = 0; time < DISPLAY_TIME && !m_current_text.empty(); time += TICK_SECONDS) {
        if (info.m_flashing_enabled && flash_time > FLASH_TIME) {
            m_color_inverted = !m_color_inverted;
            m_gui_style.text_color = m_color_inverted ? info.m_inverted_text_color : info.m_text_color;
            flash_time = 0;
        }
        flash_time += TICK_SECONDS;
        co_await Wait::seconds(TICK_SECONDS);
    }
    // Also resets m_color_inverted, so the next alert starts flashing from its own text colour.
    dismiss();
}

void TextAlertDisplay::on_gui() {
    if (IsSystemHidden || m_current_text.empty()) return;

    const float width = Screen::Size().x * 0.8f;
    const float height = m_gui_style.measure_height(m_current_text, width) + static_cast<float>(m_gui_style.font_size);
    const Rect box{static_cast<float>(Screen::Width() / 10), static_cast<float>(Screen::Height() / 2), width,
                   std::min(Screen::Size().y * 0.2f, height)};
    // The input area is published only after a change, not on every pass; dismiss removes it under
    // the same name.
    if (std::exchange(m_display_changed, false))
        InputManager::Instance().set_invalid_bounds(NAME, IMGUIHelper::convert_screen_coordinates_ul_to_ll(box));
    if (Gui::button(box, m_current_text, m_gui_style)) dismiss();
}

}  // namespace Ostrik
