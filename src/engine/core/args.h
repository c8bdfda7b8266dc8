#pragma once

#include <any>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/object.h"

namespace Engine {

class Args;

/// One value of any type. A literal becomes a `std::string`, a pointer a `Ref`, a plain lambda an `Action<>`.
class Arg {
public:
    Arg() = default;
    Arg(std::nullptr_t) {}
    Arg(const char* text) : m_value(std::string(text)) {}
    Arg(std::string_view text) : m_value(std::string(text)) {}

    template <class T>
    Arg(T* object) : Arg(Ref<T>(object)) {}

    template <class T>
    Arg(Ref<T> object) : m_value(std::move(object)), m_throw_pointer(&throw_pointer<Ref<T>>) {}

    template <class T>
    Arg(std::shared_ptr<T> object) {
        if (!object) return;
        m_owner = object;
        m_value = std::move(object);
        m_throw_pointer = &throw_pointer<std::shared_ptr<T>>;
    }

    template <class T>
        requires(!std::same_as<T, Arg>)
    Arg(T value) {
        if constexpr (std::is_invocable_v<T> && !requires { value.ID(); }) {
            m_value = Action<>(std::move(value));
        } else {
            m_value = std::move(value);
        }
    }

    bool IsNull() const { return !m_value.has_value(); }
    const std::any& Any() const { return m_value; }

    /// The list that this value is, if it is one.
    const Args* Nested() const;

    /// The value when it has exactly this type: an int is no double and no enumeration. A living object is also found
    /// as a `Ref` or `shared_ptr` of any base class of the class that it was passed as, or of its `Object`'s own class.
    template <class T>
    std::optional<T> as() const {
        if constexpr (IS_REF<T>) {
            auto* object = pointer_to<std::remove_pointer_t<decltype(T().get())>>();
            return object ? std::optional<T>(object) : std::nullopt;
        } else if constexpr (IS_SHARED<T>) {
            auto* object = m_owner ? pointer_to<typename T::element_type>() : nullptr;
            return object ? std::optional(T(m_owner, object)) : std::nullopt;
        } else {
            const T* value = std::any_cast<T>(&m_value);
            return value ? std::optional<T>(*value) : std::nullopt;
        }
    }

private:
    template <class T>
    static constexpr bool IS_SHARED = false;
    template <class T>
    static constexpr bool IS_SHARED<std::shared_ptr<T>> = true;

    template <class Holder>
    static void throw_pointer(const std::any& value) {
        throw std::any_cast<const Holder&>(value).get();
    }

    // A catch clause is the one standard way to convert between two classes that no single place knows together.
    template <class T>
    T* pointer_to() const {
        if (const auto* ref = std::any_cast<Ref<T>>(&m_value)) return ref->get();
        if (const auto* shared = std::any_cast<std::shared_ptr<T>>(&m_value)) return shared->get();
        try {
            if (m_throw_pointer) m_throw_pointer(m_value);
        } catch (T* object) {
            return object;
        } catch (Object* object) {
            return dynamic_cast<T*>(object);
        } catch (...) {
            return nullptr;
        }
        return nullptr;
    }

    std::any m_value;
    std::shared_ptr<const void> m_owner;
    void (*m_throw_pointer)(const std::any&) = nullptr;
};

/// The mixed arguments of a view or a load, picked out by type. Searches go depth first through nested lists.
class Args {
public:
    Args() = default;
    Args(std::initializer_list<Arg> values) : m_values(values) {}

    void push_back(Arg value) { m_values.push_back(std::move(value)); }

    bool empty() const { return m_values.empty(); }
    std::size_t size() const { return m_values.size(); }
    const Arg& operator[](std::size_t index) const { return m_values.at(index); }
    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }

    template <class T>
    std::vector<T> find_all() const {
        std::vector<T> found;
        for (const Arg& value : m_values) {
            if (const Args* nested = value.Nested()) {
                for (auto&& inner : nested->find_all<T>()) found.push_back(std::move(inner));
            } else if (auto match = value.as<T>()) {
                found.push_back(std::move(*match));
            }
        }
        return found;
    }

    /// The first `T`, or the one after `ordinal` others.
    template <class T>
    std::optional<T> find(std::size_t ordinal = 0) const {
        auto found = find_all<T>();
        return ordinal < found.size() ? std::optional<T>(std::move(found[ordinal])) : std::nullopt;
    }

    template <class T>
    T get(T fallback = T()) const {
        return find<T>().value_or(std::move(fallback));
    }

private:
    std::vector<Arg> m_values;
};

inline const Args* Arg::Nested() const {
    return std::any_cast<Args>(&m_value);
}

}  // namespace Engine
