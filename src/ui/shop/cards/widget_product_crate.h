/*
 * Declares the shop's crate card, which sells nothing by itself: its purchase overrides are empty,
 * and its click handler opens an info popup instead. Between populate_async and on_pool it holds
 * the product and perhaps a pooled effect, with a routine handle for the countdown.
 */
#pragma once

#include "game/content/resources/resource_id.h"
#include "ui/shop/cards/widget_product_base.h"

namespace Trel {

class ProductCrate;
class VisualEffect;
class WidgetIcon;

/// A crate for sale with what it guarantees, or the free crate with its count and refill countdown. Both are bought
/// in the crate popup that a tap opens.
class WidgetProductCrate : public WidgetProductBase {
public:
    // populate_async compares this with the crate's visual id, and only a match loads the extra
    // effect.
    static constexpr std::string_view CRATE_VISUAL_ID_SUPER_LEGENDARY = "Crate07";

    static void describe(Engine::TypeInfo<WidgetProductCrate>& type);

    const std::shared_ptr<Trel::ProductCrate>& ProductCrate() const { return m_product_crate; }

    Engine::Task<> populate_async(ProductPtr product) override;
    void refresh() override;
    using WidgetProductBase::purchase_start;
    void on_purchase_click() override {}
    void purchase_start() override {}
    void on_show_popup_crate_info_click();
    void on_pool() override;

protected:
    Trel::UISource get_ui_source(const ProductBase* product) const override;
    void add_listeners() override;
    void remove_listeners() override;
    void on_enable() override;
    void on_disable() override;

private:
    void refresh_free();
    void refresh_paid();
    void restart_timer();
    Engine::Routine timer_routine();
    Engine::Task<> load_super_legendary_async(Engine::CancellationToken token);
    void pool_super_legendary();
    void on_cooldown_changed_listener(std::shared_ptr<Trel::ProductCrate> product);

    Engine::Ref<WidgetIcon> m_icon_crate;
    Node m_anchor_fx_super_legendary;
    Trel::ResourceID m_resource_id_super_legendary;
    std::vector<Node> m_display_active_fx;
    // Free and paid crates share the first three labels. The VIP label shows only when a free
    // crate has none available.
    Label m_label_description_00, m_label_description_01, m_label_description_02, m_label_description_vip;
    std::vector<Label> m_label_free_crate_count;
    Label m_label_free_crate_timer;

    // Null while the card is empty: before populate, after a rejected product and after pooling.
    std::shared_ptr<Trel::ProductCrate> m_product_crate;
    // Give it up through pool_super_legendary, which returns the effect and clears the field
    // together.
    Engine::Ref<VisualEffect> m_fx_super_legendary;
    Engine::RoutineHandle m_timer_routine;
};

}  // namespace Trel
