#pragma once

#include "ui/shop/cards/widget_product_base.h"

namespace Trel {

class ProductAdvisor;
class WidgetAdvisor;

/// An advisor offer: its advisor, or a mystery one for a video, and its price while it is not sold out; once bought it
/// says that it is sold out until the offers refresh. A VIP member takes the mystery advisor's cards without a video,
/// so for a member the video's button shows a crown and says so in place of the video.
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
    std::vector<Node> m_display_sold_out, m_display_video, m_display_vip;
    std::shared_ptr<Trel::ProductAdvisor> m_product_advisor;
};

}  // namespace Trel
