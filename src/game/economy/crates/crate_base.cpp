/*
 * Works out what a crate looks like and holds, and turns an opening into rewards. `setup` ties the
 * crate to a world and a definition, then calls `refresh`, which scales the base amounts by
 * advisor perks and has to run again when those perks change. `claim_reward` passes one `Opening`
 * through a series of rolls that append to its reward list, and claims the list only when all
 * rolls are done. The video bonus travels in that same `Opening`.
 */
#include "game/economy/crates/crate_base.h"

#include "engine/core/numbers.h"
#include "engine/kit/localization.h"
#include "framework/config/ab_variables.h"
#include "framework/foundation/data/list_extensions.h"
#include "framework/services/network/network_state_manager.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/advisors/perk_enums.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/crates/crate_video_bonus_manager.h"
#include "game/economy/crates/crate_visual_settings.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/economy/rewards/rewardable_provider_manager.h"
#include "game/events/incentives/incentivize_manager.h"
#include "game/shop/offers/player_segment_manager.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/text/string_helper.h"

namespace Trel {

using Engine::Localization;
using Ostrik::ListExtensions;
using Ostrik::RandomHelper;

namespace {

std::string localize(std::string_view key_format, std::string_view visual_id) {
    // An empty id gives an empty text instead of a lookup with a broken key.
    if (visual_id.empty()) return {};
    return Localization::Get(Engine::format(key_format, StringHelper::pascal_to_snake(visual_id)));
}

double get_perk_value(WorldType world, PerkType perk_type, std::string_view target) {
    const auto& advisors = AdvisorManager::get_world_specific(world);
    // Without advisors the value is 0, which leaves amounts unscaled in `refresh`, where 1 is
    // added, and rules a lineage bonus out in `roll_currency_lineage`.
    return advisors ? advisors->get_value(perk_type, target) : 0;
}

double get_income(WorldType world, LineageType lineage) {
    const auto& businesses = BusinessManager::get_world_specific(world);
    return businesses ? businesses->get_lineage_income_per_second(lineage) : 0;
}

}  // namespace

std::string CrateBase::get_display_name(std::string_view visual_id) {
    return localize(LOCALIZATION_KEY_DISPLAY_NAME_FORMAT, visual_id);
}

std::string CrateBase::get_display_name_short(std::string_view visual_id) {
    return localize(LOCALIZATION_KEY_DISPLAY_NAME_SHORT_FORMAT, visual_id);
}

std::string CrateBase::get_icon(std::string_view visual_id) {
    return visual_id.empty() ? "" : Engine::format(ICON_FORMAT, visual_id);
}

void CrateBase::setup(Trel::WorldType world_type, const DefinitionBase& definition) {
    m_world_type = world_type;
    // Only the address is kept, so the definition must outlive the crate.
    m_definition = &definition;

    auto key = StringHelper::pascal_to_snake(CrateVisualId());
    // Worlds other than the main one have their own texts under a prefixed key. The static name
    // getters add no prefix, so they can give a different text from the crate's own.
    if (world_type != Trel::WorldType::Main) key.insert(0, FESTIVAL_PREFIX);
    m_localization_key_display_name = Engine::format(LOCALIZATION_KEY_DISPLAY_NAME_FORMAT, key);
    m_localization_key_display_name_short = Engine::format(LOCALIZATION_KEY_DISPLAY_NAME_SHORT_FORMAT, key);
    m_localization_key_display_name_video = Engine::format(LOCALIZATION_KEY_DISPLAY_NAME_VIDEO_FORMAT, key);

    m_icon = get_icon(CrateVisualId());
    m_sprite_closed = CrateVisualSettings::get_crate_closed_sprite(CrateVisualId());
    m_sprite_open = CrateVisualSettings::get_crate_opened_sprite(CrateVisualId());
    refresh();
}

std::string CrateBase::DisplayName() const {
    return Localization::Get(m_localization_key_display_name);
}

std::string CrateBase::DisplayNameShort() const {
    return Localization::Get(m_localization_key_display_name_short);
}

std::string CrateBase::DisplayNameVideo() const {
    return Localization::Get(m_localization_key_display_name_video);
}

std::string CrateBase::SpriteClosedVideoBonus() const {
    return CrateVisualSettings::SpriteVideoBonusClosed();
}

std::string CrateBase::SpriteOpenVideoBonus() const {
    return CrateVisualSettings::SpriteVideoBonusOpened();
}

void CrateBase::refresh() {
    const double cards = get_perk_value(m_world_type, PerkType::CrateCardsBonus, CrateVisualId()) + 1;
    // Perk values are fractions on top of 1, and the result is rounded down: a perk of 0.25 on a
    // base of 10 gives 12 cards.
    m_advisor_duplicates = Engine::floor_to_int(cards * AdvisorDuplicatesBase());

    const double currency = get_perk_value(m_world_type, PerkType::CrateCurrencyAdvisorBonus, CrateVisualId()) + 1;
    // Both ends are rounded down separately: with a perk of 0.25, a base range of 3 to 5 becomes 3
    // to 6.
    m_currency_advisor_min = std::floor(currency * CurrencyAdvisorMinBase());
    m_currency_advisor_max = std::floor(currency * CurrencyAdvisorMaxBase());
}

AdvisorRarityType CrateBase::MaxRarityGuaranteed() const {
    using enum AdvisorRarityType;
    // The order matters, as the first rarity with a guaranteed minimum wins. Common is the answer
    // when none has one.
    for (const auto rarity : {Legendary, Epic, Rare}) {
        if (get_rarity_min(rarity) > 0) return rarity;
    }
    return Common;
}

double CrateBase::MaxRarityGuaranteedCount() const {
    const auto rarity = MaxRarityGuaranteed();
    // With nothing better guaranteed, the count is the crate's whole number of cards.
    return rarity == AdvisorRarityType::Common ? m_advisor_duplicates : get_rarity_min(rarity);
}

bool CrateBase::IsIncentVideoBonusAvailable() const {
    // Only one kind of crate offers the bonus, and only if it holds cards. After that, the world's
    // video availability, a cached video, a connection and the player's segment must all agree.
    if (CrateVisualId() != VIDEO_BONUS_VISUAL_ID || m_advisor_duplicates <= 0) return false;
    if (!CrateManager::get_world_specific(m_world_type)->IsVideoAvailable()) return false;
    const bool is_video_cached = IncentivizeManager::is_cached(IncentType::VideoCrateBonus);
    const auto& segments = m_world_type == Trel::WorldType::Main
                               ? Ostrik::ABVariables::CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_SEGMENTS
                               : Ostrik::ABVariables::CRATES_FESTIVAL_CHOOSE_YOUR_BRIEFCASE_SEGMENTS;
    return Ostrik::NetworkStateManager::isConnected() && is_video_cached &&
           PlayerSegmentManager::is_lpv_current(segments->Value());
}

int CrateBase::AdvisorDuplicatesVideoBonus() const {
    const auto& bonuses = CrateVideoBonusManager::get_world_specific(m_world_type);
    // The bonus follows the player's current rank in this world, not anything stored in the crate.
    return bonuses ? bonuses->get_bonus_duplicates(Rank()) : 0;
}

int CrateBase::CurrencyAdvisorVideoBonus() const {
    const auto& bonuses = CrateVideoBonusManager::get_world_specific(m_world_type);
    return bonuses ? bonuses->get_bonus_currency_advisor(Rank()) : 0;
}

RewardList CrateBase::claim_reward(std::string_view source, const Engine::Args& args) {
    Opening opening;
    opening.source = RewardBase::source_or_fallback(source);
    opening.video_status = args.get(IncentRewardStatus::Invalid);
    // Must be set before `roll_advisors`, because `add_cards` hands these cards out and does
    // nothing extra when there are none.
    if (is_video_bonus_applied(opening.video_status)) opening.video_cards = AdvisorDuplicatesVideoBonus();

    roll_currency_lineage(opening);
    roll_currency_advisor(opening);
    roll_currency_premium(opening);
    roll_advisors(opening);

    // Claiming starts after the last roll, so a claimed reward cannot change the perks or income
    // that another roll of this opening reads.
    for (const auto& reward : opening.rewards) reward->claim_reward(opening.source, args);
    // The list is a member of a local object, so without the move it would be copied.
    return std::move(opening.rewards);
}

void CrateBase::roll_currency_lineage(Opening& opening) const {
    std::vector<PerkType> candidates;
    for (const auto& [perk_type, lineage] : PerkEnums::PERK_TO_LINEAGE_TYPE()) {
        // A perk whose lineage earns nothing would yield a bonus of zero, so it may neither add a
        // try nor be picked.
        if (get_perk_value(m_world_type, perk_type, CrateVisualId()) > 0 && get_income(m_world_type, lineage) > 0) {
            candidates.push_back(perk_type);
        }
    }
    // Each candidate adds a try, but there is one bonus at most.
    const auto is_lucky = [](PerkType) { return RandomHelper::chance_check(Perk::CURRENCY_LINEAGE_BONUS_CHANCE); };
    // With a chance of 0.1, two candidates give 0.19 overall. An empty list returns here too, so
    // the random pick below has at least one entry.
    if (std::ranges::none_of(candidates, is_lucky)) return;
    apply_currency_lineage_bonus(opening.rewards, m_world_type, opening.source,
                                 ListExtensions::get_random_entry(candidates), CrateVisualId());
}

void CrateBase::apply_currency_lineage_bonus(RewardList& rewards, Trel::WorldType world, std::string_view source,
                                             LineageType lineage_type, double lineage_bonus) {
    // The bonus acts as seconds of income: 12.5 per second times 3 gives 37. Less than one whole
    // unit adds no reward.
    const double amount = std::floor(get_income(world, lineage_type) * lineage_bonus);
    if (amount <= 0) return;
    rewards.push_back(std::make_shared<RewardCurrency>(CurrencyType::get_currency_type(lineage_type), amount, source));
}

void CrateBase::apply_currency_lineage_bonus(RewardList& rewards, Trel::WorldType world, std::string_view source,
                                             PerkType perk_type, std::string_view perk_target) {
    apply_currency_lineage_bonus(rewards, world, source, PerkEnums::convert_to_lineage_type(perk_type),
                                 get_perk_value(world, perk_type, perk_target));
}

void CrateBase::roll_currency_advisor(Opening& opening) const {
    const int bonus = is_video_bonus_applied(opening.video_status) ? CurrencyAdvisorVideoBonus() : 0;
    // The bonus moves both ends, so it shifts the range without widening it: 5 to 10 with a bonus
    // of 3 becomes 8 to 13. An empty range of 0 to 0 then pays exactly 3.
    const double amount = roll_amount(m_currency_advisor_min + bonus, m_currency_advisor_max + bonus);
    if (amount <= 0) return;
    opening.rewards.push_back(std::make_shared<RewardCurrency>(CurrencyType::get_currency_advisor_type(m_world_type),
                                                               amount, opening.source, opening.video_status));
}

bool CrateBase::is_payable_range(double min, double max) {
    // Turns down reversed and negative ranges as well as 0 to 0, for which `roll_amount` gives 0.
    return min <= max && min >= 0 && max > 0;
}

double CrateBase::roll_amount(double min, double max) {
    if (!is_payable_range(min, max)) return 0;
    // Adding 1 before rounding down gives the top value the same share as the others: 2 to 4 draws
    // between 2 and 5 and yields 2, 3 or 4.
    return min == max ? max : std::floor(RandomHelper::random(min, max + 1));
}

void CrateBase::Opening::add_premium(double amount) {
    if (amount > 0) rewards.push_back(std::make_shared<RewardCurrency>(CurrencyType::CURRENCY_PREMIUM, amount, source));
}

void CrateBase::Opening::add_cards(Advisor* advisor, double amount, int bonus) {
    if (video_cards > 0 && advisor->RarityType() == AdvisorRarityType::Common) {
        // The first common reward takes all the video cards left, and the exchange zeroes them so
        // that later ones get none.
        bonus += std::exchange(video_cards, 0);
    } else if (video_cards > 0 && advisor->RarityType() == AdvisorRarityType::Rare && !is_rare_bonus_given &&
               RandomHelper::chance_check(TrelSettings::CrateChooseYourCrateRareChance())) {
        ++bonus;
        --video_cards;
        is_rare_bonus_given = true;
    }
    rewards.push_back(std::make_shared<RewardAdvisor>(advisor, amount + bonus, source,
                                                      bonus > 0 ? video_status : IncentRewardStatus::Invalid));
}

Advisor* CrateBase::roll_for_advisor(AdvisorRarityType rarity) const {
    return roll_for_advisor(get_advisors(rarity));
}

Advisor* CrateBase::roll_for_advisor(const std::vector<Advisor*>& advisors, std::string_view weight_source) {
    auto* advisor = WeightedObjectHelper::get_random_object(advisors, weight_source);
    // When the weighted draw finds nothing, a random entry is taken, so the weights alone cannot
    // leave a roll without an advisor.
    return advisor ? advisor : ListExtensions::get_random_entry(advisors);
}

int CrateBase::Rank() const {
    return PlayerRankManager::get_rank(m_world_type);
}

const std::vector<Advisor*>& CrateBase::get_advisors(AdvisorRarityType rarity) const {
    // The world must have an advisor manager here, whereas `get_perk_value` copes without one. The
    // result refers to the manager's own list and is not a copy.
    return AdvisorManager::get_world_specific(m_world_type)->get_advisors(rarity);
}

RewardPtr CrateBase::create_reward(const std::vector<std::string>& data, std::string_view /*source*/) {
    return std::make_shared<RewardCrate>(this, RewardableProviderManager::get_reward_count(data));
}

std::optional<std::string> CrateBase::get_reward_data(double value) const {
    // Zero, negative and fractional counts have no reward data, so the caller must handle an empty
    // result.
    if (!RewardableProviderManager::is_positive_whole(value)) return std::nullopt;
    return RewardableProviderManager::build_reward_count_string(Engine::saturate(value));
}

}  // namespace Trel
