/*
 * Hands a prompt to the presenter, or declines it when there is none.
 */
#include "standins/phone/phone_prompt.h"

#include "engine/async/polling.h"
#include "engine/core/console.h"

namespace Standins {

void PhonePrompt::show() const {
    if (s_presenter) return s_presenter(*this);
    Engine::Console::log("Declined, as nothing can show it: " + message);
    // Copies the callback alone, since the prompt may be gone by the next frame.
    Engine::call_next_frame([answer = on_answer] { answer(false); });
}

}  // namespace Standins
