#pragma once

#include <string>
#include <vector>

#include "framework/foundation/scene/object_ref.h"

namespace Engine {
class Camera;
}

namespace Ostrik {

/// Paths, parents and destruction of scene objects. Given null, each does nothing or finds nothing.
class GameHelper {
public:
    static constexpr float RAY_CAST_DISTANCE = 100;

    static bool IsWorldPaused() { return s_is_world_paused; }
    static void set_is_world_paused(bool is_paused) { s_is_world_paused = is_paused; }

    /// Moves the local position; stands still while the world is paused, and ends when the target goes inactive.
    static Engine::Routine lerp_position_coroutine(ObjectRef target, Engine::Vec3 start_position,
                                                   Engine::Vec3 end_position, float duration);

    /// The object of the first collider on these layers; with no camera, through the main one.
    static Engine::Ref<Engine::SceneObject> get_object_from_screen_position(
        Engine::Vec2 screen_position, std::uint32_t layer_mask = ~0u, Engine::Ref<Engine::Camera> camera = nullptr);

    /// "Main/Root/Child".
    static std::string get_game_object_hierarchy(const ObjectRef& transform);
    /// "/Root/Child".
    static std::string get_game_object_scene_hierarchy(const ObjectRef& transform);

    /// `parent` and all below it, depth first.
    static std::vector<Engine::Ref<Engine::SceneObject>> get_game_objects_in_hierarchy(const ObjectRef& parent);

    /// False for the object itself.
    static bool is_in_hierarchy(const ObjectRef& parent, const ObjectRef& child);

    /// Resets the local placement unless told to keep it. Nothing happens to what is a child of `parent` already.
    static void add_child_to_parent(const ObjectRef& child, const ObjectRef& parent, bool preserve_local = false);

    // At the end of the frame.
    static void destroy(const Engine::Ref<Engine::SceneObject>& game_object);
    static void destroy_component(const Engine::Ref<Engine::Component>& component);
    static void destroy_object(const ObjectRef& component) { destroy(component); }

private:
    static inline bool s_is_world_paused = false;
};

}  // namespace Ostrik
