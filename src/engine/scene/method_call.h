#pragma once

#include <memory>
#include <string>

#include "engine/core/reflection/type.h"

namespace Engine {

/// A call that content names, such as a button's click: "on_buy_click", "on_tab_click(2)" or "Shop/List:refresh".
/// Without a path it goes to the nearest component, on the same object or above, that describes the method.
class MethodCall {
public:
    MethodCall() = default;

    /// Throws `ArgumentError` when the target's class describes no such method.
    MethodCall(Object& target, std::string_view method);

    void read_field(const FieldInput& input);
    void relink(const Relink& twin_of) { m_target = twin_of(m_target.get()); }

    /// False when unset or when the target is destroyed; calling it then does nothing.
    explicit operator bool() const { return static_cast<bool>(m_target); }
    void operator()() const;

    const Ref<Object>& Target() const { return m_target; }
    std::string_view MethodName() const { return m_method ? std::string_view(m_method->Name()) : ""; }

    /// By target and method, whatever the argument.
    bool operator==(const MethodCall& other) const { return m_target == other.m_target && m_method == other.m_method; }

private:
    bool bind(Object& target, std::string_view method);

    Ref<Object> m_target;
    const Method* m_method = nullptr;
    std::shared_ptr<void> m_argument;
};

}  // namespace Engine
