/*
 * Turns the general confirmation popup into a question about buying levels for one slot. show()
 * stores the slot and the count and hands the texts to the base class, on_show_start() adds the
 * icon and the total price, and on_confirm() makes the purchase and tells listeners. The slot and
 * count stay in members because the answer comes later than the call to show().
 */
#include "ui/business/popup_business_upgrade_warning.h"

#include "engine/core/reflection/type_info.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

void PopupBusinessUpgradeWarning::describe(Engine::TypeInfo<PopupBusinessUpgradeWarning>& type) {
    type.base<PopupConfirmation>()
        .field("m_icon_business", &PopupBusinessUpgradeWarning::m_icon_business)
        .field("m_label_cost", &PopupBusinessUpgradeWarning::m_label_cost);
}

void PopupBusinessUpgradeWarning::show(const Args& args) {
    const auto slot = args.get<Engine::Ref<Trel::BusinessSlot>>();
    if (!slot) return;
    m_business_slot = slot.get();
    // Both members must be set before invoke_show(), as on_show_start() and on_confirm() work from
    // them and not from the arguments.
    m_purchase_count = args.get<double>(-1);
    const Args confirmation{
        Engine::Localization::Get("LABEL_SPEND_EMPLOYEES_QUESTION"),
        Engine::Localization::Format("DESCRIPTION_BUSINESS_UPGRADE_WARNING_00", m_business_slot->DisplayName()),
        std::string(), args};
    invoke_show({this, &PopupBusinessUpgradeWarning::on_confirm}, nullptr, confirmation);
}

void PopupBusinessUpgradeWarning::on_show_start() {
    PopupConfirmation::on_show_start();
    if (!m_business_slot) return;
    const Trel::BusinessSlot& slot = *m_business_slot;
    if (m_icon_business) {
        m_icon_business->set_sprite(
            ThemeManagerTrel::get_sprite_info_currency(slot.WorldType(), slot.CurrencyTypePoweredBy()));
    }
    // The label shows price times count: a soft cost of 50 and a count of 10 give 500.
    const CurrencyDelta& soft = slot.PurchaseCostCurrencySoft();
    UIHelper::set_value(m_label_cost,
                        CurrencyManager::build_string(soft.CurrencyType(), soft.Amount() * m_purchase_count));
}

void PopupBusinessUpgradeWarning::on_confirm() {
    if (!m_business_slot) return;
    Trel::BusinessSlot& slot = *m_business_slot;
    slot.purchase(m_purchase_count, true);
    SoundManager::play_sound(SoundType::BusinessUpgrade);
    // Raised after purchase() has returned, so listeners see the slot as the purchase left it.
    on_inefficient_upgrade_purchased_event.raise(slot);
}

}  // namespace Trel
