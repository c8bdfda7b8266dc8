/*
 * Shows one business slot on the map: its lot or building, its trucks, its crowd, its effects and
 * the arrow for the trucks. populate_async clears the previous slot, subscribes to the new one and
 * loads the building. From then on slot events fill a list of delivery cycles, and on_update turns
 * a cycle into a truck when its start comes, until the chevron loop takes over and sends one truck
 * per wait. Loads may finish after the socket has moved on, so their callbacks compare a handle or
 * the populate generation before they use what arrived.
 */
#include "ui/map/sockets/widget_business_socket.h"

#include <algorithm>

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/businesses/business.h"
#include "game/economy/businesses/business_global_definitions.h"
#include "game/guidance/hints/hint_manager.h"
#include "game/guidance/tutorials/tutorial_interaction.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/helpers/layer_definitions.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/time/time_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/effects/visual_effect.h"
#include "ui/hud/effects/visual_effects_manager.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/map/city/crowd_manager.h"
#include "ui/map/city/world_object_transport.h"
#include "ui/map/city/world_objects.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {

using Ostrik::CoroutineHelper;

namespace {

// Built at the first call and kept, so the id is not constructed during static initialization.
const ResourceID& transport_arrow_id() {
    static const ResourceID s_id{WorldObjectTransportArrow::RESOURCE_PATH, ".prefab"};
    return s_id;
}

}  // namespace

void WidgetBusinessSocket::describe(Engine::TypeInfo<WidgetBusinessSocket>& type) {
    using Self = WidgetBusinessSocket;
    // The names are plain strings that the compiler does not check against the members, so a
    // rename has to be made in both places by hand.
    type.base<WidgetBase>()
        .field("m_anchor_building", &Self::m_anchor_building)
        .field("m_anchor_crowd", &Self::m_anchor_crowd)
        .field("m_anchor_scroll_min_y", &Self::m_anchor_scroll_min_y)
        .field("m_anchor_transport", &Self::m_anchor_transport)
        .field("m_anchor_maturation_fx", &Self::m_anchor_maturation_fx)
        .field("m_anchor_unlock_fx", &Self::m_anchor_unlock_fx)
        .field("m_resource_id_unlock_fx", &Self::m_resource_id_unlock_fx)
        .field("m_anchor_widget_business", &Self::m_anchor_widget_business)
        .field("m_tweens_upgrading", &Self::m_tweens_upgrading);
}

// Null while the current building is still loading, so callers have to test the result even when a
// slot is set.
Engine::Ref<WorldObjectBuilding> WidgetBusinessSocket::Building() const {
    return m_handle_current_building.IsDone() ? m_handle_current_building.Result() : nullptr;
}

// Populate

