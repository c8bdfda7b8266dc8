#pragma once

#include <map>
#include <optional>

#include "framework/foundation/logging/debug_manager.h"
#include "game/spine/managers/manager_scriptable.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {

/// A manager of which each world has its own asset. `Data` is only the one that was set up last: ask by world.
template <class T>
class ManagerScriptableWorldSpecific : public ManagerScriptable<T> {
public:
    using ManagerScriptable<T>::setup;
    using ManagerScriptable<T>::load_variant;

    Trel::WorldType WorldType() const { return m_world_type; }
    void set_world_type(Trel::WorldType world_type) { m_world_type = world_type; }

    /// Null for a world that is not set up.
    static const Engine::Ref<T>& get_world_specific(Trel::WorldType world_type) {
        static const Engine::Ref<T> s_none;
        const auto found = instances().find(world_type);
        return found == instances().end() ? s_none : found->second;
    }

    static const Engine::Ref<T>& CurrentWorldSpecific() { return get_world_specific(WorldManager::CurrentWorld()); }
    static const Engine::Ref<T>& WorldSpecificMain() { return get_world_specific(Trel::WorldType::Main); }

    /// Loads, registers and sets up the world's instance, once. `variant` is the value of the A/B variable that names
    /// the balance; without it the default is loaded.
    static void setup(std::optional<std::string_view> variant, Trel::WorldType world_type,
                      std::string_view parent_directory = {}) {
        if (get_world_specific(world_type)) return;

        const auto instance = variant ? load_variant(*variant, world_type, parent_directory)
                                      : load_variant(default_variant(world_type), parent_directory);
        if (!instance) {
            Ostrik::DebugManager::log_error(LOG_SYSTEM, "Could not load " + Engine::type_name<T>());
            return;
        }
        register_world_specific(world_type, instance);
        static_cast<ManagerScriptable<T>&>(*instance).setup();
    }

    /// The world's asset of that variant, or else its default one.
    static Engine::Ref<T> load_variant(std::string_view variant, Trel::WorldType world_type,
                                       std::string_view parent_directory = {}) {
        if (world_type == Trel::WorldType::Invalid) return nullptr;
        return ManagerLoader(Engine::Types::of<T>(), parent_directory)
            .load_variant(WorldManager::create_variant_name(variant, world_type), default_variant(world_type),
                          LOG_SYSTEM)
            .template as<T>();
    }

    /// The first for a world wins.
    static void register_world_specific(Trel::WorldType world_type, const Engine::Ref<T>& instance) {
        if (get_world_specific(world_type)) return;
        instance->set_world_type(world_type);
        instances()[world_type] = instance;
    }

private:
    static constexpr std::string_view LOG_SYSTEM = "ManagerScriptableWorldSpecific";

    static std::string default_variant(Trel::WorldType world_type) {
        return WorldManager::create_variant_name("Default", world_type);
    }

    static std::map<Trel::WorldType, Engine::Ref<T>>& instances() {
        static std::map<Trel::WorldType, Engine::Ref<T>> s_world_specific;
        return s_world_specific;
    }

    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
};

}  // namespace Trel
