#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <typeinfo>

#include "engine/core/lifeline.h"

namespace Engine {

[[noreturn]] void throw_null_ref(const std::type_info& pointer_type);

/// A weak handle: reads null once its object is destroyed, and throws `NullError` when used while null.
/// `T` is a `Tracked` class or an interface of one, and may be incomplete where the handle is only held or read.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* object) : m_object(object), m_lifeline(object ? lifeline_of(*object) : nullptr) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const std::shared_ptr<U>& object) : Ref(object.get()) {}

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : m_object(other.get()), m_lifeline(other.m_lifeline) {}

    T* get() const { return m_object && m_lifeline->is_alive.load(std::memory_order_relaxed) ? m_object : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

    T& operator*() const {
        T* object = get();
        if (!object) throw_null_ref(typeid(T*));
        return *object;
    }
    T* operator->() const { return &**this; }

    /// The same object as a `U`, or null when it is none.
    template <class U>
    Ref<U> as() const {
        return dynamic_cast<U*>(get());
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class>
    friend class Ref;

    template <class U>
    static std::shared_ptr<Lifeline> lifeline_of(U& object) {
        if constexpr (std::derived_from<U, Tracked>) {
            return object.lifeline();
        } else {
            return dynamic_cast<const Tracked&>(object).lifeline();
        }
    }

    T* m_object = nullptr;
    std::shared_ptr<Lifeline> m_lifeline;
};

template <class T>
inline constexpr bool IS_REF = false;
template <class T>
inline constexpr bool IS_REF<Ref<T>> = true;

/// What a raw or shared pointer points at. Throws `NullError` where plain `*` would end the process.
template <class Pointer>
auto& deref(const Pointer& pointer) {
    if (!pointer) throw_null_ref(typeid(&*pointer));
    return *pointer;
}

}  // namespace Engine
