/*
 * Turns pointers to members and methods into Field and Method objects that work on an instance
 * whose type is known only at run time. The registration templates at the end build these objects,
 * append them to the lists of m_type and return the TypeInfo, so that calls chain. Later calls
 * reach the real object through self<T>. Plain members are read in place, while properties go
 * through a temporary value and their setter, which may have to wait until links are filled in.
 */
#pragma once

// Include this in the source file that defines a `describe` function.

#include <functional>

#include "engine/core/reflection/field_reader.h"
#include "engine/core/reflection/type.h"

namespace Engine {

// Works on the member itself through a reference, so reading and relinking change the object
// directly and no setter runs.
template <class T, class Value>
class MemberField final : public Field {
public:
    MemberField(std::string_view name, const Type& owner, Value T::* member) : Field(name, owner), m_member(member) {}

    std::type_index ValueType() const override { return typeid(Value); }
    void read(Instance instance, const FieldInput& input) const override { read_value(value_in(instance), input); }
    std::any get(Instance instance) const override { return value_in(instance); }

    bool set(Instance instance, const std::any& value) const override {
        // The pointer form of any_cast gives null unless the held type is exactly Value. An int
        // offered to a float member therefore changes nothing and returns false.
        const auto* typed = std::any_cast<Value>(&value);
        if (typed) value_in(instance) = *typed;
        return typed;
    }

    void relink(Instance instance, const Relink& twin_of) const override { relink_value(value_in(instance), twin_of); }

private:
    Value& value_in(Instance instance) const { return self<T>(instance).*m_member; }

    Value T::* m_member;
};

template <class T, class Value, class Getter, class Setter>
class PropertyField final : public Field {
public:
    PropertyField(std::string_view name, const Type& owner, Getter getter, Setter setter)
        : Field(name, owner), m_getter(getter), m_setter(setter) {}

    std::type_index ValueType() const override { return typeid(Value); }

    void read(Instance instance, const FieldInput& input) const override {
        T& object = self<T>(instance);
        // Starts from the present value, so what the input leaves alone can survive. It is shared
        // because the deferred setter below may need it after this call has returned.
        auto value = std::make_shared<Value>(value_in(object));
        const int links_before = input.context.LinkCount();
        read_value(*value, input);
        // An unchanged count means the value is already complete. If it goes from 3 to 5, two
        // links still have to be filled in, and a setter called now would get them unfilled.
        if (input.context.LinkCount() == links_before) {
            (object.*m_setter)(*value);
        } else {
            // The object is captured by reference, so it must stay alive and in place until the
            // callback runs.
            input.context.after_links([this, &object, value] { (object.*m_setter)(*value); });
        }
    }

    std::any get(Instance instance) const override { return HAS_GETTER ? value_in(self<T>(instance)) : std::any(); }

    bool set(Instance instance, const std::any& value) const override {
        const auto* typed = std::any_cast<Value>(&value);
        if (typed) (self<T>(instance).*m_setter)(*typed);
        return typed;
    }

    void relink(Instance instance, const Relink& twin_of) const override {
        // Without a getter there is no value to start from, and calling the setter would overwrite
        // the property with a default one.
        if (!HAS_GETTER) return;
        Value value = value_in(self<T>(instance));
        relink_value(value, twin_of);
        (self<T>(instance).*m_setter)(value);
    }

private:
    static constexpr bool HAS_GETTER = !std::is_null_pointer_v<Getter>;

    Value value_in([[maybe_unused]] T& object) const {
        // Has to be decided at compile time, as a null Getter cannot be invoked.
        if constexpr (HAS_GETTER) {
            return std::invoke(m_getter, object);
        } else {
            return Value();
        }
    }

    Getter m_getter;
    Setter m_setter;
};

template <class T, class Function, class... Argument>
class BoundMethod final : public Method {
    // read_argument and call pass a single pointer between them, which several parameters would
    // have to share.
    static_assert(sizeof...(Argument) <= 1, "content can pass one argument at most");

public:
    BoundMethod(std::string_view name, const Type& owner, Function function)
        : Method(name, owner), m_function(function) {}

    bool TakesArgument() const override { return sizeof...(Argument) == 1; }

    // The fold runs once for one parameter and not at all for none, which leaves the pointer null.
    // The shared_ptr<void> still destroys the argument as its real type.
    std::shared_ptr<void> read_argument([[maybe_unused]] const FieldInput& input) const override {
        std::shared_ptr<void> argument;
        ((argument = std::make_shared<Argument>(), read_value(*static_cast<Argument*>(argument.get()), input)), ...);
        return argument;
    }

    void call(Instance instance, [[maybe_unused]] const void* argument) const override {
        (self<T>(instance).*m_function)(argument ? *static_cast<const Argument*>(argument) : Argument()...);
    }

private:
    Function m_function;
};

// Plain `new` below spares the compiler a smart-pointer class for every field of the game.

template <class T>
template <class Class, class Value>
TypeInfo<T>& TypeInfo<T>::field(std::string_view name, Value Class::* member) {
    m_type.m_fields.push_back(std::unique_ptr<Field>(new MemberField<T, Value>(name, m_type, member)));
    return *this;
}

template <class T>
template <class Getter, class Class, class Value>
TypeInfo<T>& TypeInfo<T>::property(std::string_view name, Getter getter, void (Class::*setter)(Value)) {
    // The value type loses its reference and const: a setter that takes const std::string& gets a
    // field of std::string, which can be created and filled.
    m_type.m_fields.push_back(std::unique_ptr<Field>(
        new PropertyField<T, std::remove_cvref_t<Value>, Getter, decltype(setter)>(name, m_type, getter, setter)));
    return *this;
}

template <class T>
template <class Class, class Result, class... Argument>
TypeInfo<T>& TypeInfo<T>::method(std::string_view name, Result (Class::*function)(Argument...)) {
    m_type.m_methods.push_back(std::unique_ptr<Method>(
        new BoundMethod<T, decltype(function), std::remove_cvref_t<Argument>...>(name, m_type, function)));
    return *this;
}

}  // namespace Engine
