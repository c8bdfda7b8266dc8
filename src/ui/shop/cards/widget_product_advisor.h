#pragma once

#include "ui/shop/cards/widget_product_base.h"

namespace Trel {

class ProductAdvisor;
class WidgetAdvisor;

/// An advisor offer: its advisor, or a mystery one for a video, and its price while it is not sold out.
class WidgetProductAdvisor : public WidgetProductBase {
public:
    static void describe(Engine::TypeInfo<WidgetProductAdvisor>& type);

    const std::shared_ptr<Trel::ProductAdvisor>& ProductAdvisor() const { return m_product_advisor; }

    Engine::Task<> populate_async(ProductPtr product) override;
    void refresh() override;
    void on_pool() override;

protected:
    Trel::UISource get_ui_source(const ProductBase* product) const override;
    bool purchase_price_incent_video(const ProductPtr& product) override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    void on_cooldown_changed_listener(WorldType world);

    Engine::Ref<WidgetAdvisor> m_widget_advisor;
    std::shared_ptr<Trel::ProductAdvisor> m_product_advisor;
};

}  // namespace Trel