Engine::Task<> WidgetBusinessSocket::populate_async(Trel::BusinessSlot* data, bool instant, bool force_locked) {
    // Has to come before the assignment, since reset ends by setting m_business_slot to null.
    reset();
    m_business_slot = data;
    if (!data) {
        Owner().set_active(false);
        co_return;
    }
    // Comes after the slot is set, because the slot's own subscriptions are made for
    // m_business_slot.
    add_listeners();
    // A later reset, populate or disable stops this one at its next wait.
    const auto token =
        Engine::CancellationSource::linked({CancellationSourceDisable().token(), m_cancellation_populate.token()})
            .token();
    Owner().set_active(true);
    // The chevron loop only asks whether m_business_slot is in the chevron state. One left from
    // the previous slot would carry on with the new one and clear its cycles.
    stop_coroutine(m_coroutine_chevron);

    const bool locked = data->IsLocked() || force_locked;
    // The lot also stands in for a slot that has no business yet or is still new, so that the
    // unlock has something to swap away. The current handle is a second name for the lot's or the
    // building's handle and owns nothing itself.
    if (locked || !data->Business() || data->IsNew()) {
        m_handle_plot =
            ResourceManager::create_async<WorldObjectBuilding>(data->ResourceIDBuildingLocked(), m_anchor_building);
        m_handle_current_building = m_handle_plot;
    } else {
        create_business_building();
        m_handle_current_building = m_handle_business_building;
    }
    if (!m_handle_current_building.IsValid()) co_return;

    // A copy, since the member may be replaced during the wait; comparing the two afterwards shows
    // whether that happened.
    const BuildingHandle current = m_handle_current_building;
    co_await current;
    // The unlock may have swapped the lot for the building meanwhile: this populate is then out of date.
    if (token.is_cancelled() || m_handle_current_building != current) co_return;
    // A load that gave nothing is passed over here, and the later steps test for null again, so
    // the deliveries still work without a building.
    if (const auto building = current.Result()) {
        building->Owner().set_layer_recursively(LayerDefinitions::Map());
        building->Owner().set_active(true);
    }

    // With a lot showing because the slot is locked or new, this only records the state. The lot
    // stays until update_locked_state_async is called.
    co_await update_locked_state(locked || data->IsNew(), instant);
    if (token.is_cancelled()) co_return;

    const auto building = Building();
    // Asks the slot and not `locked`: a slot that is merely forced to look locked but has a
    // business goes on to its deliveries and its crowd.
    if (!data->Business() || data->IsLocked()) {
        if (building) building->reset_animation();
        co_return;
    }

    if (data->IsMaturationInChevronState()) {
        start_chevron_loop();
    } else {
        // Takes over the cycles that were created before this socket listened; later ones arrive
        // through on_economy_cycle_created_listener.
        const auto& queue = data->ProductionQueue();
        m_maturation_cycles.insert(m_maturation_cycles.end(), queue.begin(), queue.end());
        // An empty queue passes 0 as the end time, which update_transport_arrow treats as no
        // dismiss time.
        update_transport_arrow(data->TimesStartedMaturation(),
                               m_maturation_cycles.empty() ? 0 : m_maturation_cycles.back().delivery_end_time);
    }
    if (building) {
        if (data->IsMaturing()) {
            building->play_maturation();
        } else {
            building->reset_animation();
        }
    }
    m_crowd = CrowdManager::create_crowd(data, m_anchor_crowd);
}

void WidgetBusinessSocket::create_business_building() {
    const auto* business = m_business_slot ? m_business_slot->Business() : nullptr;
    if (!business) return;
    m_handle_business_building =
        ResourceManager::create_async<WorldObjectBuilding>(business->ResourceIDBuilding(), m_anchor_building);
}

// The unlock

Engine::Task<float> WidgetBusinessSocket::update_locked_state_async(bool instant) {
    if (!m_business_slot) return Engine::Task<float>();
    // Uses the slot's real state, so after a populate with force_locked this call is what plays
    // the unlock for a slot that is already open.
    return update_locked_state(m_business_slot->IsLocked(), instant);
}

// Plays the change from lot to building and returns how long it lasts in all. It does not wait for
// the animations, only for the building to load, because its purchased animation counts too: a lot
// animation of 1.5 and a building animation of 0.8 give 2.3. The result is 0 when locked, instant
// or without a lot.
Engine::Task<float> WidgetBusinessSocket::update_locked_state(bool is_locked, bool instant) {
    m_is_locked = is_locked;
    float duration = 0;
    if (is_locked || instant || !m_handle_plot.IsValid()) co_return duration;

    // Starts the load before the lot's animation plays, so the building has that time to arrive.
    if (!m_handle_business_building.IsValid()) create_business_building();
    const auto plot = m_handle_plot.IsDone() ? m_handle_plot.Result() : nullptr;
    // A lot that has not loaded yet has no animation to show, so the building takes its place at
    // once.
    if (plot) {
        duration = plot->play_purchased_animation();
        if (duration <= 0) {
            swap_to_business_building();
        } else {
            CoroutineHelper::wait_to_call(this, {this, &WidgetBusinessSocket::swap_to_business_building},
                                          m_wait_for_swap, duration);
        }
    } else {
        swap_to_business_building();
    }

    // Held in a local, because a reset during the wait empties the member.
    const BuildingHandle business = m_handle_business_building;
    co_await business;
    if (const auto building = business.Result()) duration += building->AnimationPurchasedDuration();
    co_return duration;
}

