#pragma once

#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/type_name.h"

namespace Trel {

class TutorialBase;

/// A tutorial class as the manager knows it at run time: its name, and its `register`, if it has one.
struct TutorialClass {
    std::type_index type;
    std::string_view name;
    void (*register_function)() = nullptr;
    /// Whether a view is of this class, a subclass counted.
    bool (*is_instance)(const TutorialBase&) = nullptr;

    template <class T>
    static TutorialClass of() {
        void (*registration)() = nullptr;
        if constexpr (requires { T::register_tutorial(); }) registration = &T::register_tutorial;
        return {typeid(T), Engine::short_type_name(typeid(T)), registration,
                [](const TutorialBase& view) { return dynamic_cast<const T*>(&view) != nullptr; }};
    }
};

/// Every tutorial that can be shown, in the order of their names.
std::vector<TutorialClass> gather_tutorial_classes();

}  // namespace Trel
