#pragma once

#include "engine/core/delegate.h"
#include "engine/core/named_enum.h"
#include "framework/foundation/runtime/validation_behavior.h"

namespace Engine {
class KitWidget;
class Material;
class Renderer;
}  // namespace Engine

namespace Trel {

ENGINE_ENUM(QueuePosition, Back = 0, Front = 1, Equal = 2);

/// Renderers, or a widget, that others keep their place in the order of drawing by.
class RenderQueueTarget : public Ostrik::ValidationBehavior {
public:
    static void describe(Engine::TypeInfo<RenderQueueTarget>& type);

    const std::vector<Engine::Ref<Engine::Renderer>>& Renderers() const { return m_renderers; }
    const Engine::Ref<Engine::KitWidget>& UIWidget() const { return m_ui_widget; }
    bool UseInstanceMaterial() const { return m_use_instance_material; }

private:
    std::vector<Engine::Ref<Engine::Renderer>> m_renderers;
    Engine::Ref<Engine::KitWidget> m_ui_widget;
    bool m_use_instance_material = false;
};

/// Keeps renderers inside the UI drawn just in front of, behind or level with a widget or other renderers, by
/// rewriting their materials' render queue every frame.
class RenderQueueModifier : public Ostrik::ValidationBehavior {
public:
    using Target = Engine::Ref<RenderQueueTarget>;
    using Targets = std::vector<Target>;
    using Widgets = std::vector<Engine::Ref<Engine::KitWidget>>;
    using Callback = Engine::Action<int>;

    static const Targets EMPTY_TARGETS;
    static const Widgets EMPTY_WIDGETS;

    static void describe(Engine::TypeInfo<RenderQueueModifier>& type);

    const std::vector<Engine::Ref<Engine::Renderer>>& Renderers() const { return m_renderers; }

    void set_target(const Target& target, Callback callback = nullptr) {
        set_target(Targets{target}, std::move(callback));
    }
    void set_target(const Target& target, QueuePosition position, Callback callback = nullptr) {
        set_target(Targets{target}, position, std::move(callback));
    }
    void set_target(const Targets& targets, Callback callback = nullptr);
    void set_target(const Targets& targets, QueuePosition position, Callback callback = nullptr);

    void assign_targets(const Targets& targets);
    static int get_target_render_queue(const Engine::Ref<Engine::KitWidget>& widget);
    int get_target_render_queue(const Target& target);

protected:
    void on_create() override;
    void on_enable() override;
    void on_destroy() override;
    void on_late_update() override { apply_queue(); }

private:
    /// The material whose queue is read or written, by the rule of the current targets.
    Engine::Ref<Engine::Material> material_of(Engine::Renderer& renderer);
    void apply_queue();

    std::vector<Engine::Ref<Engine::Renderer>> m_renderers;
    Target m_target;
    QueuePosition m_queue_position = QueuePosition::Front;
    int m_queue_modifier = 1;

    std::optional<Targets> m_targets;
    Widgets m_ui_widgets;
    bool m_is_instance_material = false;
    std::vector<Engine::Ref<Engine::Material>> m_instance_materials;
    Callback m_callback;
    int m_last_queue = -1;
};

}  // namespace Trel
