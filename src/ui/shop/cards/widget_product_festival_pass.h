/*
 * Declares the festival pass card, which adds four switchable display groups and a timer to the
 * base card.
 */
#pragma once

#include "ui/shop/cards/widget_product_base.h"

namespace Trel {

class ProductFestivalPass;

/// A festival pass: locked, active, waiting for the next festival, or on sale.
class WidgetProductFestivalPass : public WidgetProductBase {
public:
    static void describe(Engine::TypeInfo<WidgetProductFestivalPass>& type);

    const std::shared_ptr<Trel::ProductFestivalPass>& ProductFestivalPass() const { return m_product_festival_pass; }

    Engine::Task<> populate_async(ProductPtr product) override;
    void refresh() override;
    void on_pool() override;

protected:
    Trel::UISource get_ui_source(const ProductBase*) const override {
        return Trel::UISource::WidgetProductFestivalPass;
    }
    // These two overrides answer for m_label_timer alone, so a further timer label needs a branch
    // in both.
    std::string get_timer_format(const Label& label) const override;
    double get_timer_seconds(const Label& label) const override;

private:
    Node m_display_festivals_locked, m_display_active, m_display_timer, m_display_purchase;
    Label m_label_timer, m_label_unlock_rank;
    // Typed copy of the bound product, null on an empty card; refresh does not read it.
    std::shared_ptr<Trel::ProductFestivalPass> m_product_festival_pass;
};

}  // namespace Trel
