/*
 * Edits the text of one open prompt from the keys of each frame. A weak pointer names the latest
 * prompt without keeping it alive, and `Current` passes over it once its status is no longer
 * Visible. `read_keys` applies text, paste and Backspace before Return or Escape can finish the
 * prompt.
 */
#include "engine/input/text_prompt.h"

#include "engine/core/text/characters.h"
#include "engine/core/text/strings.h"
#include "engine/input/clipboard.h"
#include "engine/input/input.h"

namespace Engine {
namespace {

std::weak_ptr<TextPrompt> s_latest;

}  // namespace

std::shared_ptr<TextPrompt> TextPrompt::open(std::string text, KeyboardType type) {
    if (const auto previous = Current()) previous->finish(PromptStatus::LostFocus);
    auto prompt = std::make_shared<TextPrompt>();
    prompt->m_text = std::move(text);
    prompt->m_type = type;
    s_latest = prompt;
    return prompt;
}

std::shared_ptr<TextPrompt> TextPrompt::Current() {
    auto prompt = s_latest.lock();
    return prompt && prompt->m_status == PromptStatus::Visible ? prompt : nullptr;
}

void TextPrompt::finish(PromptStatus status) {
    // The first outcome stands: a prompt that is Done does not turn into LostFocus later.
    if (m_status == PromptStatus::Visible) m_status = status;
}

void TextPrompt::read_keys() {
    append(Input::TypedText());
    if (Input::IsControlHeld() && Input::was_key_typed(Key::V)) append(Clipboard::Text());
    if (Input::was_key_typed(Key::Backspace) && !m_text.empty()) {
        m_text.resize(first_characters(m_text, character_count(m_text) - 1).size());
    }
    if (Input::was_key_pressed(Key::Return) || Input::was_key_pressed(Key::KeypadEnter)) finish(PromptStatus::Done);
    if (Input::was_key_pressed(Key::Escape)) finish(PromptStatus::Cancelled);
    // Comes last, since it empties what the lines above ask for.
    Input::consume_keys();
}

void TextPrompt::append(std::string_view typed) {
    std::string text = without_malformed(typed);
    // The byte must be unsigned: where `char` is signed, the bytes of multi-byte characters would
    // be negative and dropped.
    std::erase_if(text, [](unsigned char c) { return c < ' '; });
    m_text += text;
}

}  // namespace Engine
