/*
 * Renders a business's building through its own camera and puts the picture on a target widget.
 * The id overload finds the business and passes it to the pointer overload, which starts the
 * operation. The current handle is the shared state: a new render or a release replaces it, and
 * the completion callback compares against it before touching the target.
 */
#include "ui/map/city/widget_business_texture.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_texture.h"
#include "engine/render/camera.h"
#include "game/economy/businesses/business_manager.h"
#include "ui/hud/video/render_to_texture_operation.h"

namespace Trel {

void WidgetBusinessTexture::describe(Engine::TypeInfo<WidgetBusinessTexture>& type) {
    type.base<WidgetBase>()
        .field("m_anchor_building", &WidgetBusinessTexture::m_anchor_building)
        .field("m_camera_business", &WidgetBusinessTexture::m_camera_business)
        .field("m_texture_target", &WidgetBusinessTexture::m_texture_target)
        .field("m_release_on_disable", &WidgetBusinessTexture::m_release_on_disable);
}

WidgetBusinessTexture::WidgetBusinessTexture() : m_operation(std::make_shared<RenderToTextureOperation>()) {}

void WidgetBusinessTexture::render_business_texture(BusinessID business_id) {
    if (business_id == BusinessID::Invalid) return;
    // The world is derived from the id, so the lookup does not depend on the current one.
    const auto& businesses = BusinessManager::get_world_specific(BusinessEnums::get_world_type(business_id));
    render_business_texture(businesses ? businesses->get_business(business_id) : nullptr);
}

WidgetBusinessTexture::TextureHandle WidgetBusinessTexture::render_business_texture(const Business* business) {
    if (!business) return {};
    m_operation->init(m_camera_business, business->ResourceIDBuilding(), m_anchor_building);
    if (m_handle.IsValid()) m_handle.release();
    m_handle = m_operation->start();
    const Engine::Ref<WidgetBusinessTexture> self(this);
    const TextureHandle handle = m_handle;
    m_handle.when_done([self, handle](const TextureHandle& done) {
        // A later render has taken over, or the widget is gone.
        if (!self || self->m_handle != handle) return;
        // A failed render leaves the target's picture as it was.
        if (done.Status() != Engine::OperationStatus::Succeeded || !done.Result()) return;
        if (self->m_texture_target) self->m_texture_target->set_main_texture(done.Result());
    });
    return m_handle;
}

void WidgetBusinessTexture::release_texture() {
    // The target lets go of the texture before the handle behind it is released.
    if (m_texture_target) m_texture_target->set_main_texture(nullptr);
    if (m_handle.IsValid()) m_handle.release();
    // An empty handle lets on_destroy repeat the release after on_disable without releasing twice.
    m_handle = {};
}

void WidgetBusinessTexture::on_disable() {
    WidgetBase::on_disable();
    // With the flag off, the picture outlasts a disable and is released on destruction.
    if (m_release_on_disable) release_texture();
}

void WidgetBusinessTexture::on_destroy() {
    WidgetBase::on_destroy();
    release_texture();
}

}  // namespace Trel
