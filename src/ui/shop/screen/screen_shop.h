/*
 * Declares the screen that builds, scrolls and queries the shop's rows of cards. Rebuilding goes
 * through refresh_products_async, a coroutine that can still be waiting when the next one starts,
 * so a run is told apart by a generation number and a cancellation token. The rows sit in
 * m_widgets, from which get_widgets collects the cards. Listeners tie the screen to cooldowns,
 * packs, purchases and time warps, and the free crate arrows are updated once the scroll view has
 * settled.
 */
#pragma once

#include <functional>
#include <memory>

#include "engine/async/task.h"
#include "game/content/resources/resource_id.h"
#include "game/economy/rewards/reward_base.h"
#include "game/shop/products/product_base.h"
#include "ui/core/screens/screen_base.h"
#include "ui/shop/cards/widget_product_base.h"
#include "ui/shop/screen/widget_shop_products.h"

namespace Engine {
class KitScrollView;
class KitTable;
class KitTweener;
}  // namespace Engine

namespace Trel {

class ProductManager;
class ProductPack;
class WidgetProductCrate;

/// The shop of the current world: rows of cards, a section of rows for each kind of product, rebuilt whenever the
/// offers change.
class ScreenShop : public ScreenBase {
public:
    using Card = Engine::Ref<WidgetProductBase>;
    using Products = std::vector<std::shared_ptr<ProductBase>>;

    /// An arrow that leads to the free crate card.
    class FreeCrateNavigator {
    public:
        static void describe(Engine::TypeInfo<FreeCrateNavigator>& type);

        void show();
        void hide();

        std::vector<Engine::Ref<Engine::KitTweener>> m_tween_show;
        /// Unknown until the first call, which always plays.
        std::optional<bool> m_is_showing;
    };

    static void describe(Engine::TypeInfo<ScreenShop>& type);

    Source UISource() const override { return Source::ScreenShop; }
    // A reference to the live list, not a copy. A rebuild changes what it holds, so don't keep it
    // or its iterators across a refresh.
    const std::vector<Engine::Ref<WidgetShopProducts>>& Widgets() const { return m_widgets; }

    Engine::AsyncHandle<> load_assets_async(const Args& args) override;
    // Both overloads are declared here because overriding just one would hide the other from calls
    // made through ScreenShop.
    void refresh() override;
    /// Shown again while it is up: only scrolls to the card that the arguments name.
    void refresh(const Args& args) override;
    // The rebuild as a task, for callers that must wait for it to end.
    Engine::Task<> refresh_async() { return refresh_products_async(); }

    void scroll_to(const Card& card);
    void scroll_to(const std::shared_ptr<ProductBase>& product);
    void snap_to(const Card& card);

    Card get_widget_product(const Args& args) const;
    Card get_widget_product(const std::function<bool(const ProductBase&)>& predicate) const;
    template <class T>
    std::vector<Engine::Ref<T>> get_widgets() const;
    Engine::Ref<WidgetProductCrate> WidgetProductCrateFree();

    void on_scroll_to_free_crate_click();
    void update_free_crate_display();

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    Engine::Task<> refresh_products_async();
    // The products, the generation and the token come by value because the coroutine outlives the
    // call: references could dangle after the first wait, and the generation must stay the one
    // this run began with.
    Engine::Task<> add_products_async(Products products, Trel::ResourceID resource_id, int generation,
                                      Engine::CancellationToken token);
    void return_to_pool_widgets();
    // Meant to be asked again after a wait. A run that began as generation 4 is stale once
    // m_generation is 5.
    bool is_current(int generation, const Engine::CancellationToken& token) const;
    void spring_back();

    void on_cooldown_changed_listener(Trel::WorldType world);
    void on_pack_changed_listener(std::shared_ptr<ProductPack> pack);
    void on_product_purchased_listener(std::shared_ptr<ProductBase> product, std::shared_ptr<RewardBase> reward,
                                       ProductReceipt receipt);
    void on_time_warp_listener(double seconds, std::shared_ptr<RewardProgressContainer> rewards);
    void on_scroll_view_settled_listener() { update_free_crate_display(); }

    Engine::Ref<Engine::KitScrollView> m_scroll_view;
    Engine::Ref<Engine::KitTable> m_table;
    Trel::ResourceID m_resource_id_widget_shop_offerwall, m_resource_id_widget_shop_vip, m_resource_id_widget_shop_pack,
        m_resource_id_widget_shop_advisors, m_resource_id_widget_shop_crates, m_resource_id_widget_shop_time_warp,
        m_resource_id_widget_shop_currency_premium, m_resource_id_widget_shop_currency_advisor;
    FreeCrateNavigator m_free_crate_navigator_down, m_free_crate_navigator_up;

    Engine::Ref<ProductManager> m_product_manager;
    std::vector<Engine::Ref<WidgetShopProducts>> m_widgets;
    Engine::Ref<WidgetProductCrate> m_free_crate;
    /// Each rebuild takes the next; an older one that is still waiting sees that it is stale and stops.
    int m_generation = 0;
    Slot m_wait_to_spring_back;
};

// Collects the cards of type T in row order, then slot order. Slots that hide for lack of a
// product count too, since WidgetProducts returns the whole slot list: a row of three T cards
// showing two products adds three entries.
template <class T>
std::vector<Engine::Ref<T>> ScreenShop::get_widgets() const {
    std::vector<Engine::Ref<T>> found;
    for (const auto& row : m_widgets) {
        if (!row) continue;
        for (const auto& card : row->WidgetProducts()) {
            if (const auto typed = card.template as<T>()) found.push_back(typed);
        }
    }
    return found;
}

}  // namespace Trel
