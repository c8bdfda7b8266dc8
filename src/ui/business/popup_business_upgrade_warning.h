#pragma once

#include "engine/core/event.h"
#include "ui/core/popups/popup_confirmation.h"

namespace Trel {

class BusinessSlot;
class WidgetIcon;

/// Asks before levels are bought that spend much for little; confirming buys them.
/// Opened with the slot and the number of levels (a double).
class PopupBusinessUpgradeWarning : public PopupConfirmation {
public:
    /// After a confirmed purchase.
    static inline Engine::Event<Trel::BusinessSlot&> on_inefficient_upgrade_purchased_event;

    static void describe(Engine::TypeInfo<PopupBusinessUpgradeWarning>& type);

    Trel::BusinessSlot* BusinessSlot() const { return m_business_slot; }
    double PurchaseCount() const { return m_purchase_count; }

    void show(const Args& args) override;
    void on_confirm();

protected:
    void on_show_start() override;

private:
    Trel::BusinessSlot* m_business_slot = nullptr;
    double m_purchase_count = -1;

    Engine::Ref<WidgetIcon> m_icon_business;
    Label m_label_cost;
};

}  // namespace Trel
