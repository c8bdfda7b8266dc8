/*
 * Runs a shop pack through its life: built from a definition, activated for a limited time, bought
 * or withdrawn, and reset with its world. Setup sorts the definition's offers into crates,
 * advisors and currencies, which later decide whether the pack can be bought. The active flag,
 * activation rank, activation count and remaining time live in the save under the pack's own keys,
 * while a static list holds the active packs of all worlds. Activating and deactivating change the
 * flag, the timer and that list together and then raise the change event; setup restores the list
 * from the saved flag.
 */
#include "game/shop/packs/product_pack.h"

#include "engine/core/numbers.h"
#include "engine/kit/localization.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/businesses/business_advisor_delta.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_pack.h"
#include "game/economy/rewards/rewardable_provider_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/shop/packs/product_pack_manager.h"
#include "game/spine/helpers/enum_helper.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_helper.h"

namespace Trel {
namespace {

using Engine::Localization;

constexpr std::string_view SUFFIX_IS_ACTIVE = "::IsActive";
constexpr std::string_view SUFFIX_ACTIVATION_RANK = "::ActivationRank";
constexpr std::string_view SUFFIX_NUM_ACTIVATIONS = "::NumActivations";
constexpr std::string_view SUFFIX_TIME_REMAINING = "::TimeRemaining";

}  // namespace

// Set-up

void ProductPack::setup(Trel::WorldType world_type, const ProductPackDefinition& definition) {
    setup(world_type, definition.OfferName());
    // The type checks below read the definition through this pointer, so it is set before them.
    // The pack keeps the pointer, so the definition has to outlive it.
    m_definition = &definition;
    m_price.set(definition.Price());
    if (m_price.IsIncentVideo()) m_price.set_incent_video(IncentType::VideoPack);

    // Has to be settled before the offers are added, because the advisor and currency deltas are
    // built with it. A pack of another type leaves it empty.
    if (IsCyclePack()) m_reward_source = REWARD_SOURCE_CYCLE_PACK;
    if (IsStarterPack()) m_reward_source = REWARD_SOURCE_STARTER_PACK;
    if (IsRankPack()) m_reward_source = REWARD_SOURCE_RANK_PACK;

    // Needs the key that cache_save_keys fills, so the cooldown cannot be built before that has
    // run.
    m_cooldown.emplace(m_save_key_time_remaining);
    m_resource_id_background =
        ResourceIDTrel::create_texture(world_type, RESOURCE_PATH_BASE_BACKGROUND,
                                       RESOURCE_PATH_BASE_BACKGROUND_FESTIVAL, SpriteNameBackground(), world_type);

    for (const auto& offer : definition.OfferList()) add_offer(offer.m_reward_id, offer.m_value);
    CurrencyDelta::consolidate(m_offer_currencies);
    // The list is not saved. A pack that was active when the game closed gets back into it here,
    // without a new activation or event.
    if (IsActive()) s_active_packs.push_back(share(this));
}

// Tries the id as a crate, then as an advisor, then as a business slot by its prefix; what is left
// over counts as a currency. A mistyped id therefore ends up among the currencies. The lookups use
// the managers of the pack's own world, which must exist by now.
void ProductPack::add_offer(const std::string& reward_id, double value) {
    if (auto* crate = CrateManager::get_world_specific(WorldType())->get_crate(reward_id)) {
        m_offer_crates.push_back({crate, value});
    } else if (auto* advisor = AdvisorManager::get_world_specific(WorldType())->get_advisor(reward_id)) {
        m_offer_advisors.push_back(std::make_unique<AdvisorDelta>(advisor, value, m_reward_source));
    } else if (reward_id.starts_with(BusinessManager::PREFIX_BUSINESS_SLOT)) {
        const auto slot_id = EnumHelper::parse_enum<BusinessSlotID>(reward_id);
        auto* slot = BusinessManager::get_world_specific(WorldType())->get_slot(slot_id);
        // The bad offer is logged and dropped, and the rest of the pack is still built.
        if (!slot) return Ostrik::DebugManager::log_error(UniqueID(), fmt::format("Invalid reward [{}]", reward_id));
        // The slot may have no advisor yet; IsBusinessAdvisorBlocked finds such an offer later and
        // holds the whole pack back.
        m_offer_advisors.push_back(std::make_unique<BusinessAdvisorDelta>(*slot, value, m_reward_source));
    } else {
        m_offer_currencies.emplace_back(reward_id, value, m_reward_source);
    }
}

void ProductPack::cache_save_keys() {
    ProductBase::cache_save_keys();
    m_save_key_is_active = get_save_key(SUFFIX_IS_ACTIVE);
    m_save_key_activation_rank = get_save_key(SUFFIX_ACTIVATION_RANK);
    m_save_key_num_activations = get_save_key(SUFFIX_NUM_ACTIVATIONS);
    m_save_key_time_remaining = get_save_key(SUFFIX_TIME_REMAINING);
}

void ProductPack::patch() {
    ProductBase::patch();
    // Each shared key is paired with the pack's own key of the same suffix, through the call for
    // that value's type. The own keys must have been cached first.
    constexpr auto COPY = SavePatchType::CopyOld;
    SaveSystem::patch_bool(get_shared_save_key(SUFFIX_IS_ACTIVE), m_save_key_is_active, COPY);
    SaveSystem::patch_int(get_shared_save_key(SUFFIX_ACTIVATION_RANK), m_save_key_activation_rank, COPY);
    SaveSystem::patch_int(get_shared_save_key(SUFFIX_NUM_ACTIVATIONS), m_save_key_num_activations, COPY);
    SaveSystem::patch_double(get_shared_save_key(SUFFIX_TIME_REMAINING), m_save_key_time_remaining, COPY);
}

// Works on the saved state alone: the pack stays in s_active_packs and no event is raised.
// reset_world_static clears the list for the whole world afterwards. A count of zero lets a
// starter pack be offered again.
void ProductPack::reset_world() {
    set_is_active(false);
    set_num_activations(0);
    set_activation_rank(0);
    Cooldown().clear();
}

void ProductPack::reset_world_static(Trel::WorldType world_type) {
    if (world_type == Trel::WorldType::Main) {
        SaveSystem::set_string(SAVE_KEY_LAST_CYCLE_PACK_ID, "");
        SaveSystem::set_string(SAVE_KEY_LAST_RANK_PACK_ID, "");
    } else {
        SaveSystem::set_string(SAVE_KEY_LAST_RANK_PACK_ID_FESTIVAL, "");
    }
    // Packs of other worlds stay active and keep their order.
    std::erase_if(s_active_packs, [=](const auto& pack) { return pack->WorldType() == world_type; });
}

// What it is

ProductPackType ProductPack::ProductPackType() const {
    return m_definition->SystemType();
}

std::string ProductPack::OfferDisplayName() const {
    // Uses the rank saved at activation, so the name stays the same when the player ranks up
    // during the offer.
    if (IsRankPack()) return Localization::Format("DISPLAY_NAME_RANK_PACK", ActivationRank());
    if (IsCyclePack()) return Localization::Get("DISPLAY_NAME_CYCLE_PACK");
    if (!IsStarterPack()) return {};
    if (IsMain()) return Localization::Get("DISPLAY_NAME_STARTER_PACK");
    return Localization::Format("DISPLAY_NAME_STARTER_PACK_FESTIVAL", FestivalManager::get_display_name(WorldType()));
}

const std::string& ProductPack::SpriteNameBackground() const {
    return m_definition->SpriteNameBackground();
}

// The offer

std::string ProductPack::LastCyclePackID() {
    return SaveSystem::get_string(SAVE_KEY_LAST_CYCLE_PACK_ID);
}

std::string ProductPack::LastRankPackID() {
    return SaveSystem::get_string(SAVE_KEY_LAST_RANK_PACK_ID);
}

std::string ProductPack::LastRankPackIDFestival() {
    return SaveSystem::get_string(SAVE_KEY_LAST_RANK_PACK_ID_FESTIVAL);
}

bool ProductPack::IsActive() const {
    return SaveSystem::get_bool(m_save_key_is_active);
}

int ProductPack::ActivationRank() const {
    return SaveSystem::get_int(m_save_key_activation_rank);
}

int ProductPack::NumActivations() const {
    return SaveSystem::get_int(m_save_key_num_activations);
}

// Writes the saved flag and nothing else. To start or end an offer use activate or deactivate,
// which keep s_active_packs, the cooldown and the event in step with it.
void ProductPack::set_is_active(bool is_active) {
    SaveSystem::set_bool(m_save_key_is_active, is_active);
}

void ProductPack::set_activation_rank(int rank) {
    SaveSystem::set_int(m_save_key_activation_rank, rank);
}

void ProductPack::set_num_activations(int count) {
    SaveSystem::set_int(m_save_key_num_activations, count);
}

double ProductPack::OfferSeconds() const {
    // A cycle pack gets what is left of its weekly window, so a late start means a shorter offer.
    // With 72 hours, a start 24 hours into the window leaves 48.
    if (IsCyclePack()) return calculate_cycle_pack_time_remaining();
    // Outside the main world the definition's duration is not used, and the offer lasts as long as
    // the festival.
    return IsMain() ? m_definition->DurationHours() * TimeHelper::SECONDS_IN_HOUR : FestivalManager::TimeRemaining();
}

// Does nothing for a pack that is already active, so the count and timer are not touched twice. It
// does not ask CanActivate; that is up to the caller. The override records a rank other than the
// player's current one.
void ProductPack::activate(std::optional<int> activation_rank_override) {
    if (IsActive()) return;
    set_is_active(true);
    s_active_packs.push_back(share(this));
    set_activation_rank(activation_rank_override.value_or(PlayerRankManager::get_rank(WorldType())));

    if (IsRankPack()) {
        // In the main world CanActivateRankPack compares this id with its own, which keeps the
        // same pack from starting twice in a row.
        SaveSystem::set_string(IsMain() ? SAVE_KEY_LAST_RANK_PACK_ID : SAVE_KEY_LAST_RANK_PACK_ID_FESTIVAL,
                               InstanceID());
    }
    if (IsCyclePack()) SaveSystem::set_string(SAVE_KEY_LAST_CYCLE_PACK_ID, InstanceID());

    Cooldown().start(OfferSeconds(), true);
    set_num_activations(NumActivations() + 1);
    // Comes last so that listeners see the rank, timer and count of the new activation.
    on_pack_changed_event.raise(share(this));
}

void ProductPack::deactivate() {
    // Holds a reference of its own, because the list's may be the last one and the pack is still
    // needed for the event.
    const auto self = share(this);
    set_is_active(false);
    Cooldown().clear();
    std::erase(s_active_packs, self);
    on_pack_changed_event.raise(self);
}

// Buying

bool ProductPack::CanPurchase() const {
    const bool is_empty = m_offer_currencies.empty() && m_offer_advisors.empty() && m_offer_crates.empty();
    // The cooldown is not consulted, so a pack in its last chance can still be bought.
    return IsActive() && !is_empty && !IsBusinessAdvisorBlocked();
}

std::optional<ProductReceipt> ProductPack::build_receipt(Text ui_location, Text ui_source) const {
    return create_receipt(UniqueID(), ui_location, ui_source);
}

std::shared_ptr<RewardBase> ProductPack::finalize_purchase(Text ui_location, Text ui_source, const Engine::Args&) {
    // Taken before anything is granted: without a receipt value() throws, and the pack stays
    // active and unclaimed.
    const auto receipt = build_receipt(ui_location, ui_source).value();
    const auto reward = std::make_shared<RewardPack>(this, 1);
    reward->claim_reward(m_reward_source, {share(this)});
    deactivate();
    return complete_purchase(reward, receipt);
}

// As a reward

std::vector<std::string> ProductPack::Categories() const {
    return {Engine::to_text(WorldType())};
}

std::shared_ptr<RewardBase> ProductPack::create_reward(const std::vector<std::string>& data, Text) {
    return std::make_shared<RewardPack>(this, RewardableProviderManager::get_reward_count(data));
}

std::optional<std::string> ProductPack::get_reward_data(double value) const {
    // A reward is a number of whole packs: 3 is accepted, while 0, -1 and 2.5 yield nothing.
    // create_reward reads the count back.
    if (!RewardableProviderManager::is_positive_whole(value)) return std::nullopt;
    return RewardableProviderManager::build_reward_count_string(Engine::floor_to_int(value));
}

std::string ProductPack::sort_string(SortType sort_type) const {
    if (sort_type == SortType::DisplayName) return DisplayName();
    return sort_type == SortType::EnumName || sort_type == SortType::UniqueID ? UniqueID() : "";
}

}  // namespace Trel
