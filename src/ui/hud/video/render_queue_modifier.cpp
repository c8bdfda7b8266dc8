/*
 * Finds a render queue to follow and writes it, shifted by a step, to the materials of its own
 * renderers. Setting targets builds the filtered lists and applies the queue at once; later calls
 * of apply_queue follow the target and touch the materials only when the number changes. A source
 * queue of -1 means that nothing was found, and the materials then keep what they had.
 */
#include "ui/hud/video/render_queue_modifier.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_widget.h"
#include "engine/render/renderer.h"

namespace Trel {

const RenderQueueModifier::Targets RenderQueueModifier::EMPTY_TARGETS;
const RenderQueueModifier::Widgets RenderQueueModifier::EMPTY_WIDGETS;

void RenderQueueTarget::describe(Engine::TypeInfo<RenderQueueTarget>& type) {
    type.base<Ostrik::ValidationBehavior>()
        .field("m_renderers", &RenderQueueTarget::m_renderers)
        .field("m_ui_widget", &RenderQueueTarget::m_ui_widget)
        .field("m_use_instance_material", &RenderQueueTarget::m_use_instance_material);
}

void RenderQueueModifier::describe(Engine::TypeInfo<RenderQueueModifier>& type) {
    type.base<Ostrik::ValidationBehavior>()
        .field("m_renderers", &RenderQueueModifier::m_renderers)
        .field("m_target", &RenderQueueModifier::m_target)
        .field("m_queue_position", &RenderQueueModifier::m_queue_position)
        .field("m_queue_modifier", &RenderQueueModifier::m_queue_modifier);
}

void RenderQueueModifier::on_create() {
    ValidationBehavior::on_create();
    // An empty optional means that no target was set yet, so a set_target made before creation is
    // not overwritten by m_target.
    if (!m_targets) set_target(m_target, m_queue_position);
}

void RenderQueueModifier::on_enable() {
    ValidationBehavior::on_enable();
    // Makes the next apply_queue write again, even when the queue is the same as before the object
    // was disabled.
    m_last_queue = -1;
}

void RenderQueueModifier::on_destroy() {
    // The copies belong to their renderers, which free them.
    m_instance_materials.clear();
    ValidationBehavior::on_destroy();
}

void RenderQueueModifier::set_target(const Targets& targets, Callback callback) {
    set_target(targets, m_queue_position, std::move(callback));
}

void RenderQueueModifier::set_target(const Targets& targets, QueuePosition position, Callback callback) {
    // Callback and position go in first, because apply_queue uses both and may call the callback
    // before this returns.
    m_callback = std::move(callback);
    m_queue_position = position;
    assign_targets(targets);
    apply_queue();
}

void RenderQueueModifier::assign_targets(const Targets& targets) {
    m_is_instance_material = false;
    m_targets.emplace();
    m_ui_widgets.clear();
    for (const Target& target : targets) {
        if (!target || std::ranges::count(*m_targets, target) > 0) continue;
        m_targets->push_back(target);
        // One target that asks for instance materials switches all of them over, and the
        // modifier's own renderers too.
        m_is_instance_material |= target->UseInstanceMaterial();
        const auto& widget = target->UIWidget();
        if (widget && std::ranges::count(m_ui_widgets, widget) == 0) m_ui_widgets.push_back(widget);
    }
}

int RenderQueueModifier::get_target_render_queue(const Engine::Ref<Engine::KitWidget>& widget) {
    return widget ? widget->RenderQueue() : -1;
}

Engine::Ref<Engine::Material> RenderQueueModifier::material_of(Engine::Renderer& renderer) {
    // A write to a shared material shows on every renderer that uses it. The instance is taken
    // when a target asks for it or when there is no shared one.
    Engine::Ref<Engine::Material> material = m_is_instance_material ? nullptr : renderer.SharedMaterial();
    if (material) return material;
    material = renderer.InstanceMaterial();
    if (material && std::ranges::count(m_instance_materials, material) == 0) m_instance_materials.push_back(material);
    return material;
}

int RenderQueueModifier::get_target_render_queue(const Target& target) {
    if (!target || !target->Owner().IsActiveInHierarchy() || target->Renderers().empty()) return -1;
    int queue = -1;
    for (const auto& renderer : target->Renderers()) {
        if (!renderer) continue;
        // The highest queue stands for the whole target: 3000 and 3005 give 3005.
        if (const auto material = material_of(*renderer)) queue = std::max(queue, material->RenderQueue());
    }
    return queue;
}

void RenderQueueModifier::apply_queue() {
    if (!m_targets) return;
    int queue = -1;
    // Widgets win over renderers, and the first with a valid queue is taken; later ones are not
    // compared.
    for (const auto& widget : m_ui_widgets) {
        if ((queue = get_target_render_queue(widget)) >= 0) break;
    }
    if (queue < 0) {
        for (const Target& target : *m_targets) {
            if ((queue = get_target_render_queue(target)) >= 0) break;
        }
    }
    if (queue < 0) return;
    // With a modifier of 1, a target at 3000 gives 3001 for Front, 2999 for Back and 3000 for
    // Equal.
    if (m_queue_position == QueuePosition::Front) queue += m_queue_modifier;
    if (m_queue_position == QueuePosition::Back) queue -= m_queue_modifier;
    if (queue == m_last_queue) return;
    for (const auto& renderer : m_renderers) {
        if (!renderer) continue;
        if (const auto material = material_of(*renderer)) material->set_render_queue(queue);
    }
    m_last_queue = queue;
    if (m_callback) m_callback(queue);
}

}  // namespace Trel
