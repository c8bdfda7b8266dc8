#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/ref.h"

namespace Engine {

/// Which object's which method, or which function, a delegate calls.
struct DelegateID {
    void* target = nullptr;
    std::array<std::byte, 2 * sizeof(void*)> code{};

    template <class Object, class Class, class Method>
    static DelegateID of(Object* object, Method Class::* method) {
        return with_code(const_cast<Class*>(static_cast<const Class*>(object)), method);
    }

    template <class Code>
    static DelegateID with_code(void* target, Code pointer) {
        static_assert(sizeof(pointer) <= sizeof(code));
        DelegateID id{target};
        std::memcpy(id.code.data(), &pointer, sizeof(pointer));
        return id;
    }

    template <class Code>
    Code code_as() const {
        Code pointer;
        std::memcpy(&pointer, code.data(), sizeof(pointer));
        return pointer;
    }

    bool operator==(const DelegateID&) const = default;
};

template <class Signature>
class Delegate;

/// A callback with an identity. Two are equal when they call the same method of the same object or the same function,
/// or are copies of one lambda. Calling an empty one, or one whose object is gone, does nothing and yields `Result()`.
template <class Result, class... Args>
class Delegate<Result(Args...)> {
public:
    template <class T>
    using Param = std::conditional_t<std::is_reference_v<T>, T, const T&>;

    constexpr Delegate() = default;
    constexpr Delegate(std::nullptr_t) {}

    /// Calls `object` for as long as it lives.
    template <class Object, class Class, class Method>
    Delegate(Object* object, Method Class::* method)
        : m_id(DelegateID::of(object, method)), m_call(&call_method<Class, Method>), m_lifeline(lifeline_of(object)) {}

    template <class Object, class Class, class Method>
    Delegate(const Ref<Object>& object, Method Class::* method) : Delegate(&*object, method) {}

    /// Keeps `object` alive.
    template <class Object, class Class, class Method>
    Delegate(std::shared_ptr<Object> object, Method Class::* method)
        : m_id(DelegateID::of(&deref(object), method)),
          m_call(&call_method<Class, Method>),
          m_owned(std::move(object)) {}

    /// A function or a lambda. A lambda that captures `this` wants the form with an owner.
    template <class Callable>
        requires(!std::same_as<Callable, Delegate> && std::is_invocable_r_v<Result, Callable&, Param<Args>...>)
    Delegate(Callable callable) {
        if constexpr (std::is_pointer_v<Callable>) {
            if (!callable) return;
            m_id = DelegateID::with_code(nullptr, callable);
            m_call = &call_function<Callable>;
        } else {
            if constexpr (requires { callable.operator bool(); }) {
                if (!callable) return;
            }
            auto owned = std::make_shared<Callable>(std::move(callable));
            m_id.target = owned.get();
            m_call = &call_object<Callable>;
            m_owned = std::move(owned);
        }
    }

    /// A lambda that is called only for as long as `owner` lives.
    template <class Owner, class Callable>
        requires(!std::is_member_pointer_v<Callable>)
    Delegate(Owner* owner, Callable callable) : Delegate(std::move(callable)) {
        m_lifeline = lifeline_of(owner);
    }

    /// False when empty or when its object is gone.
    explicit operator bool() const { return m_call && (!m_lifeline || m_lifeline->is_alive); }

    Result operator()(Param<Args>... args) const {
        if (!*this) return Result();
        // The call may overwrite this very delegate.
        const auto owned = m_owned;
        return m_call(m_id, args...);
    }

    const DelegateID& ID() const { return m_id; }
    bool operator==(const Delegate& other) const { return m_id == other.m_id; }

private:
    template <class Object>
    static std::shared_ptr<Lifeline> lifeline_of(Object* object) {
        static_assert(std::derived_from<Object, Tracked>,
                      "derive the listener from Engine::Tracked, or pass a shared_ptr to keep it alive");
        return deref(object).lifeline();
    }

    template <class Class, class Method>
    static Result call_method(DelegateID id, Param<Args>... args) {
        return static_cast<Result>((static_cast<Class*>(id.target)->*id.code_as<Method Class::*>())(args...));
    }

    template <class Function>
    static Result call_function(DelegateID id, Param<Args>... args) {
        return static_cast<Result>(id.code_as<Function>()(args...));
    }

    template <class Callable>
    static Result call_object(DelegateID id, Param<Args>... args) {
        return static_cast<Result>((*static_cast<Callable*>(id.target))(args...));
    }

    DelegateID m_id;
    Result (*m_call)(DelegateID, Param<Args>...) = nullptr;
    std::shared_ptr<Lifeline> m_lifeline;
    std::shared_ptr<const void> m_owned;
};

/// The callback that takes `Args` and yields nothing.
template <class... Args>
using Action = Delegate<void(Args...)>;

}  // namespace Engine
