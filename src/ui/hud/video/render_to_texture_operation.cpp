/*
 * Turns a resource into a picture: execute loads it as a scene object, and the load callback
 * renders it once with the given camera and hands out a copy of the camera's target. init must
 * come first, as execute works on what it stored.
 */
#include "ui/hud/video/render_to_texture_operation.h"

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "game/content/resources/async_operation_helper.h"
#include "game/content/resources/resource_base.h"
#include "game/content/resources/resource_manager.h"
#include "game/spine/helpers/layer_definitions.h"

namespace Trel {

void RenderToTextureOperation::init(Engine::Ref<Engine::Camera> camera, ResourceID resource_id,
                                    Engine::Ref<Engine::SceneObject> parent) {
    m_camera = std::move(camera);
    m_resource_id = std::move(resource_id);
    m_parent = std::move(parent);
}

void RenderToTextureOperation::execute() {
    if (m_resource_id.IsNull()) return fail(std::string(ERROR_NO_ID));
    const auto handle = ResourceManager::create_async(m_resource_id, m_parent);
    if (!handle.IsValid()) return fail(std::string(ERROR_LOAD));
    // The callback holds this pointer, which keeps the operation alive until the load ends. The
    // operation must therefore be owned by a shared pointer.
    const auto self = std::static_pointer_cast<RenderToTextureOperation>(shared_from_this());
    handle.when_done([self](const Engine::LoadHandle<Engine::SceneObject>& done) { self->on_object_loaded(done); });
}

void RenderToTextureOperation::on_object_loaded(const Engine::LoadHandle<Engine::SceneObject>& handle) {
    // The camera is checked here, after the wait, since destroy may have cleared it during the
    // load.
    if (!AsyncOperationHelper::has_result(handle) || !m_camera || !m_camera->TargetTexture()) {
        handle.release();
        return fail(std::string(ERROR_LOAD));
    }
    const auto object = handle.Result();
    m_camera->Owner().set_active(true);
    object->set_active(true);
    const int layer = object->Layer();
    object->set_layer_recursively(LayerDefinitions::RenderTexture());

    const auto target = m_camera->TargetTexture();
    m_camera->render();
    if (!m_texture) m_texture = std::make_shared<Engine::RenderTexture>(target->Size());
    // A copy, because the camera's next render draws over its target.
    m_texture->copy_from(*target);

    m_camera->Owner().set_active(false);
    // Must come before the return to the pool, or the object's next user would get it on the
    // render texture layer.
    object->set_layer_recursively(layer);
    if (const auto resource = object->get_component<ResourceBase>()) {
        resource->return_to_pool(true);
    } else {
        object->destroy();
    }
    succeed(Engine::Ref<Engine::Texture>(m_texture.get()));
}

void RenderToTextureOperation::destroy() {
    m_camera = nullptr;
    m_parent = nullptr;
    m_resource_id = {};
    m_texture.reset();
}

}  // namespace Trel
