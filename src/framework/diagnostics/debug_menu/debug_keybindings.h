#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/input/key.h"

namespace Ostrik {

/// A key and exactly which of Control, Alt and Shift go with it.
struct KeyCombination {
    explicit KeyCombination(Engine::Key key) : Key(key) {}
    KeyCombination(bool ctrl, bool alt, bool shift, Engine::Key key) : Ctrl(ctrl), Alt(alt), Shift(shift), Key(key) {}

    /// "Ctrl + Alt + Shift + A", with only the modifiers that are set.
    std::string ToString() const;
    /// Without modifiers first, then Shift, Alt, Alt with Shift, and the same again with Control; then by key.
    /// Nothing sorts after every combination.
    int CompareTo(const KeyCombination* other) const;
    bool operator==(const KeyCombination& other) const = default;

    bool Ctrl = false;
    bool Alt = false;
    bool Shift = false;
    Engine::Key Key = Engine::Key::None;
};

/// One shortcut of the development editor.
struct DebugKeyBindingFunction {
    DebugKeyBindingFunction(std::string name, KeyCombination key, Engine::Action<> function,
                            std::optional<float> held_repeat_interval = {})
        : Name(std::move(name)), Function(std::move(function)), Key(key), RepeatInterval(held_repeat_interval) {}

    /// The combination, "  -  " and the name.
    std::string ToString() const;
    bool CanActivate() const;

    std::string Name;
    Engine::Action<> Function;
    KeyCombination Key;
    /// While held, it fires again after this long; without one, once per press.
    std::optional<float> RepeatInterval;
    /// Real seconds since the start; it may fire only later than this.
    double NextFireTime = 0;
};

/// Keyboard shortcuts for debug actions, polled each frame, and only inside the development editor.
class DebugKeybindings {
public:
    static void initialize(std::vector<DebugKeyBindingFunction> functions = {});
    static void add(std::vector<DebugKeyBindingFunction> items);
    static void add(const std::optional<DebugKeyBindingFunction>& item, bool re_sort = true);
    static void on_engine_update_listener(float delta_time);

    static const std::vector<DebugKeyBindingFunction>& Bindings() { return s_bindings; }
    static bool IsInitialized() { return s_initialized; }

private:
    static void sort();

    static inline std::vector<DebugKeyBindingFunction> s_bindings;
    static inline bool s_initialized = false;
};

}  // namespace Ostrik
