#pragma once

#include <memory>

#include "engine/async/task.h"
#include "game/content/resources/resource_id.h"
#include "game/economy/currencies/currency_delta.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class KitPanel;
class KitTweener;
}  // namespace Engine

namespace Trel {

class ProductPack;
class WidgetIcon;

/// Where a pack's contents go: a crate icon with its info button for each crate, and one offer widget for each
/// advisor and currency, each at the anchor of its own slot.
class WidgetProductPackLayout : public WidgetBase {
public:
    static constexpr std::string_view AMOUNT_FORMAT = "LABEL_TIMES_MULTIPLIER";

    /// The info button of one crate slot, and where its payout list opens.
    class InfoButtonController {
    public:
        static void describe(Engine::TypeInfo<InfoButtonController>& type);

        Node m_display;
        Node m_anchor_parent;
        Node m_anchor_position;
        Engine::Ref<Engine::KitTweener> m_tween;
    };

    static void describe(Engine::TypeInfo<WidgetProductPackLayout>& type);

    const std::vector<Engine::Ref<WidgetBase>>& Widgets() const { return m_widgets; }

    Engine::Task<> populate_async(std::shared_ptr<ProductPack> pack);
    void update_panel_depth();
    void on_crate_info_click(Node object);
    void return_to_pool(bool send_to_recycling = true) override;

protected:
    void add_listeners() override;
    void remove_listeners() override;

private:
    bool populate_crates();
    Engine::Task<> populate_advisors_async(Engine::CancellationToken token);
    Engine::Task<> populate_currencies_async(Engine::CancellationToken token);
    Engine::Task<Engine::Ref<WidgetBase>> create_currency_async(CurrencyDelta delta, Node anchor,
                                                                Engine::CancellationToken token);
    void set_offer_amount(int slot, double amount, bool show_badge);
    void on_touch_listener(Engine::Ref<Engine::SceneObject> object, bool is_pressed);

    std::vector<Engine::Ref<WidgetIcon>> m_icon_crates;
    std::vector<Label> m_label_crate_amounts;
    std::vector<Node> m_display_crate_amount;
    std::vector<InfoButtonController> m_info_button_controllers;
    std::vector<Node> m_anchor_currency_offers;
    std::vector<Label> m_label_currency_offer_amounts;
    std::vector<Node> m_display_currency_amount;
    Engine::Ref<Engine::KitPanel> m_panel_info_buttons;
    Trel::ResourceID m_resource_id_advisor, m_resource_id_currency_premium, m_resource_id_currency_advisor,
        m_resource_id_time_warp, m_resource_id_crate_info;

    std::shared_ptr<ProductPack> m_product_pack;
    std::vector<Engine::Ref<WidgetBase>> m_widgets;
    bool m_was_widget_dismissed = false;
};

}  // namespace Trel