void WidgetBusinessSocket::swap_to_business_building() {
    // A swap that is called directly while another is still due cancels the waiting one, so the
    // change happens once.
    stop_coroutine(m_wait_for_swap);
    ResourceBaseHelper::return_to_pool(m_handle_plot);
    // The empty handle also marks the unlock as done: update_locked_state returns 0 at once when
    // there is no lot.
    m_handle_plot = {};
    if (!m_handle_business_building.IsValid()) create_business_building();
    m_handle_current_building = m_handle_business_building;
    if (!m_handle_current_building.IsValid()) return;

    const auto show = [](const Engine::Ref<WorldObjectBuilding>& building) {
        building->Owner().set_layer_recursively(LayerDefinitions::Map());
        building->Owner().set_active(true);
        building->play_purchased_animation();
    };
    if (m_handle_current_building.IsDone()) {
        if (const auto building = m_handle_current_building.Result()) show(building);
        return;
    }
    // Loaders hand their objects over inactive: one that arrives after the swap is shown when it does.
    const Engine::Ref<WidgetBusinessSocket> self(this);
    const BuildingHandle handle = m_handle_current_building;
    handle.when_done([self, handle, show](const BuildingHandle& done) {
        // Compares handles and not just the socket, because a reset or a new populate may have put
        // another building in place.
        if (!self || self->m_handle_current_building != handle || !done.Result()) return;
        show(done.Result());
        // A cycle that began during the load found no building to animate, so the animation is
        // caught up here.
        self->play_maturation_if_producing();
    });
}

void WidgetBusinessSocket::show_unlock_fx() {
    if (m_unlock_fx) {
        // Again from its start.
        m_unlock_fx->Owner().set_active(false);
        // Switching off and on again is what restarts the effect; setting an active object active
        // would change nothing.
        m_unlock_fx->Owner().set_active(true);
        return;
    }
    // One that is still loading counts as there.
    if (m_unlock_fx_handle.IsValid() || m_resource_id_unlock_fx.IsNull() || !m_anchor_unlock_fx) return;
    m_unlock_fx_handle = ResourceManager::create_async<WidgetBase>(m_resource_id_unlock_fx, m_anchor_unlock_fx);
    if (!m_unlock_fx_handle.IsValid()) return;
    const Engine::Ref<WidgetBusinessSocket> self(this);
    const auto handle = m_unlock_fx_handle;
    handle.when_done([self, handle](const Engine::LoadHandle<WidgetBase>& done) {
        const auto effect = done.Result();
        // return_unlock_fx empties the member while a load runs, so a mismatch means the effect is
        // no longer wanted and goes straight back.
        if (!self || self->m_unlock_fx_handle != handle) {
            if (effect) effect->return_to_pool();
            return;
        }
        // Cleared even when the load gave nothing, so that the next call can try again.
        self->m_unlock_fx_handle = {};
        self->m_unlock_fx = effect;
        if (effect) effect->Owner().set_active(true);
    });
}

void WidgetBusinessSocket::return_unlock_fx() {
    // Emptied first, so that an effect still on its way is handed back by its own callback.
    m_unlock_fx_handle = {};
    if (const auto effect = std::exchange(m_unlock_fx, nullptr)) effect->return_to_pool();
}

// Trucks

