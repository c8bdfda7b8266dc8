#pragma once

#include <array>

#include "ui/business/popup_advisor_progress.h"

namespace Engine {
class KitLayout;
}

namespace Trel {

class BusinessSlot;
class WidgetBusinessPurchaseCost;
class WidgetIcon;

/// One slot's facts (what it makes, from what, how often, its price and its five perks) over its advisor's body.
class PopupBusinessInfo : public PopupAdvisorProgress {
public:
    static void describe(Engine::TypeInfo<PopupBusinessInfo>& type);

    Trel::BusinessSlot* BusinessSlot() const { return m_business_slot; }
    Source UISource() const override { return Source::PopupBusinessInfo; }
    Source UISourceDismiss() const override { return Source::PopupBusinessInfoButtonDismiss; }
    Source UISourceUpgrade() const override { return Source::PopupBusinessInfoUpgrade; }

    /// Not without a slot among the arguments.
    void show(const Args& args) override;
    void refresh() override;
    void on_debug_add_amount();

private:
    Trel::BusinessSlot* m_business_slot = nullptr;

    Label m_label_name;
    Engine::Ref<WidgetBusinessPurchaseCost> m_widget_purchase_cost;
    std::vector<Node> m_not_lineage_business_objects;
    std::array<Label, 3> m_labels_makes;
    std::array<Engine::Ref<WidgetIcon>, 2> m_icons_makes;
    Engine::Ref<Engine::KitLayout> m_grid_makes;
    Engine::Ref<WidgetPerk> m_widget_perk_power, m_widget_perk_discount, m_widget_perk_speed, m_widget_perk_crit_chance,
        m_widget_perk_crit_bonus;
};

}  // namespace Trel
