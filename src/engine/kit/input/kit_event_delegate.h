#pragma once

#include <exception>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/method_call.h"

namespace Engine {

/// A control's callback: a method that content names, or an action that code adds.
class KitEventDelegate {
public:
    using List = std::vector<KitEventDelegate>;

    KitEventDelegate() = default;
    KitEventDelegate(MethodCall call, bool is_one_shot = false) : m_call(std::move(call)), m_is_one_shot(is_one_shot) {}
    KitEventDelegate(Action<> action, bool is_one_shot = false)
        : m_action(std::move(action)), m_is_one_shot(is_one_shot) {}
    template <class Target, class Code>
        requires std::constructible_from<Action<>, Target, Code>
    KitEventDelegate(Target target, Code code, bool is_one_shot = false)
        : KitEventDelegate(Action<>(std::move(target), std::move(code)), is_one_shot) {}

    /// Runs the list as it stands now. One that throws stops no other, and one-shots leave the list.
    static void execute(List& list);
    /// Unless the list has it already.
    static void add(List& list, KitEventDelegate callback);
    static void remove(List& list, const KitEventDelegate& callback) { std::erase(list, callback); }
    static bool has_valid(const List& list) { return std::ranges::any_of(list, &KitEventDelegate::IsValid); }

    /// Set, and its target lives.
    bool IsValid() const { return m_call || m_action; }
    bool IsOneShot() const { return m_is_one_shot; }
    /// These two are empty for an action.
    const Ref<Object>& Target() const { return m_call.Target(); }
    std::string_view MethodName() const { return m_call.MethodName(); }

    bool operator==(const KitEventDelegate& other) const {
        return m_call == other.m_call && m_action == other.m_action;
    }

    void read_field(const FieldInput& input) { m_call.read_field(input); }
    void relink(const Relink& twin_of) { m_call.relink(twin_of); }

    /// What callbacks throw. Without a listener it goes to the error log.
    static inline Event<std::exception_ptr> on_event_delegate_exception_event;

private:
    MethodCall m_call;
    Action<> m_action;
    bool m_is_one_shot = false;
};

}  // namespace Engine
