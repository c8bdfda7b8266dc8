#pragma once

#include <vector>

#include "engine/core/reflection/type.h"

namespace Trel {

/// Questions about described classes. A null type or object is related to nothing.
class ObjectHelper {
public:
    static bool is_type(const Engine::Type* a, const Engine::Type* b) { return a && a == b; }

    /// Exactly a `T`.
    template <class T>
    static bool is_type(Engine::Ref<Engine::Object> object) {
        return is_type(type_of(object), &Engine::Types::of<T>());
    }

    /// One derives from the other, whichever.
    static bool is_assignable(const Engine::Type* a, const Engine::Type* b) {
        return a && b && (a->is_a(*b) || b->is_a(*a));
    }

    static bool is_assignable(Engine::Ref<Engine::Object> object, const Engine::Type* type) {
        return is_assignable(type_of(object), type);
    }

    template <class T>
    static bool is_assignable(const Engine::Type* type) {
        return is_assignable(type, &Engine::Types::of<T>());
    }

    template <class T>
    static bool is_assignable(Engine::Ref<Engine::Object> object) {
        return is_assignable<T>(type_of(object));
    }

    template <class T, class U>
    static constexpr bool is_assignable() {
        return std::is_base_of_v<T, U> || std::is_base_of_v<U, T>;
    }

    template <class T, class... Others>
    static bool is_any_equal(const T& source, const Others&... others) {
        return ((source == others) || ...);
    }

    /// The registered classes that can be made and are related to `T`, in the order of their registration.
    template <class T>
    static std::vector<const Engine::Type*> get_types() {
        auto types = Engine::Types::All();
        std::erase_if(types, [](const Engine::Type* type) { return type->IsAbstract() || !is_assignable<T>(type); });
        return types;
    }

    static const Engine::Field* get_field_in_base(const Engine::Type* type, std::string_view field_name) {
        return type ? type->find_field(field_name) : nullptr;
    }

    static const Engine::Type* type_of(Engine::Ref<Engine::Object> object) {
        return object ? Engine::Instance::of(*object).type : nullptr;
    }
};

}  // namespace Trel
