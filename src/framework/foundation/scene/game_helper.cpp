#include "framework/foundation/scene/game_helper.h"

#include "engine/async/frame_time.h"
#include "engine/input/box_collider.h"
#include "engine/scene/scene.h"
#include "framework/foundation/scene/transform_extensions.h"

namespace Ostrik {

using Engine::Ref;
using Engine::SceneObject;

Engine::Routine GameHelper::lerp_position_coroutine(ObjectRef target, Engine::Vec3 start_position,
                                                    Engine::Vec3 end_position, float duration) {
    if (!target || duration <= 0) co_return;
    for (float elapsed = 0; elapsed < duration;) {
        if (!IsWorldPaused()) {
            if (!TransformExtensions::is_active(target)) co_return;
            target->set_local_position(start_position + (end_position - start_position) * (elapsed / duration));
            elapsed += Engine::FrameTime::Delta();
        }
        co_await Engine::Wait::end_of_frame();
    }
    if (TransformExtensions::is_active(target)) target->set_local_position(end_position);
}

Ref<SceneObject> GameHelper::get_object_from_screen_position(Engine::Vec2 screen_position, std::uint32_t layer_mask,
                                                             Ref<Engine::Camera> camera) {
    if (!camera) camera = Engine::Camera::Main();
    if (!camera) return nullptr;
    const auto hit = Engine::BoxCollider::cast_ray(*camera, screen_position, {layer_mask}, RAY_CAST_DISTANCE);
    return hit ? &hit->collider->Owner() : nullptr;
}

std::string GameHelper::get_game_object_hierarchy(const ObjectRef& transform) {
    return transform ? Engine::Scene::Name() + get_game_object_scene_hierarchy(transform) : "";
}

std::string GameHelper::get_game_object_scene_hierarchy(const ObjectRef& transform) {
    return transform ? "/" + transform->Path() : "";
}

std::vector<Ref<SceneObject>> GameHelper::get_game_objects_in_hierarchy(const ObjectRef& parent) {
    std::vector<Ref<SceneObject>> objects;
    if (!parent) return objects;
    parent->walk([&](SceneObject& object) {
        objects.emplace_back(&object);
        return true;
    });
    return objects;
}

bool GameHelper::is_in_hierarchy(const ObjectRef& parent, const ObjectRef& child) {
    return parent && child && parent.get() != child.get() && child->is_inside(*parent);
}

void GameHelper::add_child_to_parent(const ObjectRef& child, const ObjectRef& parent, bool preserve_local) {
    if (!child || !parent || child->Parent() == parent.get()) return;
    child->set_parent(parent, false);
    if (!preserve_local) TransformExtensions::reset_locals(child);
}

void GameHelper::destroy(const Ref<SceneObject>& game_object) {
    if (game_object) game_object->destroy();
}

void GameHelper::destroy_component(const Ref<Engine::Component>& component) {
    if (component) component->destroy();
}

}  // namespace Ostrik
