#pragma once

#include <optional>

#include "engine/async/routine.h"
#include "engine/async/wait.h"
#include "game/economy/businesses/business_slot.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/map/panels/widget_map_business_base.h"

namespace Engine {
class KitButton;
class ParticleSystem;
class Texture;
}  // namespace Engine

namespace Trel {

class Choreography;
class Currency;
class TutorialBase;
class WidgetBusinessPurchaseCost;
class WidgetButton;
class WidgetCurrencyDeltaTrel;
class WidgetIcon;
class WidgetProgressBar;
enum class ProfitBoostSource;

/// The panel over an unlocked slot's building: its name, level, output, production, milestone and advisor, and the
/// buttons to produce, claim and buy.
class WidgetMapBusiness : public WidgetMapBusinessBase {
public:
    using Nodes = std::vector<Node>;
    using Particles = std::vector<Engine::Ref<Engine::ParticleSystem>>;

    static void describe(Engine::TypeInfo<WidgetMapBusiness>& type);

    Engine::Task<> populate_async(Trel::BusinessSlot* data, Node anchor) override;
    void update() override;
    void return_to_pool(bool send_to_recycling = true) override;
    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

    void on_produce_click();
    void on_claim_milestone_click();
    void on_business_info_click();
    /// Answers the flyoff's seconds; 0 without a slot.
    Engine::Task<float> show_advisor_flyoff_async(std::optional<Engine::Vec3> start_value = {});

    const Node& AnchorMaturationFlyoff() const { return m_anchor_maturation_flyoff; }
    const Node& AnchorMilestoneFlyoff() const { return m_anchor_milestone_flyoff; }
    const Node& AnchorTransportFlyoff() const { return m_anchor_transport_flyoff; }
    const std::vector<Engine::Ref<WidgetButton>>& ButtonMilestone() const { return m_button_milestone; }
    const std::vector<Engine::Ref<WidgetButton>>& ButtonProduce() const { return m_button_produce; }
    const Engine::Ref<WidgetButton>& ButtonBusinessInfo() const { return m_button_business_info; }
    /// The point of the first produce button that a hint's arrow comes down to; none where the card names none.
    const Node& AnchorHintProduce() const { return m_anchor_hint_produce; }

    // Buying

    const Engine::Ref<WidgetButton>& ButtonBuy() const { return m_widget_button_buy; }
    /// The point of the buy button that a hint's arrow comes up to; none where the card names none.
    const Node& AnchorHintBuy() const { return m_anchor_hint_buy; }
    bool IsMultiPurchasing() const { return m_is_multi_purchasing; }
    bool IsBuyButtonDirty() const { return m_is_buy_button_dirty; }
    bool IsPurchaseCostShown() const;
    static const Engine::Ref<WidgetMapBusiness>& CurrentCostWidget() { return s_current_cost_widget; }

    /// Levels that one buy adds now.
    double get_num_purchases_on_buy() const;
    /// Below 0: the current purchase amount. Answers whether levels were bought.
    bool purchase(double num_purchases);
    bool is_inefficient_upgrade() const;

    void on_buy_click();
    void on_buy_press();
    void on_buy_hold();
    void on_buy_release();
    void on_buy_drag_out();
    void on_buy_unavailable_click();

    void refresh_buy_button();
    void refresh_level_texts();
    void refresh_milestone_reward_display(bool instant);
    void reset_maturation_bar();
    void refresh_maturation();
    void refresh_advisor();

protected:
    void on_create() override;
    void on_disable() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    /// A text that rises from the card for what a purchase added or spent. While a Buy button is held, each new one
    /// takes the place of the one before and tells the whole of what the hold has added, or spent, so far.
    struct Rise {
        std::optional<Engine::Task<FlyoffManager::Shown>> show;
        Engine::CancellationSource cancel;
        double total = 0;
        /// The hold whose purchases `total` adds up; 0 for none.
        int hold = 0;

        /// Null while its template loads, and once it has risen.
        Engine::Ref<FlyoffBase> Flyoff() const;
        bool IsRising() const { return show && (!show->IsDone() || Flyoff()); }
    };

    static inline Engine::Ref<WidgetMapBusiness> s_current_cost_widget;
    /// The card whose Buy button is held and buys again and again; null while none is.
    static inline Engine::Ref<WidgetMapBusiness> s_hold_buyer;
    /// Counts the holds, so that each adds up its own purchases.
    static inline int s_num_holds = 0;

    void show_rise(Rise& rise, const FlyoffID& flyoff_id, double amount, std::string (*format)(double));
    void on_flyoff_finished_listener(const Engine::Ref<Choreography>& finished);

    void refresh_action_tweens(bool instant);
    void toggle_profit_boost(bool is_active);
    void stop_hold_to_buy();
    void set_force_show_purchase_cost(bool force);
    void start_purchase_cost_display();
    void show_purchase_cost();
    void hide_purchase_cost();
    void place_purchase_cost();
    void reset_purchase_cost();

