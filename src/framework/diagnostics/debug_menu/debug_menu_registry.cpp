/*
 * Keeps a program-wide list of classes that offer debug menu entries and turns their tagged
 * methods into menu lines. Tags and instance getters are looked up along the chain of base names.
 * Secondary items are gathered first into a map keyed by menu label. Passing that map when the
 * main methods are added lets each class with a hook receive the items filed under its labels.
 * Static methods are used as they are, while instance methods are bound to the object the getter
 * returns.
 */
#include "framework/diagnostics/debug_menu/debug_menu_registry.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/diagnostics/debug_menu/debug_menu_options.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {
namespace {

// Looks only at the lines of this one menu, comparing the actions and not the labels.
bool has_action(const DebugMenuFunction& menu, const Engine::Action<>& action) {
    return std::ranges::any_of(menu.FunctionList(), [&](const MenuFunction& line) { return line.Function == action; });
}

std::string refused_instance_text(const DebugMenuClass& class_type, const std::string& method_name) {
    return "DebugMenuReflectionHelper: populate_main_menu: Error trying to add main menu method: " + class_type.Name +
           "." + method_name + ". Non static methods must be in a singleton class containing an Instance property.";
}

}  // namespace

std::vector<std::unique_ptr<DebugMenuClass>>& DebugMenuReflectionHelper::Classes() {
    // Created on first use, so classes can register during static initialisation in any order. The
    // list is never deleted, so it can still be read while the program shuts down.
    static auto* s_classes = new std::vector<std::unique_ptr<DebugMenuClass>>();
    return *s_classes;
}

// Finds or adds a class by name alone. For a known name the module passed is ignored and the first
// one stays. Each class is held by its own pointer, so returned references remain valid as the
// list grows.
DebugMenuClass& DebugMenuReflectionHelper::entry(std::string module, std::string name) {
    for (const auto& known : Classes()) {
        if (known->Name == name) return *known;
    }
    auto& added = Classes().emplace_back(std::make_unique<DebugMenuClass>());
    added->Module = std::move(module);
    added->Name = std::move(name);
    return *added;
}

const DebugMenuClass* DebugMenuReflectionHelper::find(const std::string& name) {
    for (const auto& known : Classes()) {
        if (known->Name == name) return known.get();
    }
    return nullptr;
}

// A tag on a base class counts for its descendants. The walk follows base names and ends at a
// class without one, or at a base that is not registered.
bool DebugMenuReflectionHelper::has_class_tag(const DebugMenuClass& class_type, std::type_index tag_type) {
    const DebugMenuClass* current = &class_type;
    // A chain longer than the registry means a loop.
    for (size_t depth = 0; current && depth <= Classes().size(); ++depth) {
        if (std::ranges::find(current->ClassTags, tag_type) != current->ClassTags.end()) return true;
        current = current->BaseName.empty() ? nullptr : find(current->BaseName);
    }
    return false;
}

// The result is ordered by POSSIBLE_ASSEMBLIES first and by registration second. Classes whose
// module matches no listed name are left out.
std::vector<const DebugMenuClass*> DebugMenuReflectionHelper::get_tagged_classes(std::type_index tag_type) {
    std::vector<const DebugMenuClass*> tagged;
    for (const std::string_view module : POSSIBLE_ASSEMBLIES) {
        for (const auto& known : Classes()) {
            if (known->Module.find(module) == std::string::npos) continue;
            // The module test is a substring match, so one class can match several listed names;
            // it must still appear once.
            if (std::ranges::find(tagged, known.get()) != tagged.end()) continue;
            if (has_class_tag(*known, tag_type)) tagged.push_back(known.get());
        }
    }
    return tagged;
}

// The nearest getter wins, so a class's own comes before that of its base. An empty getter is
// returned when the chain has none, and callers must test for it.
DebugMenuClass::InstanceGetter DebugMenuReflectionHelper::find_instance(const DebugMenuClass& class_type) {
    const DebugMenuClass* current = &class_type;
    for (size_t depth = 0; current && depth <= Classes().size(); ++depth) {
        if (current->Instance) return current->Instance;
        current = current->BaseName.empty() ? nullptr : find(current->BaseName);
    }
    return {};
}

namespace {

/// Adds one class's main-style entries, on an instance or on the class.
DebugMenuFunction* add_tagged_methods(const DebugMenuClass& class_type, DebugMenuFunction& menu,
                                      const std::vector<DebugMenuClass::Method<DebugMenuMainFunction>>& methods,
                                      const SecondaryMenuItems* secondary, const std::shared_ptr<void>* instance) {
    // All three are needed: a map, something in it, and a class hook to receive the items.
    const bool has_secondary_hook = secondary && !secondary->empty() && class_type.add_secondary_game_items;
    for (const auto& method : methods) {
        // A null instance pointer selects the static form, which needs no object.
        const Engine::Action<> action = instance ? method.Bind(*instance) : method.Static;
        const std::string& label = method.Tag_.Label;
        if (has_secondary_hook) {
            const auto found = secondary->find(label);
            // The hook gets its items before the main line for that label is inserted.
            if (found != secondary->end() && !found->second.empty())
                class_type.add_secondary_game_items(label, found->second);
        }
        MenuFunction::AllowedStatePredicate allowed;
        if (class_type.is_main_menu_available)
            allowed = [hook = class_type.is_main_menu_available, label] { return hook(label); };
        std::string text = label;
        // When the menu already has a line with the same action, a second one labelled Audio reads
        // "Audio Cont'd".
        if (has_action(menu, action)) text += " Cont'd";
        menu.insert_menu(std::move(text), action, method.Tag_.Priority, std::move(allowed), DebugMenuLineState::Active,
                         0);
    }
    return &menu;
}

}  // namespace