void WidgetBusinessSocket::on_update() {
    WidgetBase::on_update();
    auto* slot = m_business_slot;
    if (!slot) return;
    const double now = TimeManager::CurrentTime();
    bool play_effect = false;
    double total = 0;
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (int index = static_cast<int>(m_maturation_cycles.size()) - 1; index >= 0; --index) {
        // A copy, because the entry is erased before play_transport uses it.
        const BusinessMaturationCycle cycle = m_maturation_cycles[index];
        // A cycle leaves the list when its truck is requested, so only one whose start no update
        // caught in time gets here, such as one whose start and end are equal. It gets no truck.
        // Several in one frame share a single effect.
        if (now >= cycle.delivery_end_time) {
            if (slot->DeliveryTime() <= 0) play_effect = true;
            // Amounts are added up only for the first slot of a lineage while it is not automated.
            // Two cycles of 5 and 20 ending in one frame show one flyoff of 25.
            if (slot->IndexInLineage() == 0 && !slot->IsMaturationAutomated())
                total += cycle.is_crit ? slot->DisplayMaturationAmountCrit() : slot->DisplayMaturationAmount();
            m_maturation_cycles.erase(m_maturation_cycles.begin() + index);
        } else if (cycle.delivery_start_time <= now) {
            const double span = cycle.delivery_end_time - cycle.delivery_start_time;
            // The share of the trip already done: start 100, end 110 and now 104 give 0.4, so the
            // truck joins midway. A cycle that starts later than now stays in the list.
            const double t = span > 0 ? std::max(0.0, now - cycle.delivery_start_time) / span : 0;
            m_maturation_cycles.erase(m_maturation_cycles.begin() + index);
            play_transport(cycle, static_cast<float>(t));
        }
    }
    if (play_effect) spawn_maturation_fx();
    if (total > 0) {
        FlyoffManager::show_flyoffs({.requester = &Owner(),
                                     .currency_type = slot->CurrencyTypeOutput(),
                                     .amount = total,
                                     .start = m_anchor_maturation_flyoff,
                                     .show_text = true,
                                     .flyoff_limit = 1,
                                     .flyoff_id = FlyoffManager::FlyoffCurrency02()});
    }
    // Checked on each update, so the building stops without needing an event for the end of
    // production.
    if (!slot->IsMaturing()) {
        const auto building = Building();
        if (building && building->IsPlayingMaturation()) building->stop_maturation(slot->IsLocked());
    }
    // Once it fades it is left to finish; one that is out of sight when it is due goes at once.
    if (m_transport_arrow && !m_transport_arrow->IsFading())
        m_transport_arrow->Owner().set_active(is_transport_arrow_in_sight());
    // Zero means that no time is set. The arrow's visibility is settled just above, so
    // dismiss_transport_arrow can tell an arrow in sight, which fades, from a hidden one, which
    // goes at once.
    if (m_transport_arrow && m_transport_arrow_dismiss_time > 0 && m_transport_arrow_dismiss_time < now)
        dismiss_transport_arrow(false);
}

bool WidgetBusinessSocket::is_transport_arrow_in_sight() const {
    // The arrow points at the trucks on the road, so it shows while one of them is seen there (not while the goods
    // still fly to it), and a guided step or a hint that points at something of its own is the only arrow on screen
    // while it shows.
    const bool is_truck_seen =
        std::ranges::any_of(m_transports, [](const auto& truck) { return truck && truck->IsVisible(); });
    return is_truck_seen && !is_other_arrow_showing();
}

bool WidgetBusinessSocket::is_other_arrow_showing() {
    const auto step = TutorialManager::CurrentTutorial();
    // Of the tutorial steps only the two interaction kinds count as pointing at something; other
    // steps leave the transport arrow alone.
    if (step && (step.as<TutorialInteraction>() || step.as<TutorialInteractionMulti>())) return true;
    const auto hint = HintManager::CurrentHint();
    return hint && hint->Owner().IsActiveInHierarchy();
}

