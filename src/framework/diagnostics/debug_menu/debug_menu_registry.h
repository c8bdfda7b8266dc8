#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/diagnostics/debug_menu/debug_menu_function.h"

namespace Ostrik {

// Class tags: which fixed menu a class's tagged methods go to. Subclasses registered with `derives_from` inherit them.

/// Its tagged methods are entries of the main menu.
struct DebugMenuMainFunctionClass {};
/// Its tagged methods are entries of the framework menu.
struct DebugMenuOstrikFunctionClass {};
/// Its methods tagged `DebugOstrikSecondaryFunction` add lines to another class's page.
struct DebugOstrikSecondaryFunctionClass {};

/// Method tag: one entry of a fixed menu.
struct DebugMenuMainFunction {
    std::string Label;
    int32_t Priority = DebugMenuFunction::UNPRIORITIZED_MENU_ITEM_BASE_PRIORITY;
};

/// Method tag: one line for the page with the label `OstrikMenu`. It always sorts among the unprioritised lines.
struct DebugOstrikSecondaryFunction {
    DebugOstrikSecondaryFunction(std::string ostrik_menu, std::string label, int32_t priority)
        : OstrikMenu(std::move(ostrik_menu)),
          Label(std::move(label)),
          Priority(priority + DebugMenuFunction::UNPRIORITIZED_SECONDARY_MENU_ITEM_BASE_PRIORITY) {}

    std::string OstrikMenu;
    std::string Label;
    int32_t Priority;
};

/// Lines for other pages, by the label of the page that receives them.
using SecondaryMenuItems = std::map<std::string, std::vector<MenuFunction>>;

/// What the registry knows of one class: its tags, its tagged methods and its optional hooks.
struct DebugMenuClass {
    using Binder = std::function<Engine::Action<>(const std::shared_ptr<void>& instance)>;
    template <class Tag>
    struct Method {
        std::string Name;
        Tag Tag_;
        /// Class-level methods.
        Engine::Action<> Static;
        /// Instance methods: the action on a given instance.
        Binder Bind;
    };
    using AvailabilityHook = Engine::Delegate<bool(const std::string& label)>;
    using SecondaryItemsHook =
        Engine::Delegate<void(const std::string& menu_function_name, const std::vector<MenuFunction>& secondary_menus)>;
    /// The object that instance methods run on, or null. Holds the object as an aliasing pointer.
    using InstanceGetter = std::function<std::shared_ptr<void>()>;

    std::string Module;
    std::string Name;
    /// Name of a registered base class, whose class tags and `Instance` this one inherits.
    std::string BaseName;
    std::vector<std::type_index> ClassTags;
    std::vector<Method<DebugMenuMainFunction>> StaticMethods, InstanceMethods;
    std::vector<Method<DebugOstrikSecondaryFunction>> StaticSecondaryMethods, InstanceSecondaryMethods;
    AvailabilityHook is_main_menu_available;
    SecondaryItemsHook add_secondary_game_items;
    InstanceGetter Instance;
};

/// Fills one class's entry: `DebugMenuReflectionHelper::register_class<T>("Module", "T").tag<...>().method(...)`.
template <class T>
class DebugMenuClassBuilder {
public:
    explicit DebugMenuClassBuilder(DebugMenuClass& entry) : m_entry(&entry) {}

