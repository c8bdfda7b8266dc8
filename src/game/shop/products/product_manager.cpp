/*
 * Runs a world's shop once its catalogue is built: buying, lookups, unlocking, timed refreshes and
 * packs. The s_ lists and the id map are shared by all shops, while the m_ lists belong to one
 * world. Buying goes through purchase(), which settles the price before the product grants its
 * reward. Unlocking resets the world, sets the saved flag and then runs update(), which does
 * nothing while that flag is off. Events for businesses, ranks and rank progress drive unlocking
 * and the choice of packs, and each listener first checks that the event is for its own world.
 */
#include "game/shop/products/product_manager.h"

#include "engine/device/device.h"
#include "framework/config/ab_variables.h"
#include "framework/foundation/data/list_extensions.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/events/incentives/incentivize_manager.h"
#include "game/guidance/quests/quest_requirement.h"
#include "game/shop/crates/product_crate.h"
#include "game/shop/offers/player_segment_manager.h"
#include "game/shop/offers/product_advisor.h"
#include "game/shop/offers/product_advisors_manager.h"
#include "game/shop/packs/product_pack.h"
#include "game/shop/products/product_currency.h"
#include "game/spine/saving/save_system.h"

namespace Trel {
namespace {

using Ostrik::ABVariables;

// Gives the first match in list order. Each entry is dereferenced for the test, so the list must
// hold no null.
template <class Product, class Test>
std::shared_ptr<Product> find_product(const ProductManager::List<Product>& products, Test test) {
    const auto found = std::ranges::find_if(products, [&](const auto& product) { return test(*product); });
    return found == products.end() ? nullptr : *found;
}

// Takes the list by value, so erasing from it leaves the caller's list, such as m_rank_packs, as
// it was. The order of the packs that remain is kept.
template <class Test>
ProductManager::List<ProductPack> filter_packs(ProductManager::List<ProductPack> packs, Test test) {
    std::erase_if(packs, [&](const auto& pack) { return !test(*pack); });
    return packs;
}

// The list must ascend by amount, since the first bundle that is large enough is taken as the
// smallest. With bundles of 1000, 10000 and 100000, a need of 2500 gives the 10000 one, and a need
// of 250000 gives the last, 100000, although it falls short.
template <class Bundle>
std::shared_ptr<Bundle> find_covering_bundle(const ProductManager::List<Bundle>& ascending, double amount) {
    if (ascending.empty()) return nullptr;
    const auto covering =
        find_product(ascending, [=](const Bundle& bundle) { return bundle.OfferCurrencyDelta().Amount() >= amount; });
    return covering ? covering : ascending.back();
}

}  // namespace

// Buying

std::shared_ptr<RewardBase> ProductManager::purchase(std::shared_ptr<ProductBase> product, Text ui_location,
                                                     Text ui_source, const Engine::Args& args) {
    if (!product || !product->CanPurchase()) return nullptr;

    const ProductPrice& price = product->Price();
    // A waived price skips this whole block, so nothing is taken and the product goes straight to
    // its grant. Free and video prices pass through the block without a charge.
    if (!price.IsWaived()) {
        // Offerwall prices cannot be settled here, so the call ends without a grant.
        if (price.IsIncentOfferwall()) return nullptr;
        if (price.PriceType() == PriceType::Invalid) return purchase_confirmed(product);
        if (price.IsCurrency()) {
            const CurrencyDelta cost = price.CurrencyDelta();
            // Payment comes before the grant, so a failed check or removal returns with nothing
            // granted.
            if (!CurrencyManager::has_amount(cost) || !CurrencyManager::remove_amount(cost)) return nullptr;
        }
    }
    return product->finalize_purchase(ui_location, ui_source, args);
}

// The grant gets an empty UI location, source and arguments, even when purchase() was called with
// some.
std::shared_ptr<RewardBase> ProductManager::purchase_confirmed(std::shared_ptr<ProductBase> product) {
    on_purchase_started_event.raise(product);
    auto reward = Engine::deref(product).finalize_purchase({}, {}, {});
    on_purchase_ended_event.raise(product, true);
    return reward;
}

// Lookups

std::shared_ptr<ProductBase> ProductManager::get_product(Text id) {
    const auto found = s_products.find(id);
    return found == s_products.end() ? nullptr : found->second;
}

// The list is filled by the main world's shop alone, so this is null until that shop has been set
// up with a VIP table.
std::shared_ptr<ProductVIP> ProductManager::ProductVIP() {
    return s_products_vip.empty() ? nullptr : s_products_vip.front();
}

ProductManager::List<ProductOfferwall> ProductManager::ProductsOfferwalls() {
    // Banked points stay claimable on any platform and in any segment.
    const bool applies = IncentivizeManager::has_points(IncentType::Tapjoy) ||
                         (!Engine::Device::IsIOS() && PlayerSegmentManager::is_lpv_current(
                                                          ABVariables::OFFERWALL_CURRENCY_PREMIUM_SEGMENTS->Value()));
    return applies ? s_products_offerwall : List<ProductOfferwall>();
}

std::shared_ptr<ProductCurrencyPremium> ProductManager::get_product_currency_premium(double amount) {
    return find_covering_bundle(s_products_currency_premium, amount);
}

std::shared_ptr<ProductCurrencyAdvisor> ProductManager::get_product_currency_advisor(double amount) const {
    return find_covering_bundle(m_products_currency_advisor, amount);
}

// Should several warps share a currency, the one filed first wins, and setup files them from the
// shortest to the longest.
std::shared_ptr<ProductTimeWarp> ProductManager::get_product_time_warp(CurrencyType currency_type) {
    return find_product(s_products_time_warps,
                        [=](const auto& warp) { return warp.OfferCurrencyDelta().CurrencyType() == currency_type; });
}

std::shared_ptr<ProductFestivalPass> ProductManager::get_product_festival_pass(FestivalSize festival_size) {
    return find_product(s_products_festival_pass,
                        [=](const auto& pass) { return pass.FestivalSize() == festival_size; });
}

ProductManager::List<ProductPack> ProductManager::ProductsPacks() const {
    return filter_packs(ProductPack::ActivePacks(),
                        [this](const auto& pack) { return pack.WorldType() == WorldType(); });
}

// The pointers are borrowed from packs that the shop's lists own, so they must not be deleted or
// outlive those packs.
std::vector<IRewardable*> ProductManager::Rewardables() {
    std::vector<IRewardable*> rewardables;
    for (const auto& pack : m_cycle_packs) rewardables.push_back(pack.get());
    for (const auto& pack : m_rank_packs) rewardables.push_back(pack.get());
    return rewardables;
}

// Unlocking

bool ProductManager::IsUnlocked() const {
    // The main world has its own key and every other world uses the festival one.
    // set_is_unlocked() must choose the key in the same way.
    return SaveSystem::get_bool(IsMain() ? SAVE_KEY_IS_UNLOCKED : SAVE_KEY_IS_UNLOCKED_FESTIVAL);
}

// Setting the same value again neither saves nor raises the event. The flag is saved first, so a
// listener that asks IsUnlocked() gets the new state.
void ProductManager::set_is_unlocked(bool is_unlocked) {
    if (IsUnlocked() == is_unlocked) return;
    SaveSystem::set_bool(IsMain() ? SAVE_KEY_IS_UNLOCKED : SAVE_KEY_IS_UNLOCKED_FESTIVAL, is_unlocked);
    on_products_unlocked_event.raise();
}

const QuestRequirement& ProductManager::UnlockRequirement() {
    static QuestRequirement s_unlock_requirement(-1, -1);
    // As long as the requirement is not valid, each call reads the config variable again. Once
    // valid, it is kept, and later changes to the variable have no effect.
    if (!s_unlock_requirement.IsValid()) s_unlock_requirement = QuestRequirement(*ABVariables::SHOP_MAIN_UNLOCK_QUEST);
    return s_unlock_requirement;
}

// With a threshold of 1, no open business gives 1 and three open ones give max(0, 1 - 3) = 0.
// Without a business manager for the world the full threshold is returned, so the shop is not yet
// due.
int ProductManager::UnlockNumBusinessesRequiredFestival() const {
    if (IsMain()) return 0;
    const auto& businesses = BusinessManager::get_world_specific(WorldType());
    if (!businesses) return UNLOCK_FESTIVAL_NUM_BUSINESS;
    const auto unlocked = std::ranges::count(businesses->BusinessSlots(), false, &BusinessSlot::IsLocked);
    return std::max(0, UNLOCK_FESTIVAL_NUM_BUSINESS - static_cast<int>(unlocked));
}

bool ProductManager::IsUnlockDue() const {
    if (IsUnlocked()) return false;
    return IsMain() ? UnlockRequirement().is_above(WorldType()) : UnlockNumBusinessesRequiredFestival() == 0;
}

// The order is needed: reset_world() locks a festival shop, so the flag is set after it, and
// update() returns early unless the flag is set.
void ProductManager::unlock() {
    reset_world();
    set_is_unlocked(true);
    update();
}

// Time

void ProductManager::update() {
    if (!IsUnlocked()) return;
    // The cooldown is started only after new offers were picked, so the next pick waits for it to
    // run out. A shop without advisors never starts it here.
    if (!m_products_advisors.empty() && !ProductAdvisor::get_cooldown(WorldType()).IsActive()) {
        select_new_advisor_products();
        ProductAdvisor::start_cooldown(WorldType());
    }
    if (m_free_crate) m_free_crate->refresh_cooldown();
}

// All cooldowns are moved on first and update() comes last, so that an advisor cooldown which
// ended within the skipped time brings new offers at once.
ProductManager::List<RewardBase> ProductManager::time_warp(double seconds) {
    if (!IsUnlocked()) return {};
    if (const auto& offers = ProductAdvisorsManager::get_world_specific(WorldType())) offers->time_warp(seconds);
    ProductAdvisor::get_cooldown(WorldType()).add(-seconds, true);
    auto rewards = m_free_crate ? m_free_crate->time_warp(seconds) : List<RewardBase>();
    update();
    return rewards;
}

// The main shop stays unlocked through a reset, while a festival shop is locked again. The id map
// holds the products of all worlds, hence the test on each one. A festival draws its rank pack at
// the end, after the pack state has been reset.
void ProductManager::reset_world() {
    if (!IsMain()) set_is_unlocked(false);
    for (const auto& [id, product] : s_products) {
        if (product->WorldType() == WorldType()) product->reset_world();
    }
    ProductAdvisor::reset_world_static(WorldType());
    ProductPack::reset_world_static(WorldType());
    if (!IsMain()) trigger_rank_pack();
}

void ProductManager::select_new_advisor_products() {
    // Collects the advisors picked so far and hands them to each later pick, so the result depends
    // on the order of the offers. Video offers only have their cooldown reset: they neither pick a
    // new product nor join this list.
    ProductAdvisor::Advisors on_offer;
    for (const auto& offer : m_products_advisors) {
        offer->reset_cooldown();
        if (offer->Price().IsIncentVideo()) continue;
        offer->select_new_product(true, on_offer);
        on_offer.push_back(offer->Advisor());
    }
    on_new_product_advisors_event.raise(WorldType());
}

// Packs

ProductManager::List<ProductPack> ProductManager::ActiveRankPacks() const {
    // The rank list also holds every other pack that is not a cycle pack, such as starter packs,
    // so the kind is tested again here.
    return filter_packs(m_rank_packs, [](const auto& pack) { return pack.IsRankPack() && pack.IsActive(); });
}

// At most one cycle pack is started at a time: while one is active in this world, nothing is
// drawn.
void ProductManager::trigger_cycle_pack() {
    if (std::ranges::any_of(ProductsPacks(), &ProductPack::IsCyclePack)) return;
    if (const auto pick = WeightedObjectHelper::get_random_object(m_cycle_packs)) pick->activate();
}

// The draw comes before any deactivation, so when it gives nothing the current rank pack stays on
// offer. Active starter packs are left alone, as ActiveRankPacks() leaves them out.
void ProductManager::trigger_rank_pack() {
    PlayerSegmentManager::refresh();
    const auto pick = WeightedObjectHelper::get_random_object(m_rank_packs);
    if (!pick) return;
    for (const auto& pack : ActiveRankPacks()) pack->deactivate();
    pick->activate();
}

void ProductManager::trigger_previously_blocked_festival_packs() {
    if (IsMain()) return;
    PlayerSegmentManager::refresh();
    const int rank =
        ProductPack::get_previous_festival_pack_rank(WorldType(), PlayerRankManager::get_rank(WorldType()));
    const auto active = ActiveRankPacks();
    // An active pack from this rank or a later one is kept. If the rank is 5, a pack activated at
    // 5 or 6 ends the call here, while one activated at 3 is taken down to make room.
    if (find_product(active, [=](const auto& pack) { return pack.ActivationRank() >= rank; })) return;
    for (const auto& pack : active) pack->deactivate();

    const auto candidates = filter_packs(
        m_rank_packs, [=](const auto& pack) { return pack.can_activate_previously_blocked_rank_pack(rank); });
    if (!candidates.empty()) Ostrik::ListExtensions::get_random_entry(candidates)->activate(rank);
}

// Listeners

void ProductManager::add_listeners() {
    // Removing first keeps a repeated call from subscribing twice, which would run each handler
    // twice for one event.
    remove_listeners();
    BusinessSlot::on_business_unlocked_event.subscribe(this, &ProductManager::on_business_unlocked_listener);
    PlayerRankManager::on_player_rank_changed_event.subscribe(this, &ProductManager::on_player_rank_changed_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.subscribe(
        this, &ProductManager::on_player_rank_progress_changed_listener);
}

// Must list the same events and methods as add_listeners(), or a subscription would be left
// behind.
void ProductManager::remove_listeners() {
    BusinessSlot::on_business_unlocked_event.unsubscribe(this, &ProductManager::on_business_unlocked_listener);
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(this, &ProductManager::on_player_rank_changed_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.unsubscribe(
        this, &ProductManager::on_player_rank_progress_changed_listener);
}

// Static, with one subscription for all shops: it finds the shop of the world given and refreshes
// what came due in the meantime.
void ProductManager::on_world_changed_listener(Trel::WorldType world_type) {
    if (const auto& shop = get_world_specific(world_type)) shop->update();
}

void ProductManager::on_business_unlocked_listener(BusinessSlot& slot) {
    if (slot.WorldType() != WorldType()) return;
    // Unlocking goes first because it resets the world and draws a rank pack, which the next call
    // then takes into account. The main shop does not open this way, as it waits for a quest.
    if (!IsMain() && IsUnlockDue()) unlock();
    trigger_previously_blocked_festival_packs();
}

void ProductManager::on_player_rank_changed_listener(Trel::WorldType world_type, int, int, const List<RewardBase>&) {
    if (world_type == WorldType()) trigger_rank_pack();
}

void ProductManager::on_player_rank_progress_changed_listener(Trel::WorldType world_type, int) {
    // The test of IsUnlocked() matters: unlock() resets the world's products, so running it on an
    // open shop would wipe their state.
    if (world_type == WorldType() && !IsUnlocked() && UnlockRequirement().is_above(world_type)) unlock();
}

}  // namespace Trel
