/*
 * Drives a truck along a randomly chosen route clip for one delivery, together with its load
 * label, its profit boost look and the flyoffs around it. play() stores the slot, the cycle and
 * the end anchor, starts the clip partway along and decides whether the truck shows at once or
 * waits hidden for a flyoff to land on it. The end of the clip leads to
 * on_animation_finished_event(), which shows the earnings and pools the truck. Labels, materials
 * and flyoffs finish later through callbacks, so these look again at what the truck is doing
 * before they change it.
 */
#include "ui/map/city/world_object_transport.h"

#include "engine/core/reflection/type_info.h"
#include "engine/render/particle_system.h"
#include "framework/foundation/data/list_extensions.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/helpers/trel_helper.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/time/time_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/map/city/widget_map_transport.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {

using Ostrik::CoroutineHelper;

void WorldObjectTransport::describe(Engine::TypeInfo<WorldObjectTransport>& type) {
    type.base<WorldObjectBase>()
        .field("m_animation", &WorldObjectTransport::m_animation)
        .field("m_particles_profit_boost", &WorldObjectTransport::m_particles_profit_boost)
        .field("m_mat_profit_boost", &WorldObjectTransport::m_mat_profit_boost)
        .field("m_mat_profit_boost_id", &WorldObjectTransport::m_mat_profit_boost_id)
        .method("on_animation_finished_event", &WorldObjectTransport::on_animation_finished_event);
}

void WorldObjectTransport::on_create() {
    WorldObjectBase::on_create();
    for (const auto& renderer : Owner().get_components_in_children<Engine::Renderer>(true)) {
        // Particle systems stay out of the list, so neither hiding the truck nor swapping its
        // material touches them.
        if (renderer.template as<Engine::ParticleSystem>()) continue;
        m_mesh_renderers.push_back(renderer);
    }
    // The first mesh's material stands for the whole truck, since set_material() gives one
    // material to every mesh in the list.
    if (!m_mesh_renderers.empty()) m_mat_normal = m_mesh_renderers.front()->SharedMaterial();
    if (m_animation)
        for (const auto& state : m_animation->States()) m_animation_states.push_back(state);
    // The subscriptions last from creation to destruction, not for one delivery, so a pooled truck
    // still hears these events. The listeners sort out whether they concern it.
    ProfitBoostManager::on_profit_boost_activated_event.subscribe(
        this, &WorldObjectTransport::on_profit_boost_activated_listener);
    ProfitBoostManager::on_profit_boost_expired_event.subscribe(
        this, &WorldObjectTransport::on_profit_boost_expired_listener);
}

void WorldObjectTransport::on_destroy() {
    ProfitBoostManager::on_profit_boost_activated_event.unsubscribe(
        this, &WorldObjectTransport::on_profit_boost_activated_listener);
    ProfitBoostManager::on_profit_boost_expired_event.unsubscribe(
        this, &WorldObjectTransport::on_profit_boost_expired_listener);
    // The loaded boost material is held until here, so one load serves all later deliveries of
    // this truck.
    if (m_mat_profit_boost_handle.IsValid()) m_mat_profit_boost_handle.release();
    WorldObjectBase::on_destroy();
}

// Answers false, with nothing started, when there is no slot, no animation or no route to pick.
bool WorldObjectTransport::play_random_route() {
    if (!m_business_slot || m_animation_states.empty()) return false;
    const auto state = Ostrik::ListExtensions::get_random_entry(m_animation_states);
    if (!state || !m_animation) return false;
    const float length = state->Length();
    const double delivery_time = m_business_slot->DeliveryTime();
    m_animation->set_clip(state->Clip());
    // The speed stretches the clip over the delivery: a 6-second clip for a 12-second delivery
    // runs at 0.5. A delivery time of 0 would divide by zero, so the clip then keeps speed 1.
    state->set_speed(delivery_time > 0 ? static_cast<float>(length / delivery_time) : 1.0f);
    m_animation->play(state->Clip());
    return true;
}

