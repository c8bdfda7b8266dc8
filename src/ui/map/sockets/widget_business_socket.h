/*
 * Ties one business slot to what the map shows for it: a building, transports, a tutorial arrow,
 * an unlock effect and a crowd. The slot arrives through populate_async and is held as a raw
 * pointer, so the widget does not own it. The slot listeners bring in unlocks, upgrades and new or
 * rebuilt economy cycles, while the transport and arrow listeners report the end of animations and
 * fades. Loads, tasks and routines can outlive the call that began them, which is why their
 * handles, a cancellation source and a generation counter are members.
 */
#pragma once

#include <vector>

#include "engine/assets/catalogue/async_handle.h"
#include "engine/async/cancellation.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "game/economy/businesses/business_slot.h"
#include "ui/core/widgets/widget_base.h"

namespace Trel {

// Only references, handles and pointers to these types appear below, so their full definitions can
// stay out of this header.
class WidgetBase;
class WorldObjectBuilding;
class WorldObjectCrowd;
class WorldObjectTransport;
class WorldObjectTransportArrow;

/// One business position in a city: the lot or the building, the trucks of its deliveries, the chevron stream of a
/// fast one, and the tutorial arrow over the first trucks. The column fills it; the slot decides everything.
class WidgetBusinessSocket : public WidgetBase {
public:
    using BuildingHandle = Engine::LoadHandle<WorldObjectBuilding>;
    using Cycles = BusinessSlot::Cycles;

    static void describe(Engine::TypeInfo<WidgetBusinessSocket>& type);

    // The Trel:: prefix is needed because this accessor hides the type of the same name inside the
    // class. The result is null until a slot has been set.
    Trel::BusinessSlot* BusinessSlot() const { return m_business_slot; }
    bool IsLocked() const { return m_is_locked; }

    const Node& AnchorBuilding() const { return m_anchor_building; }
    const Node& AnchorScrollMinY() const { return m_anchor_scroll_min_y; }
    const Node& AnchorTransport() const { return m_anchor_transport; }
    const Node& AnchorWidgetBusiness() const { return m_anchor_widget_business; }
    const Node& AnchorMaturationFlyoff() const { return m_anchor_maturation_flyoff; }
    // The two flyoff anchors belong to the run-time state, not to the template fields, so code has
    // to supply them through these setters.
    void set_anchor_maturation_flyoff(Node anchor) { m_anchor_maturation_flyoff = std::move(anchor); }
    const Node& AnchorTransportFlyoff() const { return m_anchor_transport_flyoff; }
    void set_anchor_transport_flyoff(Node anchor) { m_anchor_transport_flyoff = std::move(anchor); }

    /// The building now shown, once it has loaded.
    Engine::Ref<WorldObjectBuilding> Building() const;
    // This and the next two accessors return references to the live members. Copy the value if it
    // must survive a change to the socket.
    const Cycles& MaturationCycles() const { return m_maturation_cycles; }
    const std::vector<Engine::Ref<WorldObjectTransport>>& Transports() const { return m_transports; }
    const Engine::Ref<WorldObjectTransportArrow>& TransportArrow() const { return m_transport_arrow; }
    double TransportArrowDismissTime() const { return m_transport_arrow_dismiss_time; }
    // Tells of the load handle only; the arrow object itself is held apart in m_transport_arrow.
    bool IsTransportArrowLoading() const { return m_transport_arrow_handle.IsValid(); }
    bool IsChevronLoopRunning() const { return static_cast<bool>(m_coroutine_chevron); }

    // The slot is passed as a raw pointer and the task may still be running after this returns, so
    // the slot must outlive that work.
    Engine::Task<> populate_async(Trel::BusinessSlot* data, bool instant, bool force_locked);
    /// Answers the seconds that the unlock takes to show.
    Engine::Task<float> update_locked_state_async(bool instant);
    void show_unlock_fx();
    void reset();

    void return_to_pool(bool send_to_recycling = true) override;
    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_update() override;
    void on_disable() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    Engine::Task<float> update_locked_state(bool is_locked, bool instant);
    void swap_to_business_building();
    void create_business_building();
    void play_transport(const BusinessMaturationCycle& cycle, float t);
    void spawn_maturation_fx();
    void start_chevron_loop();
    void update_transport_arrow(int delivery, double delivery_end_time);
    void dismiss_transport_arrow(bool instant);
    // Static, because the question concerns arrows other than this socket's own and needs none of
    // its state.
    static bool is_other_arrow_showing();
    bool is_transport_arrow_in_sight() const;
    void return_transports();
    void return_unlock_fx();
    void play_maturation_if_producing();

    Engine::Routine chevron_routine();
    Engine::Routine upgrading_routine();

    void on_transport_animation_finished_listener(WorldObjectTransport& transport);
    void on_transport_arrow_fade_out_listener(WorldObjectTransportArrow& arrow);
    void on_entered_chevron_state_listener();
    void on_unlocked_listener(Trel::BusinessSlot& slot);
    void on_upgraded_listener(Trel::BusinessSlot& slot);
    void on_economy_cycle_created_listener(Trel::BusinessSlot& slot, BusinessMaturationCycle cycle, bool is_first);
    // Cycles comes by value, so the listener has its own set, whatever the sender does with the
    // original afterwards.
    void on_economy_cycles_rebuilt_listener(Trel::BusinessSlot& slot, Cycles cycles);

    // Template

    Node m_anchor_building;
    Node m_anchor_crowd;
    Node m_anchor_scroll_min_y;
    Node m_anchor_transport;
    Node m_anchor_maturation_fx;
    Node m_anchor_unlock_fx;
    Trel::ResourceID m_resource_id_unlock_fx;
    Node m_anchor_widget_business;
    TweenHelper::List m_tweens_upgrading;

    // Run time

    Trel::BusinessSlot* m_business_slot = nullptr;
    /// The slot whose listeners are subscribed, which a disable leaves in place.
    Trel::BusinessSlot* m_listening_slot = nullptr;
    bool m_is_locked = false;
    Node m_anchor_maturation_flyoff, m_anchor_transport_flyoff;
    // All three share one handle type, so the current building can be represented by the same kind
    // of handle as the plot or the business building.
    BuildingHandle m_handle_current_building, m_handle_plot, m_handle_business_building;
    Cycles m_maturation_cycles;
    std::vector<Engine::Ref<WorldObjectTransport>> m_transports;
    Engine::Ref<WorldObjectTransportArrow> m_transport_arrow;
    Engine::LoadHandle<WorldObjectTransportArrow> m_transport_arrow_handle;
    double m_transport_arrow_dismiss_time = 0;
    // The effect and its load are held separately, as with the transport arrow: a load may be
    // pending while there is no object yet.
    Engine::Ref<WidgetBase> m_unlock_fx;
    Engine::LoadHandle<WidgetBase> m_unlock_fx_handle;
    Engine::Ref<WorldObjectCrowd> m_crowd;
    Engine::CancellationSource m_cancellation_populate;
    /// Grows with every populate and reset, so that a populate that resumes late finds itself stale.
    int m_populate_generation = 0;

    Engine::RoutineHandle m_coroutine_chevron, m_coroutine_upgrading, m_wait_for_swap;
};

}  // namespace Trel