    Engine::Routine hold_to_buy_routine();
    Engine::Routine purchase_cost_display_routine();
    Engine::Routine purchase_toggle_flash_routine();

    void on_profit_boost_activated_listener(WorldType world, double seconds, ProfitBoostSource source);
    void on_profit_boost_expired_listener(WorldType world);
    void on_business_purchase_type_changed_listener() { m_is_buy_button_dirty = true; }
    void on_business_unlock_available_listener(Trel::BusinessSlot& slot);
    void on_business_upgraded_listener(Trel::BusinessSlot::UpgradeInfo info);
    void on_business_unlocked_listener(Trel::BusinessSlot& slot);
    void on_business_maturation_changed_listener();
    void on_business_milestone_changed_listener(Trel::BusinessSlot& slot, double amount);
    void on_business_milestone_claimed_listener(Trel::BusinessSlot& slot, int index, double amount);
    void on_currency_powered_by_change_listener(Currency& currency, double delta, std::string_view source);
    void on_currency_advisor_change_listener(Currency& currency, double delta, std::string_view source);
    void on_currency_price_change_listener(Currency&, double, std::string_view) { m_is_buy_button_dirty = true; }
    void on_purchase_type_click_listener();
    /// A lesson that takes the screen takes away the price of a level that a tap of the buy button left standing.
    void on_tutorial_show_listener(const Engine::Ref<TutorialBase>& tutorial);

    // Template

    std::vector<Label> m_label_business_name;
    Label m_label_currency_powered_by;
    std::vector<Label> m_label_maturation_amount;
    std::vector<Engine::Ref<WidgetIcon>> m_icon_currency_output;
    // What the business itself makes, on its produce buttons: its own motif, or the lineage's product without one.
    std::vector<Engine::Ref<WidgetIcon>> m_icon_produce;
    std::vector<Engine::Ref<WidgetProgressBar>> m_progress_bar_maturation;
    std::vector<Engine::Ref<Engine::KitSprite>> m_sprites_maturation_progress_bar;
    Engine::Color m_color_maturation_profit_boost_active, m_color_maturation_profit_boost_inactive;
    Node m_display_maturation_chevron;
    Nodes m_display_profit_boost_active, m_display_profit_boost_inactive;
    std::vector<Engine::Ref<WidgetButton>> m_button_produce;
    Particles m_fx_tap_feedback_produce;
    Node m_display_unlocked;
    Engine::Ref<WidgetProgressBar> m_progress_bar_milestone;
    Node m_display_milestone;
    std::vector<Engine::Ref<WidgetButton>> m_button_milestone;
    Engine::Ref<WidgetCurrencyDeltaTrel> m_currency_delta_milestone_reward;
    Particles m_fx_tap_feedback_milestone;
    TweenHelper::List m_tweens_milestone_claimed;
    TweenHelper::List m_tweens_milestone_or_produce_available;
    TweenHelper::List m_tweens_amount_increased, m_tweens_amount_decreased;
    Engine::Ref<WidgetIcon> m_icon_advisor;
    Node m_display_advisor_can_upgrade, m_display_advisor_not_enough_currency_advisor;
    Engine::Ref<WidgetButton> m_button_business_info;
    Node m_anchor_maturation_flyoff, m_anchor_transport_flyoff, m_anchor_milestone_flyoff, m_anchor_advisor_flyoff,
        m_anchor_advisor_gacha_unlocked, m_anchor_hint_produce, m_anchor_hint_buy;
    int m_advisor_gacha_unlock_rank_requirement = 8;

    // Template: buying

    Engine::Ref<WidgetButton> m_widget_button_buy;
    std::vector<Label> m_label_buy;
    Engine::Ref<WidgetProgressBar> m_progress_bar_milestone_purchase;
    Node m_display_purchase_cost;
    Engine::Ref<WidgetBusinessPurchaseCost> m_widget_purchase_cost;
    float m_purchase_cost_display_duration = 2;
    TweenHelper::List m_tweens_purchase_toggle;
    float m_purchase_toggle_display_duration = 0.4f;

    // Run time

    Engine::LoadHandle<Engine::Texture> m_handle_advisor_background, m_handle_advisor_portrait;
    Engine::RoutineHandle m_coroutine_hold_to_buy, m_coroutine_purchase_cost_display, m_coroutine_purchase_toggle;
    bool m_is_buy_button_dirty = false;
    bool m_is_multi_purchasing = false;
    bool m_force_show_purchase_cost = false;
    // Where the price stands when it is above the card, as the layout put it, and where it and its tip were put last.
    Engine::Vec3 m_purchase_cost_above, m_purchase_cost_tip_above;
    std::optional<Engine::Vec3> m_purchase_cost_placed, m_purchase_cost_tip_placed;
    std::optional<bool> m_action_tweens_forward;
    Rise m_rise_levels, m_rise_cost;
    Engine::Wait m_wait_for_purchase_cost_display, m_wait_for_purchase_toggle_display;
};

}  // namespace Trel
