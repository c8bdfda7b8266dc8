#pragma once

#include <optional>

#include "game/shop/prices/product_price.h"
#include "ui/shop/cards/widget_product_base.h"

namespace Trel {

class ProductTimeWarp;
class WidgetOfferTimeWarp;

/// A time warp: used from the inventory, or bought and used at once.
class WidgetProductTimeWarp : public WidgetProductBase {
public:
    /// With the warp's currency and the price, when one was paid.
    static inline Engine::Event<Trel::CurrencyType, std::optional<ProductPrice>> on_time_warp_used_event;

    static void describe(Engine::TypeInfo<WidgetProductTimeWarp>& type);

    const std::shared_ptr<Trel::ProductTimeWarp>& ProductTimeWarp() const { return m_product_time_warp; }
    /// Set by the tutorial that gives the first warp away.
    bool IsFree() const { return m_is_free; }
    void set_is_free(bool is_free) { m_is_free = is_free; }

    Engine::Task<> populate_async(ProductPtr product) override;
    void refresh() override;
    void on_button_click(const Engine::Ref<WidgetButtonBase>& button) override;
    /// Uses one held warp of the card's kind.
    void use_inventory(std::optional<ProductPrice> price);
    void on_pool() override;

protected:
    Trel::UISource get_ui_source(const ProductBase*) const override { return Trel::UISource::WidgetProductTimeWarp; }
    bool purchase_price_currency(const ProductPtr& product) override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    /// Of that product, not of the one that the card may show by then.
    void use_inventory(const std::shared_ptr<Trel::ProductTimeWarp>& product, std::optional<ProductPrice> price);
    void on_unavailable_click_listener(Engine::Ref<WidgetButtonBase> button);

    Engine::Ref<WidgetButtonBase> m_button_inventory;
    Label m_label_inventory;
    Engine::Ref<WidgetOfferTimeWarp> m_offer_time_warp;
    std::vector<Node> m_display_inventory, m_display_purchase;
    std::shared_ptr<Trel::ProductTimeWarp> m_product_time_warp;
    bool m_is_free = false;
};

}  // namespace Trel
