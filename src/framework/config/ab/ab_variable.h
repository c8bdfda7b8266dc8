#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace Ostrik {

class RemoteConfig;
class ValueElem;

/// A tuning value, bound to one key of the resolved configuration. Main thread only.
class ABVariableBase : public Engine::Tracked {
public:
    enum class VariableValueType { Dashboard, Local, CodeDefault, OverridesOnly };

    static constexpr std::string_view BASE_LAYER_NAME = "published";
    static constexpr std::string_view OVERRIDE_LAYER_NAME = "debug-override";
    static constexpr std::string_view CODE_DEFINED_LAYER_NAME = "code-default";
    static constexpr std::string_view SPLIT_TEST_LAYER_NAME = "split-test";

    /// Its element was written. A resolve replaces the element and raises nothing.
    Engine::Event<> OnValueChanged;

    ABVariableBase(const ABVariableBase&) = delete;
    virtual ~ABVariableBase();

    /// `RemoteConfig::Instance()`, unless another was set.
    static RemoteConfig& Config();
    static void set_remote_config(RemoteConfig& config) { s_config = &config; }

    static ABVariableBase* get_variable(std::uint32_t name_hash);

    const std::string& Name() const { return m_name; }

    /// Both show after the next resolve.
    void clear_debug_override() { clear_debug_override(m_name_hash); }
    static void clear_debug_override(std::uint32_t name_hash);

protected:
    explicit ABVariableBase(std::string_view name);

    /// The key's element, looked up again if the last one was deleted. Null while the key is missing.
    const ValueElem* restore_registry_elem();

private:
    void register_variable();
    void on_changed_listener(ValueElem&, bool) { OnValueChanged.raise(); }
    void on_delete_listener(ValueElem& elem);

    static inline RemoteConfig* s_config = nullptr;

    std::string m_name;
    std::uint32_t m_name_hash;
    std::shared_ptr<ValueElem> m_registry_elem;
};

/// A variable of type `T`. Its default goes into the code-default layer, where every resolve finds it.
template <class T>
class ABVariableTemplate : public ABVariableBase {
public:
    ABVariableTemplate(std::string_view name, const T& default_value);

    /// Allocates nothing. A text or an array is the variable's own copy, which the next read brings up to date.
    std::conditional_t<std::is_scalar_v<T>, T, const T&> Value();

    /// Writes a debug override, which shows after the next resolve. Does nothing without the override layer.
    void set_value(const T& value);

private:
    T m_value{};
};

/// A variable with the bounds that its authors should keep to. They are never applied.
template <class T, class Bound>
class ABVariableBounded : public ABVariableTemplate<T> {
public:
    ABVariableBounded(std::string_view name, const T& default_value, std::optional<Bound> min = {},
                      std::optional<Bound> max = {})
        : ABVariableTemplate<T>(name, default_value), m_min(min), m_max(max) {}

    std::optional<Bound> Min() const { return m_min; }
    std::optional<Bound> Max() const { return m_max; }

private:
    std::optional<Bound> m_min;
    std::optional<Bound> m_max;
};

using ABVariableBool = ABVariableTemplate<bool>;
using ABVariableInt = ABVariableBounded<int, int>;
using ABVariableFloat = ABVariableBounded<float, float>;
using ABVariableString = ABVariableTemplate<std::string>;
using ABVariableArrayInt = ABVariableBounded<std::vector<int>, int>;
using ABVariableArrayFloat = ABVariableBounded<std::vector<float>, float>;
using ABVariableArrayString = ABVariableTemplate<std::vector<std::string>>;

}  // namespace Ostrik
