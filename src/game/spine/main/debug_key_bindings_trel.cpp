/*
 * Registers three editor shortcuts on the A key, told apart by which one of the three modifier
 * flags is set.
 */
#include "game/spine/main/debug_key_bindings_trel.h"

#include "engine/device/device.h"
#include "framework/diagnostics/debug_menu/debug_keybindings.h"

namespace Trel {

void DebugKeyBindingsTrel::initialize() {
    // Outside the editor nothing is registered, so these combinations stay unbound in the game
    // itself.
    if (!Engine::Device::IsEditor()) return;
    using Ostrik::DebugKeyBindingFunction;
    using Ostrik::KeyCombination;
    Ostrik::DebugKeybindings::initialize({
        DebugKeyBindingFunction("Game Action 1", KeyCombination(true, false, false, Engine::Key::A), &game_action_1),
        DebugKeyBindingFunction("Game Action 2", KeyCombination(false, true, false, Engine::Key::A), &game_action_2),
        DebugKeyBindingFunction("Game Action 3", KeyCombination(false, false, true, Engine::Key::A), &game_action_3),
    });
}

}  // namespace Trel
