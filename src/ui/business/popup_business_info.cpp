/*
 * Fills a popup about one business slot and lays those facts over the advisor view it inherits.
 * show() takes the slot from the arguments, hands its advisor to the base class and opens;
 * refresh() redraws the base part first, then the slot's own labels, icons, price and perks. The
 * slot's values are read anew at each refresh, so a change in the economy needs another refresh()
 * to appear. The slot is held by a plain pointer and has to outlive its use here.
 */
#include "ui/business/popup_business_info.h"

#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "engine/kit/layout/kit_layout.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/spine/text/string_helper.h"
#include "ui/advisors/widget_perk.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/map/panels/widget_business_purchase_cost.h"

namespace Trel {

void PopupBusinessInfo::describe(Engine::TypeInfo<PopupBusinessInfo>& type) {
    type.base<PopupAdvisorProgress>()
        .field("m_label_name", &PopupBusinessInfo::m_label_name)
        .field("m_widget_purchase_cost", &PopupBusinessInfo::m_widget_purchase_cost)
        .field("m_not_lineage_business_objects", &PopupBusinessInfo::m_not_lineage_business_objects)
        .field("m_labels_makes", &PopupBusinessInfo::m_labels_makes)
        .field("m_icons_makes", &PopupBusinessInfo::m_icons_makes)
        .field("m_grid_makes", &PopupBusinessInfo::m_grid_makes)
        .field("m_widget_perk_power", &PopupBusinessInfo::m_widget_perk_power)
        .field("m_widget_perk_discount", &PopupBusinessInfo::m_widget_perk_discount)
        .field("m_widget_perk_speed", &PopupBusinessInfo::m_widget_perk_speed)
        .field("m_widget_perk_crit_chance", &PopupBusinessInfo::m_widget_perk_crit_chance)
        .field("m_widget_perk_crit_bonus", &PopupBusinessInfo::m_widget_perk_crit_bonus)
        .method("on_debug_add_amount", &PopupBusinessInfo::on_debug_add_amount);
}

// The slot and its advisor are set before the base is shown, because the upgrade product is made
// for the current advisor and refresh() reads the slot. Arguments without a slot leave the popup
// unopened and the earlier slot in place.
void PopupBusinessInfo::show(const Args& args) {
    const auto slot = args.get<Engine::Ref<Trel::BusinessSlot>>();
    if (!slot) return;
    m_business_slot = slot.get();
    set_advisor(m_business_slot->BusinessAdvisor());
    create_product_advisor_upgrade();
    PopupAdvisorProgress::show(args);
    refresh();
}

void PopupBusinessInfo::refresh() {
    PopupAdvisorProgress::refresh();
    if (!m_business_slot) return;
    const Trel::BusinessSlot& slot = *m_business_slot;
    const bool is_lineage_business = slot.IsLineageBusiness();
    const WorldType world = slot.WorldType();
    const CurrencyType output = slot.CurrencyTypeOutput();

    for (const auto& object : m_not_lineage_business_objects) {
        if (object) object->set_active(!is_lineage_business);
    }
    UIHelper::set_value(m_label_name, slot.DisplayName());
    UIHelper::set_loc(m_labels_makes[0], is_lineage_business ? "DESCRIPTION_MAKES" : "DESCRIPTION_MAKES_UPGRADES",
                      StringHelper::build_string(slot.DisplayMaturationAmount(), 0, "", 2, true));

    const auto icon = [](const Engine::Ref<WidgetIcon>& widget, const SpriteInfo& sprite) {
        if (widget) widget->set_sprite(sprite);
    };
    // A later business makes the upgrades of the one below it, carried by the lineage's trucks.
    const std::string output_sprite = CurrencyManager::get_sprite_name(output);
    icon(m_icons_makes[0],
         ThemeManagerTrel::get_sprite_info_icon(
             world,
             is_lineage_business ? output_sprite : LineageManager::get_transport_sprite_name(slot.LineageType())));
    // The sources differ by kind: a lineage business draws its output in both icons from its own
    // world, while another draws the lineage's transport first and then its output from the Main
    // world.
    icon(m_icons_makes[1],
         ThemeManagerTrel::get_sprite_info_icon(is_lineage_business ? world : WorldType::Main, output_sprite));
    UIHelper::set_loc(m_labels_makes[1], "DESCRIPTION_FOR", CurrencyManager::get_display_name(output));
    UIHelper::set_loc(m_labels_makes[2], "DESCRIPTION_EVERY", StringHelper::build_timer(slot.MaturationDuration()));

    if (m_widget_purchase_cost) m_widget_purchase_cost->populate(m_business_slot);
    // The table holds pointers to the widget references, so no reference is copied. The loop tests
    // the reference behind the pointer, and a layout that lacks one of the perk widgets still
    // fills the others.
    const std::pair<const Engine::Ref<WidgetPerk>*, PerkType> perks[] = {
        {&m_widget_perk_power, PerkType::BusinessPower},
        {&m_widget_perk_discount, PerkType::BusinessDiscount},
        {&m_widget_perk_speed, PerkType::BusinessSpeed},
        {&m_widget_perk_crit_chance, PerkType::BusinessCritChance},
        {&m_widget_perk_crit_bonus, PerkType::BusinessCritBonus}};
    for (const auto& [widget, perk_type] : perks) {
        if (*widget) (*widget)->populate(perk_type, slot);
    }
    // Comes last, once the labels and icons have their new contents.
    if (m_grid_makes) m_grid_makes->reposition();
}

void PopupBusinessInfo::on_debug_add_amount() {
    if (!Engine::Device::IsDebugBuild() || !m_business_slot) return;
    const CurrencyType currency = m_business_slot->CurrencyTypePoweredBy();
    // Doubles what is held: 250 becomes 500. With nothing held, doubling would add nothing, so 1
    // is added to give later calls something to double.
    const double held = CurrencyManager::get_amount(currency);
    CurrencyManager::add_amount(currency, held > 0 ? held : 1, "Debug");
    refresh();
}

}  // namespace Trel
