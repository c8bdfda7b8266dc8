/*
 * Registers and removes callbacks in static tables that all slots share, eight keyed by slot id
 * and one by lineage. The functions need no slot object, just the id. The slot's own code raises
 * the tables later: a milestone change, for example, goes to the slot's table, then the lineage's,
 * then the global event.
 */
#include "game/economy/businesses/business_slot.h"

namespace Trel {

// The callback gets no arguments and covers both entering and leaving, so it has to ask the slot
// which state holds now.
void BusinessSlot::add_business_entered_chevron_state_listener(BusinessSlotID id, Listener<> listener) {
    s_business_entered_chevron_state.add(id, listener);
}

// Pass the id used for adding, as the table is looked up by it; this goes for each remove function
// below.
void BusinessSlot::remove_business_entered_chevron_state_listener(BusinessSlotID id, Listener<> listener) {
    s_business_entered_chevron_state.remove(id, listener);
}

void BusinessSlot::add_business_maturation_changed_listener(BusinessSlotID id, Listener<> listener) {
    s_business_maturation_changed_events.add(id, listener);
}

void BusinessSlot::remove_business_maturation_changed_listener(BusinessSlotID id, Listener<> listener) {
    s_business_maturation_changed_events.remove(id, listener);
}

// The number is the change in the pending reward, not its total: growth from 5 to 12 arrives as 7.
// A claim sends 0.
void BusinessSlot::add_business_milestone_changed_listener(BusinessSlotID id,
                                                           Listener<BusinessSlot&, double> listener) {
    s_business_milestone_changed_events.add(id, listener);
}

void BusinessSlot::remove_business_milestone_changed_listener(BusinessSlotID id,
                                                              Listener<BusinessSlot&, double> listener) {
    s_business_milestone_changed_events.remove(id, listener);
}

// Called once per claim, even if it covers several milestones; the index is the highest one. The
// slot's pending amount is already 0 by then, so take the sum from the argument.
void BusinessSlot::add_business_milestone_claimed_listener(BusinessSlotID id,
                                                           Listener<BusinessSlot&, int, double> listener) {
    s_business_milestone_claimed_events.add(id, listener);
}

void BusinessSlot::remove_business_milestone_claimed_listener(BusinessSlotID id,
                                                              Listener<BusinessSlot&, int, double> listener) {
    s_business_milestone_claimed_events.remove(id, listener);
}

void BusinessSlot::add_business_unlocked_listener(BusinessSlotID id, Listener<BusinessSlot&> listener) {
    s_business_unlocked_events.add(id, listener);
}

void BusinessSlot::remove_business_unlocked_listener(BusinessSlotID id, Listener<BusinessSlot&> listener) {
    s_business_unlocked_events.remove(id, listener);
}

// Gets just the slot; the prices paid come with the global on_business_upgraded_event.
void BusinessSlot::add_business_upgraded_listener(BusinessSlotID id, Listener<BusinessSlot&> listener) {
    s_business_upgraded_events.add(id, listener);
}

void BusinessSlot::remove_business_upgraded_listener(BusinessSlotID id, Listener<BusinessSlot&> listener) {
    s_business_upgraded_events.remove(id, listener);
}

void BusinessSlot::add_economy_cycle_created_listener(BusinessSlotID id,
                                                      Listener<BusinessSlot&, BusinessMaturationCycle, bool> listener) {
    s_economy_cycle_created_events.add(id, listener);
}

void BusinessSlot::remove_economy_cycle_created_listener(
    BusinessSlotID id, Listener<BusinessSlot&, BusinessMaturationCycle, bool> listener) {
    s_economy_cycle_created_events.remove(id, listener);
}

// Hands over a whole list of cycles, where the created listener gets a single one.
void BusinessSlot::add_economy_cycles_rebuilt_listener(BusinessSlotID id, Listener<BusinessSlot&, Cycles> listener) {
    s_economy_cycles_rebuilt_events.add(id, listener);
}

void BusinessSlot::remove_economy_cycles_rebuilt_listener(BusinessSlotID id, Listener<BusinessSlot&, Cycles> listener) {
    s_economy_cycles_rebuilt_events.remove(id, listener);
}

// Keyed by lineage: a milestone change in any slot of the chain calls it, without telling which
// slot it was.
void BusinessSlot::add_lineage_milestones_changed_listener(Trel::LineageType lineage, Listener<> listener) {
    s_lineage_milestones_changed_events.add(lineage, listener);
}

void BusinessSlot::remove_lineage_milestones_changed_listener(Trel::LineageType lineage, Listener<> listener) {
    s_lineage_milestones_changed_events.remove(lineage, listener);
}

}  // namespace Trel
