#pragma once

#include <memory>

#include "engine/async/task.h"
#include "game/content/colors/apply_trel_colors.h"
#include "game/economy/rewards/reward_base.h"
#include "ui/core/views/incentivized_redirect.h"
#include "ui/core/widgets/widget_base.h"

namespace Trel {

class ProductBase;
class WidgetButtonBase;
class WidgetButtonCost;

/// The card of one product: the buy button of its kind of price, the purchase by that price, and the reward screen
/// after it. The kinds add what their product shows.
class WidgetProductBase : public WidgetBase, public IApplyTrelColor, public IIncentivizedRedirect {
public:
    using ProductPtr = std::shared_ptr<ProductBase>;

    /// The card on which a purchase starts.
    static inline Engine::Event<Engine::Ref<WidgetProductBase>> on_product_purchase_start_event;

    static void describe(Engine::TypeInfo<WidgetProductBase>& type);

    /// The location is the shop, else the active popup, else the active screen.
    static std::shared_ptr<RewardBase> finalize_purchase(const ProductPtr& product);

    /// An action that buys this very product later, on this card's kind, or drops the purchase when the offer has
    /// changed meanwhile. For the top-up and the confirmation, which outlive the card's binding.
    static Engine::Action<> bind_purchase(Engine::Ref<WidgetProductBase> card, ProductPtr product);

    /// A text that changes whenever what the product offers changes.
    static std::string get_offer_signature(const ProductBase& product);

    const ProductPtr& Product() const { return m_product; }
    Trel::CurrencyType CurrencyType() const override { return m_currency_type; }

    /// The code that the card passes to the reward screen.
    virtual UISource UISource() const { return get_ui_source(m_product.get()); }

    virtual Engine::Task<> populate_async(ProductPtr product);
    void refresh() override;

    virtual void on_button_click(const Engine::Ref<WidgetButtonBase>& button);
    virtual void on_purchase_click();
    virtual void on_product_reward(std::shared_ptr<RewardBase> reward);
    virtual void purchase_start();
    void send_purchase_start_event();

    void apply_trel_colors(Engine::Color color_label, Engine::Color color_outline) override;

    std::string get_ui_name(IncentType incent_type, const Engine::Arg& data) const override;
    std::string get_ui_location(IncentType incent_type, const Engine::Arg& data) const override;
    std::optional<std::string> get_ui_source(IncentType incent_type, const Engine::Arg& data) const override;
    bool on_incent_complete(IncentType incent_type, IncentRewardStatus status, int points,
                            const Engine::Arg& data) override;

    void return_to_pool(bool send_to_recycling = true) override;

protected:
    virtual Trel::UISource get_ui_source(const ProductBase* /*product*/) const { return Trel::UISource::Invalid; }

    /// The dispatch by price type, of the product that the card was bound to when the purchase began.
    virtual void purchase_start(const ProductPtr& product);
    /// These answer whether the purchase went ahead.
    virtual bool purchase_price_currency(const ProductPtr& product);
    virtual bool purchase_price_free(const ProductPtr& product);
    virtual bool purchase_price_incent_video(const ProductPtr& product);

    void add_listeners() override;
    void remove_listeners() override;
    void on_button_click_listener(Engine::Ref<WidgetButtonBase> button);

    /// Of the view that holds the card.
    Trel::UISource get_holder_source() const;

    Engine::Ref<WidgetButtonCost> m_button_purchase_currency_advisor, m_button_purchase_currency_premium;
    Engine::Ref<WidgetButtonBase> m_button_purchase_free, m_button_purchase_incent_video, m_button_purchase_confirm;
    std::vector<Label> m_label_price;

private:
    void fill_cost_button(const Engine::Ref<WidgetButtonCost>& button);

    ProductPtr m_product;
    Trel::CurrencyType m_currency_type;
    /// The product whose video is playing, and what it offered then.
    ProductPtr m_incent_product;
    std::string m_incent_signature;
};

}  // namespace Trel
