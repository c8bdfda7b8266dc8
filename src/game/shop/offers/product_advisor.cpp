/*
 * Runs one advisor offer: it rolls a price type and a rarity, picks an advisor, works out amount
 * and cost, and grants the duplicates on purchase. The advisor id, price type and time of the last
 * sale live in the save, so setup can rebuild the offer after a restart. Offers of a world share
 * one static refresh timer, and an offer is sold out while its saved reset time has caught up with
 * that timer's. Whenever the advisor or price type changes, refresh_offer has to follow, because
 * the amount and cost depend on both.
 */
#include "game/shop/offers/product_advisor.h"

#include <cmath>

#include "engine/kit/localization.h"
#include "framework/foundation/data/list_extensions.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/shop/offers/product_advisors_manager.h"
#include "game/shop/prices/product_price_manager.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {
namespace {

using Ostrik::DebugManager;

// These suffixes are part of the save keys, so changing one would lose touch with the values
// already stored under it.
constexpr std::string_view SUFFIX_ADVISOR_ID = "::AdvisorID";
constexpr std::string_view SUFFIX_PRICE_TYPE = "::SavedPriceType";
constexpr std::string_view SUFFIX_LAST_COOLDOWN_TIME_RESET = "::LastCooldownTimeReset";

AdvisorRarityType swap_common_and_rare(AdvisorRarityType rarity) {
    if (rarity == AdvisorRarityType::Common) return AdvisorRarityType::Rare;
    return rarity == AdvisorRarityType::Rare ? AdvisorRarityType::Common : rarity;
}

}  // namespace

// The refresh timers

Cooldown& ProductAdvisor::Cooldown() {
    // Created on the first call and shared by all offers, so restarting it affects the whole row.
    static Trel::Cooldown s_cooldown(SAVE_KEY_COOLDOWN);
    return s_cooldown;
}

Cooldown& ProductAdvisor::CooldownFestival() {
    static Trel::Cooldown s_cooldown_festival(SAVE_KEY_COOLDOWN_FESTIVAL);
    return s_cooldown_festival;
}

Cooldown& ProductAdvisor::get_cooldown(Trel::WorldType world_type) {
    // Any world other than the main one uses the festival timer.
    return world_type == Trel::WorldType::Main ? Cooldown() : CooldownFestival();
}

void ProductAdvisor::start_cooldown(Trel::WorldType world_type) {
    const auto& schedule = ProductAdvisorsManager::get_world_specific(world_type);
    const double elapsed = schedule->get_free_advisor_time_remaining();
    get_cooldown(world_type)
        .start(schedule->FreeRefreshTimeSpan().TotalSeconds(), true, TimeManager::CurrentTime() - elapsed);
    // Raised after the start, so listeners already read the new reset time.
    on_cooldown_changed_event.raise(world_type);
}

// Saved state

void ProductAdvisor::setup(Trel::WorldType world_type, Text instance_id) {
    ProductBase::setup(world_type, instance_id);
    // Rolled only when nothing valid is saved, which keeps a restart from changing the price type.
    // After reset_world the saved type is Invalid, so the next setup rolls again.
    if (SavedPriceType() == PriceType::Invalid) roll_price_type();
    m_price.set_price_type(SavedPriceType());
    if (m_price.IsIncentVideo()) m_price.set_incent_video(IncentType::VideoAdvisor);
    // While the world's products are locked the offer has its price type but no advisor or amount,
    // so a currency offer can't be bought.
    if (!ProductManager::get_world_specific(world_type)->IsUnlocked()) return;

    m_advisor = AdvisorManager::get_world_specific(world_type)->get_advisor(AdvisorID());
    refresh_offer();
}

void ProductAdvisor::cache_save_keys() {
    ProductBase::cache_save_keys();
    m_save_key_advisor_id = get_save_key(SUFFIX_ADVISOR_ID);
    m_save_key_price_type = get_save_key(SUFFIX_PRICE_TYPE);
    m_save_key_last_cooldown_time_reset = get_save_key(SUFFIX_LAST_COOLDOWN_TIME_RESET);
}

void ProductAdvisor::patch() {
    ProductBase::patch();
    constexpr auto COPY = SavePatchType::CopyOld;
    // Carries each value from the shared key to this offer's own key. The patch type has to match
    // the type its getter reads: string, enum, double.
    SaveSystem::patch_string(get_shared_save_key(SUFFIX_ADVISOR_ID), m_save_key_advisor_id, COPY);
    SaveSystem::patch_enum(get_shared_save_key(SUFFIX_PRICE_TYPE), m_save_key_price_type, COPY);
    SaveSystem::patch_double(get_shared_save_key(SUFFIX_LAST_COOLDOWN_TIME_RESET), m_save_key_last_cooldown_time_reset,
                             COPY);
}

