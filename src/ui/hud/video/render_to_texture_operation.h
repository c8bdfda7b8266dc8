#pragma once

#include "engine/assets/catalogue/operation.h"
#include "game/content/resources/resource_id.h"

namespace Engine {
class Camera;
class RenderTexture;
class SceneObject;
class Texture;
}  // namespace Engine

namespace Trel {

/// Draws one world object through a camera into a texture of its own: a building shown in a widget.
class RenderToTextureOperation : public Engine::Operation<Engine::Ref<Engine::Texture>> {
public:
    static constexpr std::string_view ERROR_NO_ID = "RenderToTextureOperation: ResourceID was null";
    static constexpr std::string_view ERROR_LOAD = "RenderToTextureOperation: Failed to load world object";

    /// The camera has a render texture as its target.
    void init(Engine::Ref<Engine::Camera> camera, ResourceID resource_id, Engine::Ref<Engine::SceneObject> parent);

protected:
    void execute() override;
    void destroy() override;
    std::string DebugName() const override { return "RenderToTextureOperation"; }

private:
    void on_object_loaded(const Engine::LoadHandle<Engine::SceneObject>& handle);

    Engine::Ref<Engine::Camera> m_camera;
    Engine::Ref<Engine::SceneObject> m_parent;
    ResourceID m_resource_id;
    std::shared_ptr<Engine::RenderTexture> m_texture;
};

}  // namespace Trel