void WidgetBusinessSocket::play_transport(const BusinessMaturationCycle& cycle, float t) {
    const auto* business = m_business_slot ? m_business_slot->Business() : nullptr;
    if (!business) return;
    const auto handle =
        ResourceManager::create_async<WorldObjectTransport>(business->ResourceIDTransport(), m_anchor_transport);
    if (!handle.IsValid()) return;
    const Engine::Ref<WidgetBusinessSocket> self(this);
    // Remembers which filling of the socket asked for the truck. Both reset and on_disable raise
    // the counter, so a truck that arrives after either is sent back, even if the same slot was
    // filled in again.
    const int generation = m_populate_generation;
    handle.when_done([self, generation, cycle, t](const Engine::LoadHandle<WorldObjectTransport>& done) {
        const auto truck = done.Result();
        if (!truck) return;
        // The socket was cleared or filled anew while the truck loaded.
        if (!self || self->m_populate_generation != generation || !self->m_business_slot ||
            !self->Owner().IsActiveInHierarchy()) {
            truck->return_to_pool();
            return;
        }
        truck->Owner().set_layer_recursively(LayerDefinitions::Map());
        truck->Owner().set_active(true);
        // Listed before it plays, so that the finished listener can find it however soon the trip
        // ends.
        self->m_transports.push_back(truck);
        truck->play(self->m_business_slot, cycle, t, self->m_anchor_transport_flyoff, self->m_anchor_maturation_flyoff);
    });
}

void WidgetBusinessSocket::spawn_maturation_fx() {
    const auto* business = m_business_slot ? m_business_slot->Business() : nullptr;
    if (!business || !m_anchor_maturation_fx) return;
    VisualEffectsManager::spawn_async(business->ResourceIdMaturationFx(), m_anchor_maturation_fx);
}

void WidgetBusinessSocket::return_transports() {
    // The list is emptied before the trucks go back, so a listener that runs meanwhile does not
    // touch the list being walked. Trucks already in the pool are skipped, to avoid returning one
    // twice.
    for (const auto& truck : std::exchange(m_transports, {}))
        if (truck && !ResourceManager::is_in_pool(truck)) truck->return_to_pool();
}

void WidgetBusinessSocket::play_maturation_if_producing() {
    const auto building = Building();
    if (building && m_business_slot && m_business_slot->IsMaturing()) building->play_maturation();
}

// Chevron stream

void WidgetBusinessSocket::start_chevron_loop() {
    CoroutineHelper::start_coroutine(this, chevron_routine(), m_coroutine_chevron);
}

Engine::Routine WidgetBusinessSocket::chevron_routine() {
    // In this state trucks no longer follow single cycles, so whatever is still queued is dropped
    // and on_update has nothing left to launch.
    m_maturation_cycles.clear();
    while (m_business_slot && m_business_slot->IsMaturationInChevronState()) {
        const auto* business = m_business_slot->Business();
        // Without a delivery time there is no trip to show, so the effect plays at the building in
        // place of a truck.
        if (business && m_business_slot->DeliveryTime() > 0) {
            const auto handle = ResourceManager::create_async<WorldObjectTransport>(business->ResourceIDTransport(),
                                                                                    m_anchor_transport);
            const Engine::Ref<WidgetBusinessSocket> self(this);
            const int generation = m_populate_generation;
            if (handle.IsValid())
                handle.when_done([self, generation](const Engine::LoadHandle<WorldObjectTransport>& done) {
                    const auto truck = done.Result();
                    if (!truck) return;
                    if (!self || self->m_populate_generation != generation || !self->m_business_slot ||
                        !self->Owner().IsActiveInHierarchy()) {
                        truck->return_to_pool();
                        return;
                    }
                    truck->Owner().set_layer_recursively(LayerDefinitions::Map());
                    truck->Owner().set_active(true);
                    self->m_transports.push_back(truck);
                    truck->play_chevron(self->m_business_slot);
                });
        } else {
            spawn_maturation_fx();
        }
        co_await BusinessGlobalDefinitions::WaitForSecondsChevron();
    }
    // The loop ended by itself; an empty handle keeps is_active from reporting it as running.
    m_coroutine_chevron = {};
}

// The tutorial arrow

