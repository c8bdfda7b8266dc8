#pragma once

#include "game/economy/advisors/perk.h"
#include "ui/core/widgets/widget_base.h"

namespace Trel {

class BusinessSlot;
class WidgetIcon;

/// One perk: its name, what it does, how strong it is, and the icons of its kind and its target.
class WidgetPerk : public WidgetBase {
public:
    using Labels = std::vector<Engine::Ref<Engine::KitLabel>>;
    using Icons = std::vector<Engine::Ref<WidgetIcon>>;

    static void describe(Engine::TypeInfo<WidgetPerk>& type);

    Trel::BusinessSlotID BusinessSlotID() const { return m_business_slot_id; }
    Trel::PerkType PerkType() const { return m_perk_type; }
    const std::vector<std::string>& PerkTargetType() const { return m_perk_target_type; }
    const std::string& PowerDisplayValue() const { return m_power_display_value; }
    Trel::WorldType WorldType() const { return m_world_type; }

    /// An advisor's perk.
    void populate(const Perk& perk, Trel::WorldType world_type, Trel::BusinessSlotID business_slot_id);
    /// What all of one kind of perk does for a business slot.
    void populate(Trel::PerkType perk_type, const BusinessSlot& business_slot);
    void populate(Trel::PerkType perk_type, std::vector<std::string> perk_target_type, std::string display_power_value,
                  Trel::WorldType world_type, Trel::BusinessSlotID business_slot_id);

    void refresh() override;

private:
    Labels m_label_description, m_label_description_summary, m_label_name, m_label_power;
    Icons m_icon_perk_type, m_icon_perk_target_type;

    Trel::BusinessSlotID m_business_slot_id = Trel::BusinessSlotID::Invalid;
    Trel::PerkType m_perk_type = Trel::PerkType::Invalid;
    std::vector<std::string> m_perk_target_type;
    std::string m_power_display_value;
    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
};

}  // namespace Trel
