#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/reflection/field_input.h"
#include "engine/core/type_name.h"

namespace Engine {

class Type;

/// An object together with its run-time description.
struct Instance {
    /// `type` is null when the object's class was never described.
    static Instance of(Object& object);

    /// The address of its `base` part, or null when that is none of its classes.
    void* as(const Type& base) const;

    /// Sets fields from the element's attributes and child elements. Throws `ContentError`.
    void read(const Markup& element, BindContext& context, std::string_view skipped_attribute = {}) const;

    const Type* type = nullptr;
    void* address = nullptr;
};

/// A field or a method that content can name.
class Member {
public:
    Member(std::string_view name, const Type& owner) : m_name(name), m_owner(owner) {}
    virtual ~Member() = default;

    const std::string& Name() const { return m_name; }

protected:
    template <class T>
    T& self(Instance instance) const {
        return deref(static_cast<T*>(instance.as(m_owner)));
    }

private:
    std::string m_name;
    const Type& m_owner;
};

class Field : public Member {
public:
    using Member::Member;

    virtual std::type_index ValueType() const = 0;
    virtual void read(Instance instance, const FieldInput& input) const = 0;

    /// Empty for a property without a getter.
    virtual std::any get(Instance instance) const = 0;

    /// False when `value` has not exactly the field's type.
    virtual bool set(Instance instance, const std::any& value) const = 0;

    virtual void relink(Instance instance, const Relink& twin_of) const = 0;
};

/// Takes no argument, or one of any type that a field can have.
class Method : public Member {
public:
    using Member::Member;

    virtual bool TakesArgument() const = 0;
    virtual std::shared_ptr<void> read_argument(const FieldInput& input) const = 0;

    /// `argument` comes from `read_argument`; null stands for the default value.
    virtual void call(Instance instance, const void* argument = nullptr) const = 0;
};

/// What is known of a class at run time. Fields and methods are found through its bases too.
class Type {
public:
    explicit Type(std::type_index id) : m_id(id) {}

    std::type_index ID() const { return m_id; }
    const std::string& FullName() const { return type_name(m_id); }
    std::string_view Name() const { return short_type_name(m_id); }
    const Type* Base() const { return m_base; }

    /// True as well for a class without a public default constructor.
    bool IsAbstract() const { return !m_create; }

    /// The same class, or one derived from it.
    bool is_a(const Type& other) const;

    const Field* find_field(std::string_view name) const;
    const Method* find_method(std::string_view name) const;

    /// Those of its bases first.
    std::vector<const Field*> Fields() const;

    /// A new instance as a `T`; null when the class is abstract or not described as derived from `T`.
    template <class T>
    std::shared_ptr<T> create() const;

private:
    friend struct Instance;
    friend class Types;
    template <class>
    friend class TypeInfo;

    std::type_index m_id;
    const Type* m_base = nullptr;
    void* (*m_to_base)(void*) = nullptr;
    std::shared_ptr<void> (*m_create)() = nullptr;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<std::unique_ptr<Method>> m_methods;
};

/// The registry of described classes.
class Types {
public:
    /// Describes `T` on first use. A class that adds no field or method needs no `describe` of its own.
    template <class T>
    static const Type& of();

    /// Makes the classes known to content, under their names without a namespace.
    template <class... T>
    static void add() {
        (add(of<T>()), ...);
    }

    static const Type* find(std::string_view name);
    static const Type* find(std::type_index id);

    /// Every added class, in the order of adding.
    static const std::vector<const Type*>& All();

private:
    template <class T, class Base>
    static void describe(Type& type, void (*function)(TypeInfo<Base>&));

    template <class T, class Base>
    static void set_base(Type& type) {
        static_assert(std::derived_from<T, Base>);
        type.m_base = &of<Base>();
        type.m_to_base = [](void* address) -> void* { return static_cast<Base*>(static_cast<T*>(address)); };
    }

    template <class>
    friend class TypeInfo;

    static Type& declare(std::type_index id);
    static void add(const Type& type);
};

/// What `describe` fills in; its operations are in type_info.h, which only source files need.
template <class T>
class TypeInfo {
public:
    explicit TypeInfo(Type& type) : m_type(type) {}

    template <class Base>
    TypeInfo& base() {
        Types::set_base<T, Base>(m_type);
        return *this;
    }

    template <class Class, class Value>
    TypeInfo& field(std::string_view name, Value Class::* member);

    /// A field that is written through a setter.
    template <class Getter, class Class, class Value>
    TypeInfo& property(std::string_view name, Getter getter, void (Class::*setter)(Value));

    template <class Class, class Result, class... Argument>
    TypeInfo& method(std::string_view name, Result (Class::*function)(Argument...));

private:
    Type& m_type;
};

template <class T, class Base>
void Types::describe(Type& type, void (*function)(TypeInfo<Base>&)) {
    if constexpr (std::same_as<T, Base>) {
        TypeInfo<T> info(type);
        function(info);
    } else {
        set_base<T, Base>(type);
    }
}

template <class T>
const Type& Types::of() {
    static const Type& s_type = []() -> const Type& {
        Type& type = declare(typeid(T));
        if constexpr (std::is_default_constructible_v<T>) {
            type.m_create = []() -> std::shared_ptr<void> {
                auto instance = std::make_shared<T>();
                if constexpr (requires { T::on_constructed(*instance); }) T::on_constructed(*instance);
                return instance;
            };
        }
        if constexpr (requires { &T::describe; }) describe<T>(type, &T::describe);
        return type;
    }();
    return s_type;
}

template <class T>
std::shared_ptr<T> Type::create() const {
    if (IsAbstract() || !is_a(Types::of<T>())) return nullptr;
    const auto instance = m_create();
    return {instance, static_cast<T*>(Instance{this, instance.get()}.as(Types::of<T>()))};
}

}  // namespace Engine
