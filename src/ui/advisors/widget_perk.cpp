/*
 * Shows one perk as text and icons, taken either from a perk itself or from the totals of a
 * business slot. Both routes reduce their source to the same five values, and the last populate
 * overload stores them and calls refresh. Refresh draws from the stored values alone, so it can be
 * repeated without the source.
 */
#include "ui/advisors/widget_perk.h"

#include "engine/core/reflection/type_info.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "ui/core/widgets/ui_helper_trel.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

void WidgetPerk::describe(Engine::TypeInfo<WidgetPerk>& type) {
    type.base<WidgetBase>()
        .field("m_label_description", &WidgetPerk::m_label_description)
        .field("m_label_description_summary", &WidgetPerk::m_label_description_summary)
        .field("m_label_name", &WidgetPerk::m_label_name)
        .field("m_label_power", &WidgetPerk::m_label_power)
        .field("m_icon_perk_type", &WidgetPerk::m_icon_perk_type)
        .field("m_icon_perk_target_type", &WidgetPerk::m_icon_perk_target_type);
}

void WidgetPerk::populate(const Perk& perk, Trel::WorldType world_type, Trel::BusinessSlotID business_slot_id) {
    populate(perk.PerkType(), perk.PerkTargets(), perk.PowerDisplayValue(), world_type, business_slot_id);
}

// Shows what the perk type amounts to for the whole slot, not for a single perk. The two crit
// types read their totals from the slot, and other types combine the advisors' value with the
// loadout bonus.
void WidgetPerk::populate(Trel::PerkType perk_type, const BusinessSlot& business_slot) {
    double value = 0;
    if (perk_type == PerkType::BusinessCritBonus) {
        value = business_slot.CritPower();
    } else if (perk_type == PerkType::BusinessCritChance) {
        value = business_slot.CritChanceDisplayValue();
    } else {
        const auto& advisors = AdvisorManager::CurrentWorldSpecific();
        // With no advisor manager for the current world the value is 0, and the product below is 0
        // whatever the bonus.
        const double advisor_value = advisors ? advisors->get_value(perk_type, business_slot.SlotID(), true) : 0;
        // The bonus is a factor, not an addition: an advisor value of 2 with a bonus of 1.5 gives
        // 3.
        value = advisor_value * business_slot.get_loadout_bonus(perk_type);
    }
    // A slot may have no advisor of its own. The target list is then empty, but the value is still
    // shown.
    const auto* business_advisor = business_slot.BusinessAdvisor();
    populate(perk_type, business_advisor ? business_advisor->PerkTargetTypes() : std::vector<std::string>{},
             Perk::get_display_value(perk_type, value), business_slot.WorldType(), business_slot.SlotID());
}

void WidgetPerk::populate(Trel::PerkType perk_type, std::vector<std::string> perk_target_type,
                          std::string display_power_value, Trel::WorldType world_type,
                          Trel::BusinessSlotID business_slot_id) {
    m_perk_type = perk_type;
    m_perk_target_type = std::move(perk_target_type);
    m_power_display_value = std::move(display_power_value);
    m_world_type = world_type;
    m_business_slot_id = business_slot_id;
    // Comes last, because refresh reads the fields set above.
    refresh();
}

void WidgetPerk::refresh() {
    WidgetBase::refresh();
    // An empty power text means there is nothing to show yet, so a refresh before the first
    // populate leaves the labels and icons as they are.
    if (m_power_display_value.empty()) return;
    // Each part is optional: its text is built only if the widget has a label for it.
    if (!m_label_description.empty())
        UIHelper::set_value(m_label_description,
                            Perk::get_description(m_world_type, false, m_perk_type, m_perk_target_type));
    // This summary covers business speed whatever the perk type, and it is the one part that uses
    // the slot's ID.
    if (!m_label_description_summary.empty())
        UIHelper::set_value(m_label_description_summary,
                            Perk::get_description_summary_business_speed(m_world_type, m_business_slot_id));
    if (!m_label_name.empty()) UIHelper::set_value(m_label_name, Perk::get_display_name(m_perk_type));
    if (!m_label_power.empty()) UIHelper::set_value(m_label_power, m_power_display_value);
    if (!m_icon_perk_type.empty())
        UIHelperTrel::set_perk_type_sprite(m_icon_perk_type, m_world_type, m_perk_type, m_perk_target_type);
    if (m_icon_perk_target_type.empty()) return;
    // Business speed is shown without a target, so its target icons are hidden instead of being
    // given a sprite.
    if (m_perk_type == PerkType::BusinessSpeed) {
        for (const auto& icon : m_icon_perk_target_type) {
            if (icon) icon->Owner().set_active(false);
        }
    } else {
        // The sprites arrive later, and the token ties that load to the widget's disable source,
        // so that cancelling the source also covers this request.
        UIHelperTrel::set_perk_target_sprite_async(m_icon_perk_target_type, m_world_type, m_perk_type,
                                                   m_perk_target_type, CancellationSourceDisable().token());
    }
}

}  // namespace Trel
