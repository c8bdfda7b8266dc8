/*
 * Declares the truck that acts out a delivery on the map. play() starts a timed delivery with its
 * flyoffs, while play_chevron() only drives a route. Both set the slot that the label, the boost
 * look and the closing flyoff read afterwards, and return_to_pool() ends the pending wait and
 * gives the label back.
 */
#pragma once

#include "engine/assets/catalogue/async_handle.h"
#include "game/economy/businesses/business_maturation_settings.h"
#include "ui/map/city/world_objects.h"

namespace Engine {
class ParticleSystem;
class Renderer;
}  // namespace Engine

namespace Trel {

enum class ProfitBoostSource;
class WidgetMapTransport;

/// A truck that drives one production cycle's delivery. It shows the delivery; the slot pays it.
class WorldObjectTransport : public WorldObjectBase {
public:
    // The comparison is strict: a truck starting at 0.05 of its route can wait for the flyoff, one
    // starting at 0.1 cannot.
    static constexpr float MAX_TRANSPORT_FLYOFF_T = 0.1f;

    // Raised after the truck has gone back to the pool.
    static inline Engine::Event<WorldObjectTransport&> on_transport_animation_finished_event;

    static void describe(Engine::TypeInfo<WorldObjectTransport>& type);

    Trel::BusinessSlot* BusinessSlot() const { return m_business_slot; }
    const BusinessMaturationCycle& Cycle() const { return m_business_maturation_cycle; }
    bool IsVisible() const { return m_is_visible; }
    const Engine::Ref<WidgetMapTransport>& WidgetTransport() const { return m_widget_transport; }

    /// `t` is how far along its route it starts, 0 to 1.
    void play(Trel::BusinessSlot* business_slot, const BusinessMaturationCycle& cycle, float t,
              const Node& anchor_flyoff_begin, const Node& anchor_flyoff_end);
    void play_chevron(Trel::BusinessSlot* business_slot);
    void toggle_visibility(bool is_visible);
    void refresh_profit_boost();

    /// The flyoff that carries the delivery to it has landed.
    void on_transport_flyoff_complete();
    /// Called by the end of every route.
    void on_animation_finished_event();

    void return_to_pool(bool send_to_recycling = true) override;
    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_create() override;
    void on_destroy() override;

private:
    bool play_random_route();
    void setup_profit_boost_particles();
    void set_material(const Engine::Ref<Engine::Material>& material);
    void refresh_widget_transport();
    void dismiss_widget_transport();
    void show_delivery_text();

    void on_profit_boost_activated_listener(WorldType world, double seconds, ProfitBoostSource source);
    void on_profit_boost_expired_listener(WorldType world);

    Engine::Ref<Engine::Animation> m_animation;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_particles_profit_boost;
    // Takes precedence over the id below, which is loaded only when this is null.
    Engine::Ref<Engine::Material> m_mat_profit_boost;
    Trel::ResourceID m_mat_profit_boost_id;

    std::vector<Engine::Ref<Engine::AnimationState>> m_animation_states;
    std::vector<Engine::Ref<Engine::Renderer>> m_mesh_renderers;
    Engine::Ref<Engine::Material> m_mat_normal;
    Engine::LoadHandle<Engine::Material> m_mat_profit_boost_handle;

    // Not owned, and kept after pooling, so a slot here does not mean that the truck is driving.
    Trel::BusinessSlot* m_business_slot = nullptr;
    BusinessMaturationCycle m_business_maturation_cycle;
    Node m_anchor_flyoff;
    bool m_is_visible = true;
    // True from the request for a label until its callback, so that refreshes in between do not
    // request a second one.
    bool m_is_widget_loading = false;
    Engine::Ref<WidgetMapTransport> m_widget_transport;
    // The wait before show_delivery_text(); empty once it has fired or been stopped.
    Engine::RoutineHandle m_wait_for_flyoff;
};

}  // namespace Trel
