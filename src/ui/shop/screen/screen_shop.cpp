/*
 * Fills the shop screen with rows of product cards and scrolls to the one asked for.
 * refresh_products_async does each rebuild: it sends the old rows back to the pool, fills the
 * sections by product kind, then lays out the table and sets the scroll position. Showing the
 * screen, purchases, cooldowns and time warps can all start a rebuild, so several may overlap;
 * m_generation marks the newest, and older ones stop after their next await. After a rebuild or a
 * scroll, update_free_crate_display decides which navigator leads to the free crate's card.
 */
#include "ui/shop/screen/screen_shop.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_table.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "engine/kit/tweens/kit_tweener.h"
#include "engine/kit/tweens/springs.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/content/resources/task_operation.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/offline/time_warp.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/shop/crates/product_crate.h"
#include "game/shop/offers/product_advisor.h"
#include "game/shop/packs/product_pack.h"
#include "game/shop/products/product_currency.h"
#include "game/shop/products/product_manager.h"
#include "game/shop/products/product_offerwall.h"
#include "game/shop/products/product_vip.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/hud/bars/hud.h"
#include "ui/shop/cards/widget_product_crate.h"

namespace Trel {

namespace {

constexpr float SCROLL_STRENGTH = 6;

template <class Product>
ScreenShop::Products to_products(const std::vector<std::shared_ptr<Product>>& list) {
    return {list.begin(), list.end()};
}

}  // namespace

void ScreenShop::FreeCrateNavigator::describe(Engine::TypeInfo<FreeCrateNavigator>& type) {
    type.field("m_tween_show", &FreeCrateNavigator::m_tween_show);
}

void ScreenShop::FreeCrateNavigator::show() {
    // update_free_crate_display calls show or hide each time it runs; the early return keeps the
    // tweens from starting over.
    if (m_is_showing == true) return;
    m_is_showing = true;
    for (const auto& tween : m_tween_show) {
        if (!tween) continue;
        tween->reset_to_beginning();
        tween->play_forward();
    }
}

void ScreenShop::FreeCrateNavigator::hide() {
    if (m_is_showing == false) return;
    m_is_showing = false;
    for (const auto& tween : m_tween_show) {
        if (tween) tween->play_reverse();
    }
}

void ScreenShop::describe(Engine::TypeInfo<ScreenShop>& type) {
    using Self = ScreenShop;
    type.base<ScreenBase>()
        .field("m_scroll_view", &Self::m_scroll_view)
        .field("m_table", &Self::m_table)
        .field("m_resource_id_widget_shop_offerwall", &Self::m_resource_id_widget_shop_offerwall)
        .field("m_resource_id_widget_shop_vip", &Self::m_resource_id_widget_shop_vip)
        .field("m_resource_id_widget_shop_pack", &Self::m_resource_id_widget_shop_pack)
        .field("m_resource_id_widget_shop_advisors", &Self::m_resource_id_widget_shop_advisors)
        .field("m_resource_id_widget_shop_crates", &Self::m_resource_id_widget_shop_crates)
        .field("m_resource_id_widget_shop_time_warp", &Self::m_resource_id_widget_shop_time_warp)
        .field("m_resource_id_widget_shop_currency_premium", &Self::m_resource_id_widget_shop_currency_premium)
        .field("m_resource_id_widget_shop_currency_advisor", &Self::m_resource_id_widget_shop_currency_advisor)
        .field("m_free_crate_navigator_down", &Self::m_free_crate_navigator_down)
        .field("m_free_crate_navigator_up", &Self::m_free_crate_navigator_up)
        .method("on_scroll_to_free_crate_click", &Self::on_scroll_to_free_crate_click);
}

// Wraps the build made while the screen loads, so that the loader gets a handle for it.
// on_show_start starts another build, which replaces this one if it is still running.
Engine::AsyncHandle<> ScreenShop::load_assets_async(const Args&) {
    return TaskOperation<>::start(refresh_products_async(), "ScreenShop.load_assets_async");
}

void ScreenShop::refresh() {
    ScreenBase::refresh();
    refresh_products_async();
}

// Moves an already built shop to the product or category in the arguments, without a rebuild. If
// nothing matches, the card is null and scroll_to ignores it.
void ScreenShop::refresh(const Args& args) {
    scroll_to(get_widget_product(args));
}

void ScreenShop::on_show_start() {
    ScreenBase::on_show_start();
    refresh_products_async();
}

void ScreenShop::on_dismiss_start() {
    ScreenBase::on_dismiss_start();
    // A hold on the top bar made in the shop's name ends when the shop leaves.
    if (const auto top = HUD::Top()) top->enable_input(&Owner());
}

// A rebuild has to ask this after each await. If rebuild 4 is waiting and a purchase starts
// rebuild 5, m_generation is 5 and rebuild 4 gets false; a cancelled token gives false as well.
bool ScreenShop::is_current(int generation, const Engine::CancellationToken& token) const {
    return generation == m_generation && !token.is_cancelled();
}

void ScreenShop::return_to_pool_widgets() {
    // The exchange empties m_widgets before the first row goes back, so code that runs during the
    // return does not find a half-returned list.
    for (const auto& row : std::exchange(m_widgets, {})) {
        if (row) row->return_to_pool(true);
    }
}

Engine::Task<> ScreenShop::refresh_products_async() {
    // The number is raised first, so rebuilds still in flight count as stale before the rows are
    // taken away.
    const int generation = ++m_generation;
    const auto token = CancellationSourceDisable().token();
    return_to_pool_widgets();
    m_product_manager = ProductManager::CurrentWorldSpecific();
    const Engine::Ref<ScreenShop> self(this);
    if (!m_product_manager) co_return;

    std::vector<Engine::Task<>> fills;
    const auto fill = [&](Products products, const Trel::ResourceID& resource_id) {
        fills.push_back(add_products_async(std::move(products), resource_id, generation, token));
    };
    fill(to_products(ProductManager::ProductsOfferwalls()), m_resource_id_widget_shop_offerwall);
    if (VIPManager::IsUnlocked()) fill(to_products(ProductManager::ProductsVIP()), m_resource_id_widget_shop_vip);
    fill(to_products(m_product_manager->ProductsPacks()), m_resource_id_widget_shop_pack);
    fill(to_products(m_product_manager->ProductsAdvisors()), m_resource_id_widget_shop_advisors);
    fill(to_products(m_product_manager->ProductsCrates()), m_resource_id_widget_shop_crates);
    fill(to_products(ProductManager::ProductsTimeWarps()), m_resource_id_widget_shop_time_warp);
    fill(to_products(ProductManager::ProductsCurrencyPremium()), m_resource_id_widget_shop_currency_premium);
    fill(to_products(m_product_manager->ProductsCurrencyAdvisor()), m_resource_id_widget_shop_currency_advisor);
    // The cached card sat in a row that has gone back to the pool, so the next lookup must search
    // the new rows.
    m_free_crate = nullptr;

    for (auto& section : fills) {
        co_await std::move(section);
        // The screen may have been destroyed during the wait, so self is tested before is_current
        // touches a member.
        if (!self || !is_current(generation, token)) co_return;
    }
    if (m_table) m_table->reposition();

    // Just a show with arguments moves the scroll: to the requested card, or back to the start if
    // none matches. Rebuilds after a purchase or cooldown find the arguments empty and leave the
    // position alone, as does a show with Source::ScreenManagerResurrect.
    if (!m_show_args.empty() && m_show_args.get<Source>(Source::Invalid) != Source::ScreenManagerResurrect) {
        const Card focus = get_widget_product(m_show_args);
        if (focus) {
            snap_to(focus);
        } else if (m_scroll_view) {
            m_scroll_view->ResetPosition();
        }
    }
    // Used up here, or each later rebuild would jump to the same card again.
    m_show_args = {};
    // The rebuild before the show runs while the screen is still hidden: there is nothing to spring back yet.
    if (Owner().IsActiveInHierarchy())
        Ostrik::CoroutineHelper::wait_to_call(this, {this, &ScreenShop::spring_back}, m_wait_to_spring_back);
}

// The parameters are taken by value because the coroutine goes on using them after it suspends,
// when a caller's temporaries may be gone.
Engine::Task<> ScreenShop::add_products_async(Products products, Trel::ResourceID resource_id, int generation,
                                              Engine::CancellationToken token) {
    if (products.empty() || !m_table) co_return;
    const Engine::Ref<ScreenShop> self(this);
    const Node parent(&m_table->Owner());
    Engine::Ref<WidgetShopProducts> row;
    // With 7 products and a capacity of 3, i takes the values 0, 3 and 6, giving rows of 3, 3 and
    // 1 products. Capacity must be at least 1, or i would not advance.
    for (std::size_t i = 0; i < products.size();) {
        if (!row) {
            row = co_await ResourceManager::create_async<WidgetShopProducts>(resource_id, parent);
            if (!self || !is_current(generation, token)) {
                // A newer rebuild owns the table now: what this one made goes back.
                if (row) row->return_to_pool(true);
                co_return;
            }
            if (!row) co_return;
        }
        row->Owner().set_active(true);
        const std::size_t capacity = row->Capacity();
        // Kept at full capacity even for the last row, where the spare places stay null.
        Products slice(capacity);
        for (std::size_t k = 0; k < capacity && i + k < products.size(); ++k) slice[k] = products[i + k];
        co_await row->populate_async(std::move(slice));
        // This row is not in m_widgets yet, so return_to_pool_widgets in a newer rebuild did not
        // see it; it has to be returned here.
        if (!self || !is_current(generation, token)) {
            if (row) row->return_to_pool(true);
            co_return;
        }
        m_widgets.push_back(row);
        row = nullptr;
        i += capacity;
    }
}

// Runs after a rebuild, which may have changed the content's length and left the view outside it.
void ScreenShop::spring_back() {
    if (m_scroll_view) m_scroll_view->restrict_within_bounds(false);
    update_free_crate_display();
}

// Returns the first match in row order, or null. Missing rows and cards without a product are
// skipped, so the predicate is always given a real product.
ScreenShop::Card ScreenShop::get_widget_product(const std::function<bool(const ProductBase&)>& predicate) const {
    for (const auto& row : m_widgets) {
        if (!row) continue;
        for (const auto& card : row->WidgetProducts()) {
            if (card && card->Product() && predicate(*card->Product())) return card;
        }
    }
    return nullptr;
}

ScreenShop::Card ScreenShop::get_widget_product(const Args& args) const {
    if (args.empty()) return nullptr;
    // A product in the arguments wins over a category. It is matched by address, so a different
    // object describing the same product is not found.
    if (const auto product = args.get<std::shared_ptr<ProductBase>>()) {
        return get_widget_product([&](const ProductBase& candidate) { return &candidate == product.get(); });
    }
    const auto category = args.get<std::string>();
    if (category.empty()) return nullptr;
    return get_widget_product([&](const ProductBase& candidate) { return candidate.ProductCategory() == category; });
}

// The result is kept in m_free_crate until a rebuild clears it. If no card has a free price it
// stays null, and the next call searches again.
Engine::Ref<WidgetProductCrate> ScreenShop::WidgetProductCrateFree() {
    if (m_free_crate) return m_free_crate;
    for (const auto& card : get_widgets<WidgetProductCrate>()) {
        if (card->ProductCrate() && card->ProductCrate()->Price().IsFree()) {
            m_free_crate = card;
            break;
        }
    }
    return m_free_crate;
}

void ScreenShop::scroll_to(const Card& card) {
    if (!card || !m_scroll_view) return;
    const auto spring = UIHelper::scroll_to(m_scroll_view, &card->Owner(), Engine::Vec3(0), SCROLL_STRENGTH);
    if (spring) {
        // The scroll takes time, so the navigators are updated when its spring finishes. The
        // callback holds a Ref instead of this because the screen may be gone by then.
        const Engine::Ref<ScreenShop> self(this);
        spring->onFinished.emplace_back(Engine::Action<>([self] {
            if (self) self->update_free_crate_display();
        }));
    }
}

void ScreenShop::scroll_to(const std::shared_ptr<ProductBase>& product) {
    if (!product) return;
    scroll_to(get_widget_product([&](const ProductBase& candidate) { return &candidate == product.get(); }));
}

void ScreenShop::snap_to(const Card& card) {
    if (!card || !m_scroll_view) return;
    UIHelper::snap_to(m_scroll_view, &card->Owner(), Engine::Vec3(0));
    update_free_crate_display();
}

void ScreenShop::on_scroll_to_free_crate_click() {
    scroll_to(Card(WidgetProductCrateFree()));
}

void ScreenShop::update_free_crate_display() {
    const auto card = WidgetProductCrateFree();
    if (!card) return;
    const auto& free_crate = m_product_manager ? m_product_manager->FreeCrate() : nullptr;
    // At most one navigator shows: none if the crate is unavailable or its card is on screen,
    // otherwise the sign of the card's y picks one. At y = 300 it is m_free_crate_navigator_down;
    // y = 0 counts for m_free_crate_navigator_up.
    const bool wanted = free_crate && free_crate->IsFreeCrateAvailable() && !card->IsOnScreen();
    const float y = card->Owner().Position().y;
    if (wanted && y > 0) {
        m_free_crate_navigator_down.show();
    } else {
        m_free_crate_navigator_down.hide();
    }
    if (wanted && y <= 0) {
        m_free_crate_navigator_up.show();
    } else {
        m_free_crate_navigator_up.hide();
    }
}

void ScreenShop::on_cooldown_changed_listener(Trel::WorldType world) {
    // A rebuild replaces the cards, so while a tutorial is active it is skipped, not postponed.
    // Changes in other worlds are ignored too.
    if (world == WorldManager::CurrentWorld() && !TutorialManager::is_any_active()) refresh_products_async();
}

void ScreenShop::on_pack_changed_listener(std::shared_ptr<ProductPack> pack) {
    if (pack && pack->WorldType() == WorldManager::CurrentWorld() && !TutorialManager::is_any_active())
        refresh_products_async();
}

void ScreenShop::on_product_purchased_listener(std::shared_ptr<ProductBase> product,
                                               std::shared_ptr<RewardBase> /*reward*/, ProductReceipt /*receipt*/) {
    // Unlike the two listeners above, a purchase rebuilds the shop during a tutorial as well.
    if (product && product->WorldType() == WorldManager::CurrentWorld()) refresh_products_async();
}

void ScreenShop::on_time_warp_listener(double /*seconds*/, std::shared_ptr<RewardProgressContainer> /*rewards*/) {
    refresh_products_async();
}

void ScreenShop::add_listeners() {
    ScreenBase::add_listeners();
    ProductAdvisor::on_cooldown_changed_event.subscribe(this, &ScreenShop::on_cooldown_changed_listener);
    ProductManager::on_new_product_advisors_event.subscribe(this, &ScreenShop::on_cooldown_changed_listener);
    ProductPack::on_pack_changed_event.subscribe(this, &ScreenShop::on_pack_changed_listener);
    ProductBase::on_product_purchased_event.subscribe(this, &ScreenShop::on_product_purchased_listener);
    TimeWarp::on_time_warp_event.subscribe(this, &ScreenShop::on_time_warp_listener);
    if (m_scroll_view) {
        m_scroll_view->on_drag_finished_event.subscribe(this, &ScreenShop::on_scroll_view_settled_listener);
        m_scroll_view->on_stopped_moving_event.subscribe(this, &ScreenShop::on_scroll_view_settled_listener);
    }
}

// Each subscription in add_listeners has its match here, with the same null check on the scroll
// view; one added there needs its partner here.
void ScreenShop::remove_listeners() {
    ScreenBase::remove_listeners();
    ProductAdvisor::on_cooldown_changed_event.unsubscribe(this, &ScreenShop::on_cooldown_changed_listener);
    ProductManager::on_new_product_advisors_event.unsubscribe(this, &ScreenShop::on_cooldown_changed_listener);
    ProductPack::on_pack_changed_event.unsubscribe(this, &ScreenShop::on_pack_changed_listener);
    ProductBase::on_product_purchased_event.unsubscribe(this, &ScreenShop::on_product_purchased_listener);
    TimeWarp::on_time_warp_event.unsubscribe(this, &ScreenShop::on_time_warp_listener);
    if (m_scroll_view) {
        m_scroll_view->on_drag_finished_event.unsubscribe(this, &ScreenShop::on_scroll_view_settled_listener);
        m_scroll_view->on_stopped_moving_event.unsubscribe(this, &ScreenShop::on_scroll_view_settled_listener);
    }
}

}  // namespace Trel