// Stores its arguments before anything can return early, because the label, the boost and the
// flyoffs all read them from the members later. Without a slot or a route it stops there and
// leaves visibility as it was.
void WorldObjectTransport::play(Trel::BusinessSlot* business_slot, const BusinessMaturationCycle& cycle, float t,
                                const Node& anchor_flyoff_begin, const Node& anchor_flyoff_end) {
    m_business_slot = business_slot;
    m_business_maturation_cycle = cycle;
    m_anchor_flyoff = anchor_flyoff_end;
    if (!m_business_slot || m_animation_states.empty()) return;
    const auto state = Ostrik::ListExtensions::get_random_entry(m_animation_states);
    if (!state || !m_animation) return;
    const float length = state->Length();
    const double delivery_time = m_business_slot->DeliveryTime();
    m_animation->set_clip(state->Clip());
    state->set_speed(delivery_time > 0 ? static_cast<float>(length / delivery_time) : 1.0f);
    m_animation->play(state->Clip());
    // `t` is a share of the route while the state wants seconds: 0.25 of an 8-second clip starts
    // at 2 seconds.
    state->set_time(t * length);

    setup_profit_boost_particles();
    refresh_profit_boost();

    // From this rank in the main world on, or with an automated slot, the truck simply appears.
    // Returning here also skips the timed amount text at the end of this method.
    if (PlayerRankManager::get_rank(WorldType::Main) >= TrelSettings::ManualTruckFlyoffRankLimit() ||
        m_business_slot->IsMaturationAutomated()) {
        toggle_visibility(true);
        return;
    }

    // A new player's manual deliveries: the output flies to the truck, which then sets off with it.
    if (t < MAX_TRANSPORT_FLYOFF_T && anchor_flyoff_begin) {
        // Only the renderers go off. The object stays active, which on_transport_flyoff_complete()
        // requires before it shows the truck again.
        toggle_visibility(false);
        const Engine::Ref<WorldObjectTransport> self(this);
        // A copy, because the member is overwritten when the truck is played again. The callback
        // compares the two to tell one delivery from the next.
        const BusinessMaturationCycle shown = cycle;
        FlyoffManager::show_flyoff_to_transport(&Owner(), anchor_flyoff_begin,
                                                StringHelper::to_string(m_business_slot->DisplayMaturationAmount()),
                                                [self, shown] {
                                                    // A truck that has since been reused for another delivery is left
                                                    // alone.
                                                    const auto& now = self ? self->m_business_maturation_cycle : shown;
                                                    if (self && now.delivery_start_time == shown.delivery_start_time &&
                                                        now.delivery_end_time == shown.delivery_end_time)
                                                        self->on_transport_flyoff_complete();
                                                });
    } else {
        // Reached at 0.1 of the route or later, or without a start anchor: no flyoff will come to
        // reveal the truck, so it must be shown now.
        toggle_visibility(true);
    }

    const float duration = FlyoffManager::get_flyoff_duration(FlyoffManager::FlyoffText(), 1);
    // The text has to set off one flyoff's length before the delivery ends: with an end at 100, a
    // flyoff of 2 seconds and the time at 90, the wait is 8 seconds. At 99 the result is -1, which
    // the call below raises to 0, so the text flies at once.
    const double delay = cycle.delivery_end_time - std::max(0.0f, duration) - TimeManager::CurrentTime();
    CoroutineHelper::wait_to_call(this, {this, &WorldObjectTransport::show_delivery_text}, m_wait_for_flyoff,
                                  std::max(0.0, delay));
}

void WorldObjectTransport::show_delivery_text() {
    m_wait_for_flyoff = {};
    if (!m_business_slot) return;
    // The amount leaves from the label if one is up, otherwise from the truck itself, for instance
    // while the label is still loading.
    const Node origin =
        m_widget_transport && m_widget_transport->AnchorFlyoff() ? m_widget_transport->AnchorFlyoff() : Node(&Owner());
    const Engine::Vec2 start = TrelHelper::screen_position(origin);
    FlyoffManager::show_text_flyoff(StringHelper::to_string(m_business_slot->DisplayMaturationAmount()),
                                    Engine::Vec3(start.x, start.y, 0), m_anchor_flyoff, 0);
    // Comes last, because the start position is read from the label's anchor while the truck still
    // holds it.
    dismiss_widget_transport();
}

// Drives a route with the slot alone: it sets no cycle or end anchor and schedules no flyoff.
// on_animation_finished_event() likewise shows no earnings while the slot is in its chevron state.
void WorldObjectTransport::play_chevron(Trel::BusinessSlot* business_slot) {
    m_business_slot = business_slot;
    if (!play_random_route()) return;
    setup_profit_boost_particles();
    refresh_profit_boost();
}

