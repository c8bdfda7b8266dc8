/*
 * Declares the shop card for VIP time, which extends the common product card with its own
 * countdown. The three timer overrides supply the format, the seconds and the reaction at the end,
 * while refresh selects the displays.
 */
#pragma once

#include "engine/core/geometry.h"
#include "ui/shop/cards/widget_product_base.h"

namespace Trel {

class ProductVIP;
class WidgetProgressBar;

/// A term of VIP: whether it runs, how long it still runs, and whether more can be added.
class WidgetProductVIP : public WidgetProductBase {
public:
    static void describe(Engine::TypeInfo<WidgetProductVIP>& type);

    // Shares its name with the class, hence the qualified Trel::ProductVIP in this scope.
    const std::shared_ptr<Trel::ProductVIP>& ProductVIP() const { return m_product_vip; }

    Engine::Task<> populate_async(ProductPtr product) override;
    void refresh() override;
    void on_show_popup_click();
    void on_pool() override;

protected:
    Trel::UISource get_ui_source(const ProductBase*) const override { return Trel::UISource::WidgetProductVIP; }
    std::string get_timer_format(const Label& label) const override;
    double get_timer_seconds(const Label& label) const override;
    void on_timer_complete(const Label& label) override;

private:
    // Opaque black by default, and opaque red below for a term that expires soon.
    Engine::Color m_color_timer = Engine::Color(0, 0, 0, 1);
    Engine::Color m_color_timer_expiring_soon = Engine::Color(1, 0, 0, 1);
    // Used as two opposite pairs: active against inactive, add time against maxed.
    std::vector<Node> m_display_active, m_display_inactive, m_display_add_time, m_display_maxed;
    Label m_label_timer;
    Engine::Ref<WidgetProgressBar> m_progress_bar;
    std::shared_ptr<Trel::ProductVIP> m_product_vip;
};

}  // namespace Trel