void WidgetBusinessSocket::update_transport_arrow(int delivery, double delivery_end_time) {
    // Only this one slot gets the arrow, and only once it has started production at least once.
    if (!m_business_slot || m_business_slot->SlotID() != BusinessSlotID::BusinessSlot00_01 ||
        !m_business_slot->HasEverStartedMaturation())
        return;
    const int limit = TrelSettings::TransportArrowManualDeliveries();
    // With a limit of 3, the third delivery sets the dismiss time to its own end, and later ones
    // leave it as it is. A fourth delivery also makes no new arrow, while any of the first three
    // may still create a missing one.
    if (delivery >= limit && m_transport_arrow_dismiss_time <= 0) m_transport_arrow_dismiss_time = delivery_end_time;
    // One that is still loading counts as there.
    if (delivery > limit || m_transport_arrow || m_transport_arrow_handle.IsValid() || !m_anchor_transport) return;

    m_transport_arrow_handle =
        ResourceManager::create_async<WorldObjectTransportArrow>(transport_arrow_id(), m_anchor_transport);
    if (!m_transport_arrow_handle.IsValid()) return;
    const Engine::Ref<WidgetBusinessSocket> self(this);
    const auto handle = m_transport_arrow_handle;
    handle.when_done([self, handle](const Engine::LoadHandle<WorldObjectTransportArrow>& done) {
        const auto arrow = done.Result();
        if (!self || self->m_transport_arrow_handle != handle) {
            if (arrow) arrow->return_to_pool();
            return;
        }
        // Cleared before the null test, so a failed load does not count as an arrow and the next
        // cycle may ask again.
        self->m_transport_arrow_handle = {};
        if (!arrow) return;
        self->m_transport_arrow = arrow;
        arrow->Owner().set_layer_recursively(LayerDefinitions::Map());
        arrow->Owner().set_active(self->is_transport_arrow_in_sight());
    });
}

// Ends the arrow in one of three ways: a loading one is disowned, a hidden or instant one goes to
// the pool now, and a visible one fades. The time is cleared first, so on_update does not ask
// again.
void WidgetBusinessSocket::dismiss_transport_arrow(bool instant) {
    m_transport_arrow_dismiss_time = 0;
    if (!m_transport_arrow) {
        // An arrow still on its way is dropped when it arrives.
        m_transport_arrow_handle = {};
        return;
    }
    // One that waits behind another arrow is not in sight: there is nothing to fade.
    if (instant || !m_transport_arrow->Owner().IsActiveSelf()) {
        std::exchange(m_transport_arrow, nullptr)->return_to_pool();
        return;
    }
    // The member keeps the arrow while it fades; the fade-out listener then calls back with
    // instant set, which returns it.
    m_transport_arrow->fade_out();
}

// Reset and the pool

void WidgetBusinessSocket::reset() {
    // Works from m_listening_slot, so it unsubscribes from the slot that was really subscribed to,
    // whatever m_business_slot holds.
    remove_listeners();
    m_cancellation_populate.cancel();
    // A cancelled source stays cancelled, so the next populate needs a fresh one or it would stop
    // at its first check.
    m_cancellation_populate = {};
    ++m_populate_generation;
    // Stopped before the handles are emptied, or a late swap would start loading a building for a
    // socket already cleared.
    stop_coroutine(m_wait_for_swap);
    // Only emptied, never returned: it names the same object as one of the two handles below, and
    // returning it as well would give that object back twice.
    m_handle_current_building = {};
    ResourceBaseHelper::return_to_pool(m_handle_plot);
    ResourceBaseHelper::return_to_pool(m_handle_business_building);
    m_handle_plot = {};
    m_handle_business_building = {};
    if (const auto crowd = std::exchange(m_crowd, nullptr)) crowd->return_to_pool();
    return_transports();
    if (m_anchor_maturation_fx)
        for (const auto& effect : m_anchor_maturation_fx->get_components_in_children<VisualEffect>())
            if (effect) VisualEffectsManager::return_to_pool(effect);
    // What the slot showed is forgotten with it: another slot may fill this socket next.
    m_maturation_cycles.clear();
    dismiss_transport_arrow(true);
    m_business_slot = nullptr;
}

