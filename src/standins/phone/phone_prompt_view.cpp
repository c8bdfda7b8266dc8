/*
 * Queues prompts and draws the front one on each GUI pass, as a centred card on a full-screen
 * shade. The presenter set by install finds or creates one persistent view and appends to its
 * queue. While the queue holds a prompt, the whole screen is blocked for the game's input. A
 * button press takes the prompt off the queue and then calls its callback, and the next prompt
 * shows on a later pass.
 */
#include "standins/phone/phone_prompt_view.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "framework/diagnostics/gui/imgui_helper.h"
#include "framework/foundation/input/input_manager.h"
#include "framework/foundation/runtime/persistent_component.h"

namespace Standins {
namespace {

using Engine::Color;
using Engine::GuiStyle;
using Engine::Rect;
using Engine::Screen;
using Engine::TextAnchor;

constexpr auto OBJECT_NAME = "PhonePrompt";
constexpr auto INPUT_BLOCK_KEY = "PhonePrompt";
/// The phone's own look: a light card on a dark shade, whatever the game's theme.
constexpr Color SHADE{0, 0, 0, 0.55f};
constexpr Color CARD{0.97f, 0.97f, 0.98f, 1};
constexpr Color TEXT{0.11f, 0.11f, 0.13f, 1};
constexpr Color BUTTON{0.88f, 0.89f, 0.92f, 1};
constexpr Color ACCENT{0.15f, 0.45f, 0.95f, 1};

Engine::Ref<PhonePromptView>& instance() {
    static Engine::Ref<PhonePromptView> s_instance;
    return s_instance;
}

}  // namespace

void PhonePromptView::install() {
    PhonePrompt::s_presenter = &PhonePromptView::present;
}

void PhonePromptView::present(PhonePrompt prompt) {
    Ostrik::find_or_create_persistent(instance(), OBJECT_NAME).m_prompts.push_back(std::move(prompt));
}

void PhonePromptView::make_styles() {
    m_screen_size = Screen::Size();
    // Follows the shorter side, so turning the screen keeps the text size: 1080 by 1920 gives 1080
    // / 28 = 38. A side of 320 would give 11 and is raised to 14.
    const int font_size = std::max(14, static_cast<int>(std::min(m_screen_size.x, m_screen_size.y) / 28));
    m_shade = {.background = Engine::GuiTexture::solid(SHADE)};
    m_card = {.background = Engine::GuiTexture::solid(CARD)};
    m_title = {
        .text_color = TEXT, .font_size = font_size + 4, .alignment = TextAnchor::MiddleCenter, .word_wrap = true};
    m_message = {.text_color = TEXT, .font_size = font_size, .alignment = TextAnchor::UpperCenter, .word_wrap = true};
    m_negative = {.background = Engine::GuiTexture::solid(BUTTON),
                  .text_color = TEXT,
                  .font_size = font_size,
                  .alignment = TextAnchor::MiddleCenter};
    // Emphasis is made by size alone: the same button with text two units larger.
    m_negative_bold = m_negative;
    m_negative_bold.font_size = font_size + 2;
    m_positive = {.background = Engine::GuiTexture::solid(ACCENT),
                  .text_color = Color::WHITE,
                  .font_size = font_size,
                  .alignment = TextAnchor::MiddleCenter};
}

void PhonePromptView::on_gui() {
    auto& input = Ostrik::InputManager::Instance();
    // Lifts the block on the first pass after the last answer; the key must be the one it was set
    // with.
    if (m_prompts.empty()) return input.remove_invalid_rect(INPUT_BLOCK_KEY);
    // The stored size starts at zero, so the first prompt builds the styles, and a resize or
    // rotation rebuilds them before anything is measured.
    if (m_screen_size != Screen::Size()) make_styles();
    const PhonePrompt& prompt = m_prompts.front();

    const Rect screen{0, 0, m_screen_size.x, m_screen_size.y};
    input.set_invalid_bounds(INPUT_BLOCK_KEY, Ostrik::IMGUIHelper::convert_screen_coordinates_ul_to_ll(screen));
    Engine::Gui::label(screen, "", m_shade);

    const float margin = m_screen_size.x * 0.08f;
    const float width = m_screen_size.x - 2 * margin;
    const float padding = width * 0.06f;
    const float inner = width - 2 * padding;
    const float title_height = m_title.measure_height(prompt.title, inner);
    const float message_height = m_message.measure_height(prompt.message, inner);
    const float button_height = static_cast<float>(m_positive.font_size) * 2.6f;
    // Four paddings: above the title, below it, below the message and below the buttons.
    const float height = padding * 4 + title_height + message_height + button_height;
    const float top = (m_screen_size.y - height) / 2;
    Engine::Gui::label({margin, top, width, height}, "", m_card);

    float y = top + padding;
    Engine::Gui::label({margin + padding, y, inner, title_height}, prompt.title, m_title);
    y += title_height + padding;
    Engine::Gui::label({margin + padding, y, inner, message_height}, prompt.message, m_message);
    y += message_height + padding;

    const float gap = padding / 2;
    const bool has_negative = !prompt.button_negative.empty();
    // With an inner width of 739 and a gap of 25, two buttons get 357 each; a single one gets the
    // full 739.
    const float button_width = has_negative ? (inner - gap) / 2 : inner;
    float x = margin + padding;
    if (has_negative) {
        const GuiStyle& negative = prompt.is_negative_bold ? m_negative_bold : m_negative;
        // Must return here, because answer removes the prompt that the local reference points to.
        if (Engine::Gui::button({x, y, button_width, button_height}, prompt.button_negative, negative))
            return answer(false);
        x += button_width + gap;
    }
    if (Engine::Gui::button({x, y, button_width, button_height}, prompt.button_positive, m_positive)) answer(true);
}

void PhonePromptView::answer(bool is_positive) {
    // Moved out and popped before the callback runs, so a callback that shows another prompt finds
    // a consistent queue, and the callback itself stays alive until it returns.
    const PhonePrompt prompt = std::move(m_prompts.front());
    m_prompts.pop_front();
    if (prompt.on_answer) prompt.on_answer(is_positive);
}

}  // namespace Standins