void WorldObjectTransport::setup_profit_boost_particles() {
    const auto map = ScreenManager::get<ScreenMap>();
    const Node space = map ? map->TransformMap() : nullptr;
    // Without a map screen the particles keep the simulation space they have.
    if (!space) return;
    for (const auto& particles : m_particles_profit_boost)
        if (particles) particles->set_simulation_space(space);
}

void WorldObjectTransport::toggle_visibility(bool is_visible) {
    // Set before the refresh below, which gives up on a truck that is not visible.
    m_is_visible = is_visible;
    for (const auto& renderer : m_mesh_renderers)
        if (renderer) renderer->set_is_enabled(is_visible);
    if (!is_visible) {
        dismiss_widget_transport();
        return;
    }
    refresh_profit_boost();
    refresh_widget_transport();
}

void WorldObjectTransport::refresh_widget_transport() {
    if (!m_is_visible || !m_business_slot) return;
    // Automated and manual slots have separate quest limits. Above its limit, a truck neither gets
    // a new label nor updates one.
    const QuestRequirement requirement = m_business_slot->IsMaturationAutomated()
                                             ? TrelSettings::AutomatedTruckAmountTextQuestLimit()
                                             : TrelSettings::ManualTruckAmountTextQuestLimit();
    if (requirement.is_above(WorldType::Main)) return;
    if (m_widget_transport) {
        m_widget_transport->Owner().set_active(true);
        m_widget_transport->populate_async(m_business_slot, &Owner());
        m_widget_transport->show();
        return;
    }
    // A label that is still loading counts as there.
    if (m_is_widget_loading) return;
    const auto handle = ResourceManager::create_async<WidgetMapTransport>(ScreenMap::ResourceIDWidgetTransport(),
                                                                          ScreenMap::ParentWidgetBusinessMap());
    if (!handle.IsValid()) return;
    // Set before when_done(), whose callback clears it. If that callback ran at once, setting the
    // flag afterwards would leave it true and block every later label.
    m_is_widget_loading = true;
    const Engine::Ref<WorldObjectTransport> self(this);
    handle.when_done([self](const Engine::LoadHandle<WidgetMapTransport>& done) {
        const auto widget = done.Result();
        // The truck that asked for the label is gone, so nobody else would return it to the pool.
        if (!self) {
            if (widget) widget->return_to_pool();
            return;
        }
        // Cleared before the checks that follow, so that after a failed load the next refresh can
        // try again.
        self->m_is_widget_loading = false;
        if (!widget) return;
        // The truck was hidden or returned while the label loaded.
        if (!self->m_is_visible || !self->Owner().IsActiveInHierarchy() || !self->m_business_slot) {
            widget->return_to_pool();
            return;
        }
        // From here the truck holds the label, and dismiss_widget_transport() gives it back.
        self->m_widget_transport = widget;
        // The pill shares the map's panel with the businesses' cards: it rides under them, as its truck does, so
        // that a truck that passes behind a card never writes its load over the card's name or price.
        widget->Owner().set_sibling_index(0);
        widget->Owner().set_active(true);
        // The slot is read from the truck now, not captured when the load began, so a truck reused
        // in the meantime shows its present delivery.
        widget->populate_async(self->m_business_slot, &self->Owner());
        widget->show();
    });
}

void WorldObjectTransport::dismiss_widget_transport() {
    // The member is emptied before the label goes back, so a second call finds null and cannot
    // return the same label twice.
    if (const auto widget = std::exchange(m_widget_transport, nullptr)) widget->return_to_pool();
}

void WorldObjectTransport::refresh_profit_boost() {
    // Without a normal material to go back to, or a boost material to change to, the whole look is
    // left alone, particles included.
    if (!m_mat_normal || (!m_mat_profit_boost && m_mat_profit_boost_id.IsNull())) return;
    if (!m_business_slot || !ProfitBoostManager::is_active(m_business_slot->WorldType())) {
        for (const auto& particles : m_particles_profit_boost)
            if (particles) particles->stop();
        set_material(m_mat_normal);
        return;
    }
    for (const auto& particles : m_particles_profit_boost)
        if (particles) particles->play();
    if (m_mat_profit_boost) return set_material(m_mat_profit_boost);
    // Loaded the first time a boost needs it. Later calls reuse the handle, and a material set
    // directly never gets this far.
    if (!m_mat_profit_boost_handle.IsValid())
        m_mat_profit_boost_handle = ResourceManager::load_async<Engine::Material>(m_mat_profit_boost_id);
    if (m_mat_profit_boost_handle.IsDone()) return set_material(m_mat_profit_boost_handle.Result());
    const Engine::Ref<WorldObjectTransport> self(this);
    m_mat_profit_boost_handle.when_done([self](const Engine::LoadHandle<Engine::Material>& done) {
        // The boost may have run out, or the slot changed, during the load. Without asking again,
        // the truck would put on the boost material after its end.
        if (self && self->m_business_slot && ProfitBoostManager::is_active(self->m_business_slot->WorldType()))
            self->set_material(done.Result());
    });
}

