/*
 * Polls debug keyboard shortcuts and runs the actions of those whose key and modifiers are held.
 * initialize subscribes the listener to the engine's update event, and both forms of add call it
 * first if it has not run yet. The bindings live in one static list that holds each combination
 * once. NextFireTime carries the press and repeat state of a binding from one update to the next.
 */
#include "framework/diagnostics/debug_menu/debug_keybindings.h"

#include <algorithm>

#include "engine/async/frame_time.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/kit/controls/kit_input.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/engine_event_relay.h"

namespace Ostrik {
namespace {

double real_time() {
    return Engine::FrameTime::UnscaledTime();
}

}  // namespace

std::string KeyCombination::ToString() const {
    std::string text;
    if (Ctrl) text += "Ctrl + ";
    if (Alt) text += "Alt + ";
    if (Shift) text += "Shift + ";
    return text + Engine::EnumTable::of<Engine::Key>().to_string(static_cast<int>(Key));
}

int KeyCombination::CompareTo(const KeyCombination* other) const {
    if (!other) return -1;
    // The first modifier that differs decides, so Control outweighs the other two: Ctrl + A sorts
    // after Alt + Shift + Z.
    for (const auto [mine, theirs] :
         {std::pair(Ctrl, other->Ctrl), std::pair(Alt, other->Alt), std::pair(Shift, other->Shift)}) {
        if (mine != theirs) return mine ? 1 : -1;
    }
    const int a = static_cast<int>(Key);
    const int b = static_cast<int>(other->Key);
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::string DebugKeyBindingFunction::ToString() const {
    return Key.ToString() + "  -  " + Name;
}

bool DebugKeyBindingFunction::CanActivate() const {
    return real_time() > NextFireTime;
}

void DebugKeybindings::initialize(std::vector<DebugKeyBindingFunction> functions) {
    // Set before add, which would otherwise call initialize again without end.
    s_initialized = true;
    s_bindings.clear();
    add(std::move(functions));
    EngineEventRelay::Instance().on_engine_update_event.subscribe(&DebugKeybindings::on_engine_update_listener);
}

void DebugKeybindings::add(std::vector<DebugKeyBindingFunction> items) {
    if (!s_initialized) initialize();
    if (items.empty()) return;
    for (auto& item : items) add(std::move(item), false);
    sort();
}

void DebugKeybindings::add(const std::optional<DebugKeyBindingFunction>& item, bool re_sort) {
    if (!s_initialized) initialize();
    if (!item || item->Key.Key == Engine::Key::None) {
        DebugManager::log_error("DebugKeybindings: add: invalid key binding function provided.");
        return;
    }
    if (std::ranges::any_of(s_bindings, [&](const DebugKeyBindingFunction& known) { return known.Key == item->Key; })) {
        DebugManager::log_error("DebugKeybindings: add: trying to add a duplicate function for " +
                                item->Key.ToString());
        return;
    }
    s_bindings.push_back(*item);
    if (re_sort) sort();
}

void DebugKeybindings::sort() {
    std::ranges::stable_sort(s_bindings, [](const DebugKeyBindingFunction& a, const DebugKeyBindingFunction& b) {
        return a.Key.CompareTo(&b.Key) < 0;
    });
}

void DebugKeybindings::on_engine_update_listener(float /*delta_time*/) {
    if (!Engine::Device::IsEditor() || s_bindings.empty() || Engine::KitInput::IsInputActive()) return;
    using Engine::Input;
    using Engine::Key;
    const bool ctrl = Input::is_key_held(Key::LeftControl) || Input::is_key_held(Key::RightControl);
    const bool alt = Input::is_key_held(Key::LeftAlt) || Input::is_key_held(Key::RightAlt);
    const bool shift = Input::is_key_held(Key::LeftShift) || Input::is_key_held(Key::RightShift);

    // A binding's action may add bindings; walk the ones there were at the start, by position.
    const size_t count = s_bindings.size();
    for (size_t index = 0; index < count && index < s_bindings.size(); ++index) {
        const KeyCombination combination = s_bindings[index].Key;
        // Modifiers must match exactly: holding Ctrl + Shift + A does not fire a binding for Ctrl
        // + A.
        const bool matches = Input::is_key_held(combination.Key) && combination.Ctrl == ctrl &&
                             combination.Alt == alt && combination.Shift == shift;
        if (!matches) {
            // Re-arms the binding while it is not held, so at the next press the clock is already
            // past this time and it fires at once.
            s_bindings[index].NextFireTime = real_time();
            continue;
        }
        if (!s_bindings[index].CanActivate()) continue;
        // Copied because the action may add bindings and so move the list's storage while it runs.
        const Engine::Action<> action = s_bindings[index].Function;
        action();
        // An action that calls initialize can leave a shorter list behind.
        if (index >= s_bindings.size()) break;
        auto& binding = s_bindings[index];
        // With an interval of 0.5, firing at 10 allows the next at the first update after 10.5.
        // Without one, the largest double blocks it until a mismatch re-arms it.
        binding.NextFireTime =
            binding.RepeatInterval ? real_time() + *binding.RepeatInterval : std::numeric_limits<double>::max();
    }
}

}  // namespace Ostrik
