/*
 * Declares the offerwall card, which adds two click handlers, a listener for points and a sale
 * timer to the base card.
 */
#pragma once

#include "ui/shop/cards/widget_product_base.h"

namespace Trel {

class ProductOfferwall;

/// The offerwall's card: it opens the wall, and pays out the points that it has earned.
class WidgetProductOfferwall : public WidgetProductBase {
public:
    static void describe(Engine::TypeInfo<WidgetProductOfferwall>& type);

    const std::shared_ptr<Trel::ProductOfferwall>& ProductOfferwall() const { return m_product_offerwall; }

    Engine::Task<> populate_async(ProductPtr product) override;
    void refresh() override;
    void on_offerwall_click();
    void on_claim_click();
    // Returns true only when the card took the event and redrew itself.
    bool on_incent_complete(IncentType incent_type, IncentRewardStatus status, int points,
                            const Engine::Arg& data) override;
    void on_pool() override;

protected:
    Trel::UISource get_ui_source(const ProductBase*) const override { return Trel::UISource::WidgetProductOfferwall; }
    double get_timer_seconds(const Label& label) const override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    // Points and sale time are read afresh on each call and not stored, so a redraw is enough to
    // catch up.
    int get_points() const;
    void on_points_changed_listener(IncentType incent_type);
    double get_sale_seconds() const;

    // Available and unavailable are opposites, as are featured and double rewards. The timer group
    // follows double rewards.
    Node m_display_available, m_display_unavailable, m_display_featured, m_display_double_rewards, m_display_timer;
    Label m_label_amount, m_label_timer, m_label_title;
    std::shared_ptr<Trel::ProductOfferwall> m_product_offerwall;
};

}  // namespace Trel
