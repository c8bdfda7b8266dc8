/*
 * Features one pack out of a static queue that all instances of the popup share. Showing prunes
 * and sorts the queue, takes its front pack and loads a card for it asynchronously. Dismissing
 * returns the card to its pool and, if the shown pack was on its last chance, ends every queued
 * pack in that state. The card may arrive after the dismissal, so the load callback checks that
 * the popup still wants it.
 */
#include "ui/shop/popups/popup_featured_offer.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/content/resources/resource_manager.h"
#include "game/shop/packs/product_pack.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/shop/cards/widget_product_pack.h"
#include "ui/shop/shop_view_helper.h"

namespace Trel {

void PopupFeaturedOffer::describe(Engine::TypeInfo<PopupFeaturedOffer>& type) {
    using Self = PopupFeaturedOffer;
    type.base<PopupBase>()
        .field("m_resource_id_widget_product_pack", &Self::m_resource_id_widget_product_pack)
        .field("m_anchor_widget_product", &Self::m_anchor_widget_product)
        .field("m_display_default", &Self::m_display_default)
        .field("m_display_last_chance", &Self::m_display_last_chance);
}

// Lower numbers are featured first, so a StarterPack (1000) comes before a RankPack (2000). A type
// not listed here counts as 0 in compare_packs and so goes ahead of both.
const std::map<ProductPackType, int>& PopupFeaturedOffer::SORT_ORDER_PACKS() {
    static const std::map<ProductPackType, int> order = {{ProductPackType::Invalid, 0},
                                                         {ProductPackType::StarterPack, 1000},
                                                         {ProductPackType::RankPack, 2000},
                                                         {ProductPackType::CyclePack, 3000}};
    return order;
}

void PopupFeaturedOffer::enqueue_packs(const std::vector<Pack>& packs) {
    s_product_packs.insert(s_product_packs.end(), packs.begin(), packs.end());
}

// Null packs go last. Two rank packs put the higher activation rank first, so rank 30 beats rank
// 20; other packs of one type, or rank packs of equal rank, fall back to their ids, which keeps
// the order the same between shows.
int PopupFeaturedOffer::compare_packs(const Pack& a, const Pack& b) {
    if (a == b) return 0;
    if (!a) return 1;
    if (!b) return -1;
    if (a->IsRankPack() && b->IsRankPack() && a->ActivationRank() != b->ActivationRank())
        return a->ActivationRank() > b->ActivationRank() ? -1 : 1;
    if (a->ProductPackType() == b->ProductPackType()) return a->UniqueID().compare(b->UniqueID()) < 0 ? -1 : 1;
    const auto order = [](const Pack& pack) {
        const auto found = SORT_ORDER_PACKS().find(pack->ProductPackType());
        return found == SORT_ORDER_PACKS().end() ? 0 : found->second;
    };
    return order(a) < order(b) ? -1 : 1;
}

void PopupFeaturedOffer::on_show_start() {
    PopupBase::on_show_start();
    pool_widget();
    // Packs leave the queue here and not on dismissal. A pack of another world is dropped for
    // good, not kept until the player returns there.
    std::erase_if(s_product_packs, [](const Pack& pack) {
        return !pack || !pack->IsActive() || pack->WorldType() != WorldManager::CurrentWorld();
    });
    if (s_product_packs.empty()) {
        dismiss(Source::InvalidState);
        return;
    }
    std::ranges::stable_sort(s_product_packs, [](const Pack& a, const Pack& b) { return compare_packs(a, b) < 0; });
    m_product_pack = s_product_packs.front();
    const bool last_chance = m_product_pack->IsLastChance();
    ShopViews::set_active(m_display_default, !last_chance);
    ShopViews::set_active(m_display_last_chance, last_chance);

    const Engine::Ref<PopupFeaturedOffer> self(this);
    const Pack pack = m_product_pack;
    m_widget_handle = ResourceManager::create_async<WidgetProductPack>(
        m_resource_id_widget_product_pack, m_anchor_widget_product ? m_anchor_widget_product : Node(&Owner()));
    // The callback holds its own copy of the pack, to compare with the popup's current one when
    // the load ends.
    m_widget_handle.when_done([self, pack](const Engine::LoadHandle<WidgetProductPack>& done) {
        if (!done.IsDone() || !done.Result()) return;
        const auto card = done.Result();
        // The card is unwanted if the popup is gone, has been dismissed or shows another pack, or
        // if an earlier load already delivered a card. It then goes back to the pool, as nothing
        // else holds it.
        if (!self || self->m_product_pack != pack || self->m_widget_shop_featured_offer) {
            card->return_to_pool(true);
            return;
        }
        self->m_widget_shop_featured_offer = card;
        card->Owner().set_active(true);
        card->populate_async(pack);
    });
}

void PopupFeaturedOffer::on_dismiss_start() {
    PopupBase::on_dismiss_start();
    if (!m_product_pack) {
        // Dismissed before it had a pack to show: nothing was seen, so nothing ends.
        Ostrik::DebugManager::log_warning("PopupFeaturedOffer", "Dismissed without a pack");
        pool_widget();
        return;
    }
    if (m_product_pack->IsLastChance()) {
        // The loop walks a copy, so a change to the shared queue during deactivate cannot
        // invalidate its iterators. It runs from back to front, which ends the featured pack last.
        const auto queue = s_product_packs;
        for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
            if (*it && (*it)->IsLastChance()) (*it)->deactivate();
        }
        // Comes after the loop, when the packs on their last chance have been deactivated.
        if (const auto& products = ProductManager::CurrentWorldSpecific()) products->trigger_cycle_pack();
    }
    pool_widget();
    // Also makes a load that is still running fail the pack check in its callback.
    m_product_pack = nullptr;
}

void PopupFeaturedOffer::pool_widget() {
    // The member is emptied before the card is returned, so repeated calls return it only once.
    if (const auto card = std::exchange(m_widget_shop_featured_offer, nullptr)) card->return_to_pool(true);
}

}  // namespace Trel