    template <class Tag>
    DebugMenuClassBuilder& tag() {
        m_entry->ClassTags.emplace_back(typeid(Tag));
        return *this;
    }
    DebugMenuClassBuilder& derives_from(std::string base_name) {
        m_entry->BaseName = std::move(base_name);
        return *this;
    }
    DebugMenuClassBuilder& method(std::string name, DebugMenuMainFunction tag, void (*function)()) {
        m_entry->StaticMethods.push_back({std::move(name), std::move(tag), Engine::Action<>(function), {}});
        return *this;
    }
    DebugMenuClassBuilder& method(std::string name, DebugMenuMainFunction tag, void (T::*function)()) {
        m_entry->InstanceMethods.push_back({std::move(name), std::move(tag), {}, binder(function)});
        return *this;
    }
    DebugMenuClassBuilder& secondary(std::string name, DebugOstrikSecondaryFunction tag, void (*function)()) {
        m_entry->StaticSecondaryMethods.push_back({std::move(name), std::move(tag), Engine::Action<>(function), {}});
        return *this;
    }
    DebugMenuClassBuilder& secondary(std::string name, DebugOstrikSecondaryFunction tag, void (T::*function)()) {
        m_entry->InstanceSecondaryMethods.push_back({std::move(name), std::move(tag), {}, binder(function)});
        return *this;
    }
    DebugMenuClassBuilder& is_main_menu_available(bool (*hook)(const std::string&)) {
        m_entry->is_main_menu_available = hook;
        return *this;
    }
    DebugMenuClassBuilder& add_secondary_game_items(void (*hook)(const std::string&,
                                                                 const std::vector<MenuFunction>&)) {
        m_entry->add_secondary_game_items = hook;
        return *this;
    }
    /// The class's `Instance`: a function giving a reference or a pointer to the object that instance methods run on.
    template <class Getter>
    DebugMenuClassBuilder& instance(Getter getter) {
        m_entry->Instance = [getter]() -> std::shared_ptr<void> {
            T* object = to_pointer(getter());
            // Not owned: the registry only reads it while building the menus.
            return object ? std::shared_ptr<void>(std::shared_ptr<void>(), object) : nullptr;
        };
        return *this;
    }

private:
    template <class U>
    static T* to_pointer(U&& value) {
        if constexpr (std::is_pointer_v<std::decay_t<U>>)
            return value;
        else if constexpr (requires { value.get(); })
            return value.get();
        else
            return &value;
    }
    static DebugMenuClass::Binder binder(void (T::*function)()) {
        return [function](const std::shared_ptr<void>& instance) {
            return Engine::Action<>(static_cast<T*>(instance.get()), function);
        };
    }

    DebugMenuClass* m_entry;
};

/// Finds the tagged classes and turns their tagged methods into menu entries. Classes are registered at start-up.
class DebugMenuReflectionHelper {
public:
    /// The code modules whose classes are searched: the framework's, the game's and the tools'.
    static constexpr std::array<std::string_view, 3> POSSIBLE_ASSEMBLIES{"framework", "game", "tools"};

    /// Adds a class, or gives the entry of one already registered under that name.
    template <class T>
    static DebugMenuClassBuilder<T> register_class(std::string module, std::string name) {
        return DebugMenuClassBuilder<T>(entry(std::move(module), std::move(name)));
    }

    /// In the order of the modules, then of registration.
    template <class Tag>
    static std::vector<const DebugMenuClass*> get_tagged_classes() {
        return get_tagged_classes(typeid(Tag));
    }
    static std::vector<const DebugMenuClass*> get_tagged_classes(std::type_index tag_type);
    static bool has_class_tag(const DebugMenuClass& class_type, std::type_index tag_type);

    /// Null, with an error, for a null menu.
    static DebugMenuFunction* add_tagged_static_methods(const DebugMenuClass& class_type, DebugMenuFunction* menu,
                                                        const SecondaryMenuItems* secondary_menu_item_dict);
    static DebugMenuFunction* add_tagged_instanced_methods(const DebugMenuClass& class_type, DebugMenuFunction* menu,
                                                           const SecondaryMenuItems* secondary_menu_item_dict);
    static void populate_secondary_ostrik_items(SecondaryMenuItems* secondary_menu_item_dict);
    static void add_tagged_secondary_static_methods(const DebugMenuClass& class_type,
                                                    SecondaryMenuItems* secondary_menu_item_dict);
    static void add_tagged_secondary_instanced_methods(const DebugMenuClass& class_type,
                                                       SecondaryMenuItems* secondary_menu_item_dict);

private:
    static DebugMenuClass& entry(std::string module, std::string name);
    static const DebugMenuClass* find(const std::string& name);
    static DebugMenuClass::InstanceGetter find_instance(const DebugMenuClass& class_type);
    static std::vector<std::unique_ptr<DebugMenuClass>>& Classes();
};

}  // namespace Ostrik