void ProductAdvisor::reset_world() {
    set_advisor(nullptr);
    reset_cooldown();
    SaveSystem::set_enum(m_save_key_price_type, PriceType::Invalid);
}

std::string ProductAdvisor::AdvisorID() const {
    return SaveSystem::get_string(m_save_key_advisor_id);
}

PriceType ProductAdvisor::SavedPriceType() const {
    return SaveSystem::get_enum<PriceType>(m_save_key_price_type);
}

double ProductAdvisor::LastCooldownTimeReset() const {
    return SaveSystem::get_double(m_save_key_last_cooldown_time_reset);
}

void ProductAdvisor::reset_cooldown() {
    // Zero is lower than any positive reset time, so IsAvailable turns true once the timer has
    // one.
    SaveSystem::set_double(m_save_key_last_cooldown_time_reset, 0);
}

// Choosing the offer

void ProductAdvisor::select_new_product(bool reroll_price_type, const Advisors& blacklist) {
    // Comes first because the price type decides the reward source, the amount and the cost that
    // refresh_offer works out. Without a reroll the offer keeps its type, which a video purchase
    // relies on.
    if (reroll_price_type) roll_price_type();
    const auto rarity = ProductAdvisorsManager::get_world_specific(WorldType())->roll_for_rarity(InstanceID());
    // A failed draw empties the offer rather than keep its last advisor, who may be on another offer now and whom a
    // restart would put on sale twice.
    set_advisor(pick_advisor(rarity, blacklist));
    if (!m_advisor) return DebugManager::log_error(CATEGORY, "Could not get a purely random advisor!");
    refresh_offer();
}

ProductAdvisor::Advisors ProductAdvisor::get_advisors(AdvisorRarityType rarity, const Advisors& blacklist) const {
    Advisors advisors = AdvisorManager::get_world_specific(WorldType())->get_advisors(rarity);
    // Works on a local copy and compares by pointer, so the manager's own list is untouched.
    for (const auto* excluded : blacklist) std::erase(advisors, excluded);
    return advisors;
}

void ProductAdvisor::roll_price_type() {
    const auto price_type = ProductAdvisorsManager::get_world_specific(WorldType())->roll_for_price_type(InstanceID());
    // The price and the save are written together because refresh_price reads the saved type,
    // while the video checks read m_price.
    m_price.set_price_type(price_type);
    SaveSystem::set_enum(m_save_key_price_type, price_type);
}

Advisor* ProductAdvisor::pick_advisor(AdvisorRarityType rarity, const Advisors& blacklist) const {
    if (rarity == AdvisorRarityType::Invalid) return nullptr;
    Advisors candidates = get_advisors(rarity, blacklist);
    // The walk below only goes down, so a common roll with nothing to draw would end at once.
    // Swapping makes it start at rare and then try common. A rare roll without weight goes
    // straight to common, while epic and legendary keep their place.
    if (WeightedObjectHelper::get_total_weight(candidates) < 1) rarity = swap_common_and_rare(rarity);

    const auto& rarities = AdvisorEnums::RARITY_TYPES;
    // Relies on RARITY_TYPES running from low to high, so the reversed walk steps down: an epic
    // roll tries epic, then rare, then common, until one draw succeeds.
    for (auto step = std::ranges::find(rarities.rbegin(), rarities.rend(), rarity); step != rarities.rend(); ++step) {
        candidates = get_advisors(*step, blacklist);
        if (auto* advisor = WeightedObjectHelper::get_random_object(candidates)) return advisor;
    }
    // Down to the commons and none has weight: any of them will do.
    return candidates.empty() ? nullptr : Ostrik::ListExtensions::get_random_entry(candidates);
}

void ProductAdvisor::set_advisor(Trel::Advisor* advisor) {
    m_advisor = advisor;
    // The old amount belonged to the old advisor. Zero blocks a currency sale until refresh_offer
    // sets a new one.
    m_offer_amount = 0;
    SaveSystem::set_string(m_save_key_advisor_id, advisor ? advisor->AdvisorID() : "");
}

