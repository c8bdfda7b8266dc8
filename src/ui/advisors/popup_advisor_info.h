#pragma once

#include "ui/business/popup_advisor_progress.h"

namespace Engine {
class KitButton;
class KitLabel;
class KitTable;
}  // namespace Engine

namespace Trel {

class WidgetButtonBase;
class WidgetCurrency;
class WidgetIcon;

/// One advisor in detail, opened from its card: its perk now and at the next level, and its upgrade.
class PopupAdvisorInfo : public PopupAdvisorProgress {
public:
    static void describe(Engine::TypeInfo<PopupAdvisorInfo>& type);

    Source UISource() const override { return Source::PopupAdvisorInfo; }
    Source UISourceDismiss() const override { return Source::PopupAdvisorInfoButtonDismiss; }
    Source UISourceUpgrade() const override { return Source::PopupAdvisorInfoUpgrade; }
    bool IsBestValuePromotion() const { return m_is_best_value_promotion; }

    /// The advisor, then a `UISource`.
    void show(const Args& args) override;
    void invoke_show(Trel::Advisor* advisor, const Args& args);
    void refresh() override;
    void on_info_click();

private:
    Engine::Ref<WidgetButtonBase> m_button_shop;
    Engine::Ref<Engine::KitButton> m_button_info;
    Node m_display_best_value, m_display_business_advisor;
    Engine::Ref<WidgetIcon> m_icon_rarity_label_background;
    /// The rarity's name on that strip, in the label's own colour: the name's colour is the strip's own.
    Engine::Ref<Engine::KitLabel> m_label_rarity_strip;
    Engine::Ref<Engine::KitTable> m_table_perks;
    Engine::Ref<WidgetCurrency> m_widget_advisor_currency;
    bool m_is_best_value_promotion = false;
};

}  // namespace Trel
