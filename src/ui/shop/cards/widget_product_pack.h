/*
 * Declares the shop card that shows a product pack on top of the common product card. The pack's
 * contents sit in a separate WidgetProductPackLayout, held in m_widget_layout, and
 * get_layout_resource_id picks its resource from the eight ids below by the number of crates and
 * offers. The work of filling the card is divided among private tasks, and a routine handle is
 * kept for the countdown.
 */
#pragma once

#include "game/content/resources/resource_id.h"
#include "ui/shop/cards/widget_product_base.h"

namespace Engine {
class KitPanel;
}

namespace Trel {

class ProductPack;
class WidgetIcon;
class WidgetProductPackLayout;

/// A timed pack: its name, picture and countdown, and its contents in the layout that fits their number.
class WidgetProductPack : public WidgetProductBase {
public:
    static void describe(Engine::TypeInfo<WidgetProductPack>& type);

    // This accessor hides the class of the same name within this scope, so the type has to be
    // written Trel::ProductPack here.
    const std::shared_ptr<Trel::ProductPack>& ProductPack() const { return m_product_pack; }
    const Engine::Ref<WidgetProductPackLayout>& WidgetLayout() const { return m_widget_layout; }

    /// The layout resource for that many crates and currency offers; null, with an error, when none fits.
    const Trel::ResourceID* get_layout_resource_id(int num_crates, int num_offers) const;

    Engine::Task<> populate_async(ProductPtr product) override;
    void refresh() override;
    void update_panel_depth(bool is_popup);
    void pool_widgets();
    void on_pool() override;

protected:
    Trel::UISource get_ui_source(const ProductBase* product) const override {
        return product ? Trel::UISource::WidgetProductPack : Trel::UISource::Invalid;
    }
    void on_disable() override;

private:
    // The pack is taken by value, so a suspended task holds its own reference and does not depend
    // on m_product_pack staying the same.
    Engine::Task<> populate_layout_async(std::shared_ptr<Trel::ProductPack> pack, Engine::CancellationToken token);
    Engine::Task<> populate_background_async(std::shared_ptr<Trel::ProductPack> pack);
    Engine::Task<> populate_base_async(ProductPtr product);
    Engine::Routine timer_routine();

    Label m_label_offer_name, m_label_time_remaining;
    Engine::Ref<WidgetIcon> m_icon_background;
    Node m_anchor_layout;
    Engine::Ref<Engine::KitPanel> m_panel;
    int m_panel_depth_default = 0, m_panel_depth_popup = 0;
    // One layout for each supported mix: one to four offers without a crate, or one crate with
    // none to three offers. Two crates, for example, have no id here.
    Trel::ResourceID m_resource_id_layout_currency_01, m_resource_id_layout_currency_02,
        m_resource_id_layout_currency_03, m_resource_id_layout_currency_04, m_resource_id_layout_crate_01,
        m_resource_id_layout_crate_01_currency_01, m_resource_id_layout_crate_01_currency_02,
        m_resource_id_layout_crate_01_currency_03;

    std::shared_ptr<Trel::ProductPack> m_product_pack;
    Engine::Ref<WidgetProductPackLayout> m_widget_layout;
    Engine::RoutineHandle m_timer_routine;
};

}  // namespace Trel
