#pragma once

#include <memory>

#include "engine/async/task.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class KitLayout;
}

namespace Trel {

class ProductBase;
class WidgetProductBase;

/// One row of the shop: a fixed number of cards of one kind. Slots past the end of its products hide.
class WidgetShopProducts : public WidgetBase {
public:
    using Products = std::vector<std::shared_ptr<ProductBase>>;

    static void describe(Engine::TypeInfo<WidgetShopProducts>& type);

    /// The number of card slots; at least one.
    int Capacity() const { return std::max<int>(1, static_cast<int>(m_products.size())); }
    const std::vector<Engine::Ref<WidgetProductBase>>& WidgetProducts() const { return m_products; }

    /// Entry k goes to slot k; a missing entry hides its slot.
    virtual Engine::Task<> populate_async(Products products);
    void reposition();
    void return_to_pool(bool send_to_recycling = true) override;

protected:
    std::vector<Engine::Ref<WidgetProductBase>> m_products;
    Engine::Ref<Engine::KitLayout> m_grid;
};

/// The row of advisor offers, with the countdown to their next refresh.
class WidgetShopProductsAdvisors : public WidgetShopProducts {
public:
    static void describe(Engine::TypeInfo<WidgetShopProductsAdvisors>& type);

    Engine::Task<> populate_async(Products products) override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    std::string get_timer_format(const Label& label) const override;
    double get_timer_seconds(const Label& label) const override;

private:
    void on_cooldown_changed_listener(Trel::WorldType world);

    Label m_label_advisor_refresh;
};

}  // namespace Trel
