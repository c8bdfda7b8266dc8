#pragma once

#include <memory>

#include "engine/assets/catalogue/async_handle.h"
#include "game/economy/businesses/business_enums.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class Camera;
class KitTexture;
class Texture;
}  // namespace Engine

namespace Trel {

class Business;
class RenderToTextureOperation;

/// Draws a business's building into a picture, for the views away from the map.
class WidgetBusinessTexture : public WidgetBase {
public:
    using TextureHandle = Engine::LoadHandle<Engine::Texture>;

    static void describe(Engine::TypeInfo<WidgetBusinessTexture>& type);

    WidgetBusinessTexture();

    /// Nothing for an id without a business.
    void render_business_texture(BusinessID business_id);
    /// An empty handle without a business. A new render replaces the last.
    TextureHandle render_business_texture(const Business* business);
    void release_texture();

    const TextureHandle& Handle() const { return m_handle; }

protected:
    void on_disable() override;
    void on_destroy() override;

private:
    Node m_anchor_building;
    Engine::Ref<Engine::Camera> m_camera_business;
    Engine::Ref<Engine::KitTexture> m_texture_target;
    bool m_release_on_disable = true;

    std::shared_ptr<RenderToTextureOperation> m_operation;
    TextureHandle m_handle;
};

}  // namespace Trel
