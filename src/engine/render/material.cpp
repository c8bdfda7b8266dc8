/*
 * Loads materials from XML by way of the fields named in `describe`, and lays their settings over
 * a canvas state when something is drawn.
 */
#include "engine/render/material.h"

#include "engine/assets/binder.h"
#include "engine/assets/content_files.h"
#include "engine/core/reflection/type_info.h"
#include "engine/render/draw_order.h"

namespace Engine {
namespace {

std::shared_ptr<Asset> make_material(const std::string& file) {
    const Markup element = ContentFiles::read_markup(file);
    if (element.tag != "Material") throw ContentError(element.place, "a material is written as <Material>");
    const auto material = Types::of<Material>().create<Material>();
    Binder binder;
    Instance::of(*material).read(element, binder);
    return material;
}

}  // namespace

const AssetKind Material::KIND{".mat", {{"materials/", ".xml"}}, &make_material};

void Material::describe(TypeInfo<Material>& type) {
    type.field("texture", &Material::m_texture)
        .field("_Color", &Material::m_color)
        .field("grey", &Material::m_is_grey)
        .field("additive", &Material::m_is_additive)
        .field("render_queue", &Material::m_render_queue);
}

std::shared_ptr<Material> Material::copy() const {
    const auto twin = std::make_shared<Material>();
    // The twin keeps the path of the asset it came from. Fields are copied by hand, so a new one
    // must be added here too.
    twin->set_asset_path(AssetPath());
    twin->m_texture = m_texture;
    twin->m_color = m_color;
    twin->m_render_queue = m_render_queue;
    twin->m_is_grey = m_is_grey;
    twin->m_is_additive = m_is_additive;
    return twin;
}

void Material::set_render_queue(int queue) {
    // `exchange` hands back the old value, so setting the same queue again does not cost a new
    // sort.
    if (std::exchange(m_render_queue, queue) != queue) DrawOrder::invalidate();
}

void Material::apply_to(CanvasState& state) const {
    // Tints multiply and flags only switch on, so a material cannot undo grey that the state
    // already has.
    state.tint = state.tint * m_color;
    state.is_grey |= m_is_grey;
    state.is_additive |= m_is_additive;
}

}  // namespace Engine