void WidgetBusinessSocket::on_disable() {
    // In place of the widget's own step: the listeners stay until the next reset.
    ResourceBase::on_disable();
    m_cancellation_populate.cancel();
    m_cancellation_populate = {};
    // Makes trucks that are still loading go back on arrival. The slot and its building handles
    // are left as they are here.
    ++m_populate_generation;
    return_unlock_fx();
    // The listeners are still connected, so cycles created from now on are collected again while
    // the socket is disabled.
    m_maturation_cycles.clear();
    return_transports();
}

void WidgetBusinessSocket::return_to_pool(bool send_to_recycling) {
    // These are pooled objects of their own, so they are given back before the socket is.
    return_unlock_fx();
    dismiss_transport_arrow(true);
    MutexInput().clear();
    WidgetBase::return_to_pool(send_to_recycling);
}

bool WidgetBusinessSocket::is_active(const Engine::RoutineHandle& handle) const {
    // The members below are empty while nothing runs, so an empty handle would match them and
    // count as active.
    if (!handle) return false;
    return handle == m_coroutine_chevron || handle == m_coroutine_upgrading || handle == m_wait_for_swap ||
           WidgetBase::is_active(handle);
}

void WidgetBusinessSocket::on_stop_all_coroutines() {
    WidgetBase::on_stop_all_coroutines();
    m_coroutine_chevron = {};
    // A routine that is stopped never reaches the line that clears its handle. Left filled, this
    // one would make on_upgraded_listener ignore further upgrades.
    m_coroutine_upgrading = {};
    m_wait_for_swap = {};
}

// Listeners

void WidgetBusinessSocket::add_listeners() {
    WidgetBase::add_listeners();
    // This event and the next are shared by all sockets, so their listeners have to check whether
    // the truck or arrow is their own.
    WorldObjectTransport::on_transport_animation_finished_event.subscribe(
        this, &WidgetBusinessSocket::on_transport_animation_finished_listener);
    WorldObjectTransportArrow::on_transport_arrow_fade_out_event.subscribe(
        this, &WidgetBusinessSocket::on_transport_arrow_fade_out_listener);
    // Kept apart from m_business_slot, so that removal uses the same slot id as this subscription.
    m_listening_slot = m_business_slot;
    if (!m_listening_slot) return;
    const BusinessSlotID id = m_listening_slot->SlotID();
    Trel::BusinessSlot::add_business_entered_chevron_state_listener(
        id, {this, &WidgetBusinessSocket::on_entered_chevron_state_listener});
    Trel::BusinessSlot::add_business_unlocked_listener(id, {this, &WidgetBusinessSocket::on_unlocked_listener});
    Trel::BusinessSlot::add_business_upgraded_listener(id, {this, &WidgetBusinessSocket::on_upgraded_listener});
    Trel::BusinessSlot::add_economy_cycle_created_listener(
        id, {this, &WidgetBusinessSocket::on_economy_cycle_created_listener});
    Trel::BusinessSlot::add_economy_cycles_rebuilt_listener(
        id, {this, &WidgetBusinessSocket::on_economy_cycles_rebuilt_listener});
}

void WidgetBusinessSocket::remove_listeners() {
    WidgetBase::remove_listeners();
    WorldObjectTransport::on_transport_animation_finished_event.unsubscribe(
        this, &WidgetBusinessSocket::on_transport_animation_finished_listener);
    WorldObjectTransportArrow::on_transport_arrow_fade_out_event.unsubscribe(
        this, &WidgetBusinessSocket::on_transport_arrow_fade_out_listener);
    // Emptied as it is read, so a second removal in a row skips the slot's part.
    const auto* slot = std::exchange(m_listening_slot, nullptr);
    if (!slot) return;
    const BusinessSlotID id = slot->SlotID();
    Trel::BusinessSlot::remove_business_entered_chevron_state_listener(
        id, {this, &WidgetBusinessSocket::on_entered_chevron_state_listener});
    Trel::BusinessSlot::remove_business_unlocked_listener(id, {this, &WidgetBusinessSocket::on_unlocked_listener});
    Trel::BusinessSlot::remove_business_upgraded_listener(id, {this, &WidgetBusinessSocket::on_upgraded_listener});
    Trel::BusinessSlot::remove_economy_cycle_created_listener(
        id, {this, &WidgetBusinessSocket::on_economy_cycle_created_listener});
    Trel::BusinessSlot::remove_economy_cycles_rebuilt_listener(
        id, {this, &WidgetBusinessSocket::on_economy_cycles_rebuilt_listener});
}