DebugMenuFunction* DebugMenuReflectionHelper::add_tagged_static_methods(const DebugMenuClass& class_type,
                                                                        DebugMenuFunction* menu,
                                                                        const SecondaryMenuItems* secondary) {
    if (!menu) {
        DebugManager::log_error("DebugMenuReflectionHelper: add_tagged_static_methods: invalid menu passed.");
        return nullptr;
    }
    // Nothing to add is not an error; the menu comes back unchanged.
    if (class_type.StaticMethods.empty()) return menu;
    return add_tagged_methods(class_type, *menu, class_type.StaticMethods, secondary, nullptr);
}

DebugMenuFunction* DebugMenuReflectionHelper::add_tagged_instanced_methods(const DebugMenuClass& class_type,
                                                                           DebugMenuFunction* menu,
                                                                           const SecondaryMenuItems* secondary) {
    if (!menu) {
        DebugManager::log_error("DebugMenuReflectionHelper: add_tagged_instanced_methods: invalid menu passed.");
        return nullptr;
    }
    // Returns before the getter is called, so a class without instance methods is not asked for
    // its object.
    if (class_type.InstanceMethods.empty()) return menu;
    const auto getter = find_instance(class_type);
    const std::shared_ptr<void> instance = getter ? getter() : nullptr;
    if (!instance) {
        // Without an object none of these methods can be bound, so each is logged by name and the
        // menu is returned as it came.
        for (const auto& method : class_type.InstanceMethods)
            DebugManager::log_error(refused_instance_text(class_type, method.Name));
        return menu;
    }
    return add_tagged_methods(class_type, *menu, class_type.InstanceMethods, secondary, &instance);
}

// Fills the map that the main-method functions take as their secondary argument, so it has to run
// before them.
void DebugMenuReflectionHelper::populate_secondary_ostrik_items(SecondaryMenuItems* secondary) {
    for (const DebugMenuClass* class_type : get_tagged_classes<DebugOstrikSecondaryFunctionClass>()) {
        add_tagged_secondary_static_methods(*class_type, secondary);
        add_tagged_secondary_instanced_methods(*class_type, secondary);
    }
}

namespace {

void add_secondary(SecondaryMenuItems& secondary, const DebugOstrikSecondaryFunction& tag, Engine::Action<> action) {
    DebugMenuOptions* options = DebugMenuOptions::Instance();
    // Without loaded options the first format applies, so the label Reload becomes "[Reload]".
    const std::string format =
        options ? options->MenuItemFormat() : std::string(DebugMenuOptions::MENU_ITEM_FORMATS[0]);
    // The first item for a menu creates its list. The format is chosen while running, so fmt has
    // to be told with fmt::runtime that it cannot be checked at compile time.
    secondary[tag.OstrikMenu].emplace_back(fmt::format(fmt::runtime(format), tag.Label), 0, std::move(action), false,
                                           tag.Priority, MenuFunction::AllowedStatePredicate{}, DebugMenuLineType::Menu,
                                           DebugMenuLineState::Active);
}

}  // namespace

void DebugMenuReflectionHelper::add_tagged_secondary_static_methods(const DebugMenuClass& class_type,
                                                                    SecondaryMenuItems* secondary) {
    if (!secondary) {
        DebugManager::log_error("DebugMenuReflectionHelper: add_tagged_static_methods: invalid menu passed.");
        return;
    }
    for (const auto& method : class_type.StaticSecondaryMethods) add_secondary(*secondary, method.Tag_, method.Static);
}

void DebugMenuReflectionHelper::add_tagged_secondary_instanced_methods(const DebugMenuClass& class_type,
                                                                       SecondaryMenuItems* secondary) {
    if (!secondary) {
        DebugManager::log_error("DebugMenuReflectionHelper: add_tagged_instanced_methods: invalid menu passed.");
        return;
    }
    if (class_type.InstanceSecondaryMethods.empty()) return;
    const auto getter = find_instance(class_type);
    // Fetched once and shared by all the bindings below. A missing getter and a getter that
    // returns null are treated alike.
    const std::shared_ptr<void> instance = getter ? getter() : nullptr;
    for (const auto& method : class_type.InstanceSecondaryMethods) {
        if (!instance) {
            DebugManager::log_error(refused_instance_text(class_type, method.Name));
            continue;
        }
        add_secondary(*secondary, method.Tag_, method.Bind(instance));
    }
}

}  // namespace Ostrik