void ProductAdvisor::refresh_offer() {
    // The order matters: the price is set with the reward source, and the cost is multiplied from
    // the amount.
    refresh_reward_source();
    refresh_offer_amount();
    refresh_price();
}

void ProductAdvisor::refresh_reward_source() {
    if (m_price.IsCurrencyAdvisor()) m_reward_source = REWARD_SOURCE_CURRENCY_ADVISOR;
    if (m_price.IsCurrencyPremium()) m_reward_source = REWARD_SOURCE_CURRENCY_PREMIUM;
    if (m_price.IsIncentVideo()) m_reward_source = REWARD_SOURCE_INCENT_VIDEO;
}

void ProductAdvisor::refresh_offer_amount() {
    if (!m_advisor) return;
    const auto& amounts = ProductAdvisorsManager::get_world_specific(WorldType());
    m_offer_amount = amounts->get_free_advisor_duplicate_amount(PlayerRankManager::get_rank(WorldType()),
                                                                m_advisor->RarityType(), m_price.IsIncentVideo());
}

void ProductAdvisor::refresh_price() {
    // A video has no cost, so the rest is for currencies only.
    if (m_price.IsIncentVideo()) return m_price.set_incent_video(IncentType::VideoAdvisor);
    const PriceType price_type = SavedPriceType();
    if (!m_advisor || price_type == PriceType::Invalid) return;

    const double unit =
        ProductPriceManager::get_world_specific(WorldType())->get_price(m_advisor->RarityType(), price_type);
    // The total is rounded up, not the unit price: 25 duplicates at 0.5 make 12.5 and cost 13,
    // where rounding the unit first would give 25.
    const double cost = std::ceil(unit * m_offer_amount);
    // The price then keeps whatever it held before.
    if (cost <= 0)
        return DebugManager::log_error(CATEGORY, Engine::format("Invalid cost, {0} * {1}", m_offer_amount, unit));
    m_price.set_currency(ProductPrice::price_type_to_currency_type(price_type, WorldType()), cost, m_reward_source);
}

// Buying

std::string ProductAdvisor::DescriptionConfirm() const {
    if (!m_price.IsIncentVideo()) return Engine::Localization::Get("DESCRIPTION_CONFIRM_ADVISOR_PURCHASE");
    // A VIP member's purchase waives the video, so the question speaks of none.
    return Engine::Localization::Get(m_price.IsWaived() ? "DESCRIPTION_CONFIRM_VIP_ADVISOR"
                                                        : "DESCRIPTION_CONFIRM_WATCH_AD");
}

std::string ProductAdvisor::MetricsID() const {
    return m_advisor ? std::string(ProductPriceManager::get_rarity_key(m_advisor->RarityType())) : "";
}

bool ProductAdvisor::CanPurchase() const {
    if (!IsAvailable()) return false;
    // A video offer passes without an advisor because finalize_purchase draws one. A currency
    // offer must already have an advisor and an amount.
    return m_price.IsIncentVideo() || (m_price.IsCurrency() && m_advisor && m_offer_amount > 0);
}

std::optional<ProductReceipt> ProductAdvisor::build_receipt(Text ui_location, Text ui_source) const {
    return create_receipt(Engine::format("{0} x{1}", AdvisorID(), m_offer_amount), ui_location, ui_source);
}

std::shared_ptr<RewardBase> ProductAdvisor::finalize_purchase(Text ui_location, Text ui_source, const Engine::Args&) {
    // The draw happens here, before the checks and the receipt, so both see the new advisor. It
    // passes no blacklist, so the advisor may also be on another offer.
    if (m_price.IsIncentVideo()) select_new_product(false);
    // Leaving here keeps the offer on sale, since the sale is recorded only below.
    if (!m_advisor || m_offer_amount <= 0) {
        DebugManager::log_error(CATEGORY, m_advisor ? "Amount is invalid!" : "Advisor is null!");
        return nullptr;
    }
    // Marks the offer as sold out. If the timer resets at 1000, 1000 is saved and 1000 > 1000 is
    // false; a restarted timer that resets at 1600 puts it on sale again.
    SaveSystem::set_double(m_save_key_last_cooldown_time_reset, get_cooldown(WorldType()).TimeReset());

    const auto receipt = build_receipt(ui_location, ui_source).value();
    const auto reward = std::make_shared<RewardAdvisor>(m_advisor, m_offer_amount, m_reward_source);
    reward->claim_reward(m_reward_source, {share(this)});
    return complete_purchase(reward, receipt);
}

}  // namespace Trel