void WorldObjectTransport::set_material(const Engine::Ref<Engine::Material>& material) {
    // A load that gave no material leaves the current one in place.
    if (!material) return;
    for (const auto& renderer : m_mesh_renderers)
        if (renderer) renderer->set_shared_material(material);
}

void WorldObjectTransport::on_profit_boost_activated_listener(WorldType world, double /*seconds*/,
                                                              ProfitBoostSource /*source*/) {
    // Both events end in the same refresh, which asks the manager whether a boost is active and
    // does not rely on which event came.
    on_profit_boost_expired_listener(world);
}

void WorldObjectTransport::on_profit_boost_expired_listener(WorldType world) {
    // Returning to the pool does not clear the slot, so the active check is what keeps a pooled
    // truck from reacting.
    if (m_business_slot && m_business_slot->WorldType() == world && Owner().IsActiveInHierarchy())
        refresh_profit_boost();
}

void WorldObjectTransport::on_transport_flyoff_complete() {
    if (Owner().IsActiveInHierarchy()) toggle_visibility(true);
}

// Shows the earnings, unless the slot is in its chevron state, then pools the truck in every case.
// The slot and cycle of the last play() decide the amount and whether it is a crit.
void WorldObjectTransport::on_animation_finished_event() {
    if (m_business_slot && !m_business_slot->IsMaturationInChevronState()) {
        const bool is_crit = m_business_maturation_cycle.is_crit;
        const double amount =
            is_crit ? m_business_slot->DisplayMaturationAmountCrit() : m_business_slot->DisplayMaturationAmount();
        const auto& businesses = BusinessManager::get_world_specific(WorldManager::CurrentWorld());
        // Slot 1 of the same lineage in the current world. While it exists and has never been
        // unlocked, a lineage business gets the plain currency flyoff; a null here falls through
        // to the business flyoffs.
        const auto* second = businesses ? businesses->get_slot(m_business_slot->LineageType(), 1) : nullptr;
        const CurrencyType output = m_business_slot->CurrencyTypeOutput();
        if (second && m_business_slot->IsLineageBusiness() && !second->HasEverUnlocked()) {
            FlyoffManager::show_flyoffs({.requester = &Owner(),
                                         .currency_type = output,
                                         .amount = amount,
                                         .start = m_anchor_flyoff,
                                         .show_text = true});
        } else {
            FlyoffManager::Options options;
            options.Text = "+" + StringHelper::build_string(amount);
            options.BezierOptions.Start = m_anchor_flyoff;
            if (m_business_slot->IsLineageBusiness()) {
                FlyoffManager::show_business_flyoffs(options, output, is_crit);
            } else {
                FlyoffManager::show_business_lineage_flyoffs(options, is_crit);
            }
        }
    }
    // Pooled before the event is raised, so listeners receive a truck that has already given up
    // its label and its wait. Its slot and cycle can still be read.
    return_to_pool();
    on_transport_animation_finished_event.raise(*this);
}

void WorldObjectTransport::return_to_pool(bool send_to_recycling) {
    // Without this, the wait could end after the truck was pooled and fly an amount for a delivery
    // it no longer drives.
    stop_coroutine(m_wait_for_flyoff);
    dismiss_widget_transport();
    WorldObjectBase::return_to_pool(send_to_recycling);
}

bool WorldObjectTransport::is_active(const Engine::RoutineHandle& handle) const {
    // The handle is tested first, since an empty one would otherwise equal an empty
    // m_wait_for_flyoff and pass as a running wait.
    return (handle && handle == m_wait_for_flyoff) || WorldObjectBase::is_active(handle);
}

void WorldObjectTransport::on_stop_all_coroutines() {
    WorldObjectBase::on_stop_all_coroutines();
    m_wait_for_flyoff = {};
}

}  // namespace Trel