void WidgetBusinessSocket::on_transport_animation_finished_listener(WorldObjectTransport& transport) {
    if (!m_business_slot || transport.BusinessSlot() != m_business_slot) return;
    // Only forgets the truck; nothing here sends it to the pool.
    std::erase_if(m_transports, [&transport](const auto& truck) { return truck.get() == &transport; });
}

void WidgetBusinessSocket::on_transport_arrow_fade_out_listener(WorldObjectTransportArrow& arrow) {
    // The fade is over, so the arrow can now go back without another one.
    if (m_transport_arrow.get() == &arrow) dismiss_transport_arrow(true);
}

void WidgetBusinessSocket::on_entered_chevron_state_listener() {
    if (!m_business_slot || !Owner().IsActiveInHierarchy()) return;
    start_chevron_loop();
    dismiss_transport_arrow(false);
}

void WidgetBusinessSocket::on_unlocked_listener(Trel::BusinessSlot& slot) {
    if (Owner().IsActiveInHierarchy() && slot.IsMaturationInChevronState()) start_chevron_loop();
}

void WidgetBusinessSocket::on_upgraded_listener(Trel::BusinessSlot& /*slot*/) {
    // One routine at a time is enough, since it repeats by itself while a multiple purchase goes
    // on.
    if (m_tweens_upgrading.empty() || !Owner().IsActiveInHierarchy() || m_coroutine_upgrading) return;
    CoroutineHelper::start_coroutine(this, upgrading_routine(), m_coroutine_upgrading);
}

void WidgetBusinessSocket::on_economy_cycle_created_listener(Trel::BusinessSlot& slot, BusinessMaturationCycle cycle,
                                                             bool /*is_first*/) {
    // The chevron loop sends the trucks in that state; queuing the cycle too would show its
    // delivery twice.
    if (slot.IsMaturationInChevronState()) return;
    m_maturation_cycles.push_back(cycle);
    update_transport_arrow(slot.TimesStartedMaturation(), cycle.delivery_end_time);
    play_maturation_if_producing();
}

void WidgetBusinessSocket::on_economy_cycles_rebuilt_listener(Trel::BusinessSlot& /*slot*/, Cycles cycles) {
    // Trucks on the road belong to the old cycles, so they are taken back. For a new cycle already
    // under way, on_update sends a truck that joins at the right point of the trip.
    m_maturation_cycles = std::move(cycles);
    return_transports();
}

Engine::Routine WidgetBusinessSocket::upgrading_routine() {
    const auto map = ScreenManager::get<ScreenMap>();
    const auto panel = map ? map->get_widget_map_business(m_business_slot).as<WidgetMapBusiness>() : nullptr;
    if (!panel) {
        // Has to be cleared on this way out too, or no later upgrade could start the routine.
        m_coroutine_upgrading = {};
        co_return;
    }
    // A single purchase plays the tweens once here and skips the loop, unless they are already
    // playing.
    if (!TweenHelper::is_any_playing(m_tweens_upgrading)) TweenHelper::play(m_tweens_upgrading, true, true);
    // The panel is tested again on each pass, as it may go away during the wait.
    while (panel && panel->IsMultiPurchasing()) {
        TweenHelper::play(m_tweens_upgrading, true, true);
        // The lower bound of 0.05 seconds keeps tweens without a length from restarting with no
        // pause at all.
        co_await Engine::Wait::seconds(std::max(0.05f, TweenHelper::get_duration(m_tweens_upgrading)));
    }
    m_coroutine_upgrading = {};
}

}  // namespace Trel
