/*
 * Turns changes in the advisor's own duplicates currency and in the player rank into levels, perk
 * values and upgrade costs. The level and the new mark live in the save system; perks, costs and
 * blocking flags are cached by refresh() and its three parts, so code that changes an input has to
 * run the matching part. A currency change reaches on_currency_changed_listener, which may unlock
 * the advisor or upgrade it automatically and then rechecks the duplicates. Manual and automatic
 * upgrades both pass through upgrade() and set_level().
 */
#include "game/economy/advisors/advisor.h"

#include "engine/core/numbers.h"
#include "engine/kit/localization.h"
#include "framework/foundation/data/list_extensions.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/advisors/perk_enums.h"
#include "game/economy/currencies/currency.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/economy/rewards/rewardable_provider_manager.h"
#include "game/spine/helpers/enum_helper.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/string_helper.h"

namespace Trel {

using Engine::Localization;
using Ostrik::ListExtensions;

namespace {

// Reads only the first target. The constructor tries it as a business and LineageType() as a
// lineage, and the code below takes Invalid to mean that it names none.
template <class Enum>
Enum parse_first(const std::vector<std::string>& targets) {
    return EnumHelper::parse_enum<Enum>(ListExtensions::first(targets), false);
}

}  // namespace

// The world's AdvisorManager must already be reachable, as refresh() and the portrait lookups call
// it. Listeners are added last, when definition, save keys and caches are in place for the first
// callback.
Advisor::Advisor(Trel::WorldType world_type, const AdvisorDefinition& definition)
    : m_world_type(world_type),
      m_duplicates_currency_type(CurrencyType::create_advisor_duplicate(definition.AdvisorID())),
      m_business_id(parse_first<Trel::BusinessID>(definition.PerkTargetTypes())),
      m_unlock_rank_gacha(definition.UnlockRankGacha()),
      m_perk_power_levels(definition.PerkPowerLevels()),
      m_perk(world_type, definition.PerkType(), definition.PerkTargetTypes()),
      m_perk_next_level(m_perk),
      m_perk_previous_level(m_perk) {
    assign_definition(&definition);
    refresh();

    const auto key = StringHelper::pascal_to_snake(AdvisorID());
    m_localization_key_display_name = "DISPLAY_NAME_" + key;
    m_localization_key_flavor_text = "DESCRIPTION_FLAVOR_TEXT_" + key;

    const auto& manager = AdvisorManager::get_world_specific(world_type);
    m_resource_id_portrait = manager->get_portrait_resource_id(AdvisorID());
    m_resource_id_portrait_material_business = manager->get_portrait_material_business_resource_id(AdvisorID());
    m_resource_id_portrait_material_quest = manager->get_portrait_material_quest_resource_id(AdvisorID());

    Currency::add_currency_change_listener(m_duplicates_currency_type, {this, &Advisor::on_currency_changed_listener});
    PlayerRankManager::on_player_rank_changed_event.subscribe(this, &Advisor::on_player_rank_changed_listener);
}

// Neither refreshes nor listens: the cached flags keep their defaults, and no event holds a
// pointer to a card that its view may destroy. The largest int as gacha rank keeps
// IsAvailableForGacha() false for any lower rank.
Advisor::Advisor(Trel::BusinessSlotID slot_id)
    : m_placeholder_definition(std::make_unique<AdvisorDefinition>(slot_id)),
      m_world_type(BusinessEnums::get_world_type(slot_id)),
      m_unlock_rank_gacha(std::numeric_limits<int>::max()) {
    assign_definition(m_placeholder_definition.get());
}

void Advisor::assign_definition(const DefinitionBase* definition, std::string_view save_crumb_override) {
    // Set before the base runs, because AdvisorID() and the other getters read through this
    // pointer.
    m_definition = &Engine::deref(dynamic_cast<const AdvisorDefinition*>(definition));
    SaveObjectBase::assign_definition(definition, save_crumb_override);
}

void Advisor::cache_save_keys(std::string_view save_crumb) {
    SaveObjectBase::cache_save_keys(save_crumb);
    m_save_key_level = SaveKeyPrefix() + "::Level";
    m_save_key_is_new = SaveKeyPrefix() + "::IsNew";
}

int Advisor::Level() const {
    // The default counts only while no level is stored; a stored 0 stays 0.
    return SaveSystem::get_int(m_save_key_level, m_definition->IsUnlockedByDefault() ? 1 : 0);
}

void Advisor::set_level(int level) {
    if (level == Level()) return;
    SaveSystem::set_int(m_save_key_level, level);
    // Refreshing before the event lets handlers read the perk and the costs of the new level.
    refresh();
    on_advisor_level_changed_event.raise(*this);
}

int Advisor::LevelMax() const {
    return AdvisorManager::get_world_specific(m_world_type)->get_level_max(RarityType());
}

bool Advisor::IsNew() const {
    return SaveSystem::get_bool(m_save_key_is_new);
}

void Advisor::set_is_new(bool is_new) {
    SaveSystem::set_bool(m_save_key_is_new, is_new);
}

// The order of the tests matters. Once CanUpgrade() is false for an unlocked advisor below the
// maximum, either duplicates or the advisor currency must be short, so if the duplicates suffice
// it is the currency. An advisor at level 1 that lacks duplicates and whose rank is still too low
// reports LockedRankBlocked, as a locked one does.
AdvisorProgressState Advisor::get_advisor_progress_state() const {
    using State = AdvisorProgressState;
    if (m_is_maxed) return State::Maxed;
    if (!IsUnlocked()) {
        if (m_is_gacha_blocked_by_rank) return State::LockedRankBlocked;
        return IsGachaAdvisorRarityOnly() ? State::LockedEventBlocked : State::Locked;
    }
    if (CanUpgrade()) return State::CanUpgrade;
    if (!m_is_upgrade_blocked_by_advisor_duplicates) return State::UpgradeBlockedByCurrencyAdvisor;
    return m_is_gacha_blocked_by_rank && Level() == 1 ? State::LockedRankBlocked : State::UpgradeBlockedByDuplicates;
}

// Below the gacha rank this cost does not block, so the duplicates alone decide.
bool Advisor::IsUpgradeBlockedByCurrencyAdvisor() const {
    return !m_is_gacha_blocked_by_rank && !CurrencyManager::has_amount(m_upgrade_cost_currency_advisor);
}

bool Advisor::CanAutoUpgrade() const {
    return PerkType() == Trel::PerkType::BusinessSpeed && RarityType() == AdvisorRarityType::Common &&
           Level() == AUTO_UPGRADE_LEVEL;
}

bool Advisor::CanUpgrade() const {
    return !m_is_maxed && !m_is_upgrade_blocked_by_advisor_duplicates && IsUnlocked() &&
           !IsUpgradeBlockedByCurrencyAdvisor();
}

// Whether an upgrade is automatic follows from the advisor's state, not from source. Such an
// upgrade bypasses CanUpgrade() and carries no currency cost. The source goes out with the event
// and decides whether the new mark is cleared.
bool Advisor::upgrade(std::string_view source) {
    const bool is_auto = CanAutoUpgrade();
    if (!is_auto && !CanUpgrade()) return false;

    // The costs are copied first, as set_level() replaces them with those of the next level. The
    // level also rises before the duplicates are removed: when that removal reaches the currency
    // listener, the advisor has left level 1 and does not upgrade itself again.
    const UpgradeInfo info{this, is_auto ? CurrencyDelta::INVALID : m_upgrade_cost_currency_advisor,
                           m_upgrade_cost_advisor_duplicates, std::string(source)};
    set_level(Level() + 1);

    // A cost that is not held is waived.
    CurrencyManager::remove_amount(info.CostDuplicates);
    CurrencyManager::remove_amount(info.CostCurrencyAdvisor);

    if (source != SOURCE_AUTO_UPGRADE) set_is_new(false);
    on_advisor_upgrade_event.raise(info);
    return true;
}

void Advisor::reset_world() {
    m_is_discarding_cards = true;
    CurrencyManager::reset(m_duplicates_currency_type, WorldManager::SOURCE_WORLD_RESET);
    m_is_discarding_cards = false;

    set_level(0);
    set_is_new(false);
    m_is_new_auto_upgraded = false;
    m_business_slot_id = Trel::BusinessSlotID::Invalid;
    // set_level() returns early if the level was already 0, so the caches are refreshed here in
    // any case.
    refresh();
}

void Advisor::debug_set_level(int level) {
    set_level(std::clamp(level, 0, LevelMax() + 1));
    if (level != 0) return;
    // Without the flag, the removal would reach the listener as a change and lift the level from 0
    // back to 1.
    m_is_discarding_cards = true;
    CurrencyManager::remove_all(m_duplicates_currency_type, "Debug");
    m_is_discarding_cards = false;
}

bool Advisor::is_relevant(Trel::PerkType perk_type, std::string_view perk_target, Trel::BusinessSlotID slot_id) const {
    if (perk_type != PerkType()) return false;
    // A business advisor matches its own slot outright, whatever perk_target says.
    if (IsBusinessAdvisor() && slot_id == m_business_slot_id) return true;
    return PerkEnums::is_relevant(m_world_type, PerkTargetTypes(), perk_target);
}

bool Advisor::is_perk(Trel::PerkType perk_type, const std::vector<std::string>& perk_targets) const {
    return perk_type == PerkType() && perk_targets == PerkTargetTypes();
}

LineageType Advisor::LineageType() const {
    const auto lineage = parse_first<Trel::LineageType>(PerkTargetTypes());
    // A lineage named directly wins over that of the business; with neither, the result is
    // Invalid.
    if (lineage != Trel::LineageType::Invalid || m_business_id == Trel::BusinessID::Invalid) return lineage;
    return BusinessEnums::get_lineage_type(m_business_id);
}

bool Advisor::IsBusinessAdvisor() const {
    return PerkType() == Trel::PerkType::BusinessSpeed && m_business_id != Trel::BusinessID::Invalid;
}

void Advisor::override_stats(int unlock_rank_gacha, const std::vector<double>& perk_power_levels,
                             Trel::BusinessSlotID business_slot_id) {
    m_unlock_rank_gacha = unlock_rank_gacha;
    m_perk_power_levels = perk_power_levels;
    m_business_slot_id = business_slot_id;
    refresh();
}

bool Advisor::IsAvailableForGacha() const {
    return PlayerRankManager::get_rank(m_world_type) >= m_unlock_rank_gacha;
}

bool Advisor::can_be_drawn(std::string_view source) const {
    // A business advisor must already be unlocked, so a draw can add to its cards but not bring
    // the first one.
    if (!IsAvailableForGacha() || (IsBusinessAdvisor() && !IsUnlocked())) return false;
    if (IsGachaAdvisorRarityOnly() && source != RewardAdvisorRarity::GACHA_SOURCE) return false;
    // `Invalid` lies below every lineage.
    return LineageType() <= LineageManager::get_highest_ever_unlocked_lineage(m_world_type);
}

// Weight 0 marks an advisor that cannot be drawn. Otherwise the weight depends on the levels still
// missing: at the maximum level, 0 * 10000 + 1000 leaves the base value of 1000, so a maxed
// advisor keeps a chance.
void Advisor::cache_weight(std::string_view source) {
    m_weight = 0;
    if (!can_be_drawn(source)) return;
    const auto missing_levels = static_cast<float>(LevelMax() - Level());
    m_weight =
        Engine::saturate(missing_levels * ADVISORS_MAIN_GACHA_DUPLICATE_COEFFICIENT) + ADVISORS_MAIN_GACHA_BASE_VALUE;
}

std::string Advisor::DisplayName() const {
    return Localization::Get(m_localization_key_display_name);
}

std::string Advisor::FlavorText() const {
    return Localization::Get(m_localization_key_flavor_text);
}

std::string Advisor::SpriteNameRarityFrame() const {
    if (m_resource_id_portrait.IsNull()) return std::string(SPRITE_NAME_RARITY_FRAME_MYSTERY);
    return AdvisorEnums::get_frame_sprite_name(RarityType());
}

ResourceID Advisor::ResourceIDBackground() const {
    const auto& manager = AdvisorManager::get_world_specific(m_world_type);
    return manager ? manager->get_portrait_background_resource_id(RarityType()) : ResourceID();
}

const ResourceID& Advisor::ResourceIDUpgradeFX() const {
    static std::map<AdvisorRarityType, ResourceID> s_upgrade_effects;
    // A rarity seen for the first time gets an empty ID inserted here, which the next line fills.
    // The returned reference stays valid, because std::map does not move its entries on later
    // insertions.
    auto& id = s_upgrade_effects[RarityType()];
    if (id.IsNull()) id = get_upgrade_fx_resource_id(RarityType());
    return id;
}

ResourceID Advisor::get_upgrade_fx_resource_id(AdvisorRarityType rarity) {
    return {Engine::format(RESOURCE_PATH_FORMAT_UPGRADE_FX, AdvisorEnums::get_numeric_id(rarity)), ".prefab"};
}

std::vector<std::string> Advisor::Categories() const {
    return {Engine::enum_name(m_world_type), Engine::enum_name(PerkType())};
}

RewardPtr Advisor::create_reward(const std::vector<std::string>& data, std::string_view source) {
    return std::make_shared<RewardAdvisor>(this, RewardableProviderManager::get_reward_amount(data), source);
}

std::optional<std::string> Advisor::get_reward_data(double value) const {
    if (!RewardableProviderManager::is_positive_whole(value)) return std::nullopt;
    return RewardableProviderManager::build_reward_amount_string(value);
}

void Advisor::refresh() {
    refresh_for_rank();
    // Comes before the duplicates, because it writes the cost that refresh_for_duplicates()
    // checks.
    refresh_for_level();
    refresh_for_duplicates();
}

void Advisor::refresh_for_rank() {
    m_is_gacha_blocked_by_rank = !IsAvailableForGacha();
}

// Position 0 of the power levels belongs to level 1. With powers 2, 4 and 8, level 2 gives 4 now,
// 8 next and 2 before. At level 0 the current value is 0 and the next one comes from position 0.
// Indexes beyond either end, such as 3 at level 3 or -1 at level 1, are left to the fallback of
// the helpers.
void Advisor::refresh_for_level() {
    const int level = Level();
    m_perk.set_value(level >= 1 ? ListExtensions::value_or_last(m_perk_power_levels, level - 1) : 0);
    m_perk_next_level.set_value(ListExtensions::value_or_last(m_perk_power_levels, level));
    m_perk_previous_level.set_value(ListExtensions::value_or_first(m_perk_power_levels, level - 2));

    const auto& manager = AdvisorManager::get_world_specific(m_world_type);
    m_upgrade_cost_advisor_duplicates =
        CurrencyDelta(m_duplicates_currency_type, manager->get_upgrade_threshold(*this), SOURCE_ADVISOR_UPGRADE);
    m_upgrade_cost_currency_advisor = CurrencyDelta(CurrencyType::get_currency_advisor_type(m_world_type),
                                                    manager->get_upgrade_cost(*this), SOURCE_ADVISOR_UPGRADE);
    m_is_maxed = level >= LevelMax();
}

void Advisor::refresh_for_duplicates() {
    m_is_upgrade_blocked_by_advisor_duplicates = !CurrencyManager::has_amount(m_upgrade_cost_advisor_duplicates);
}

// One change moves the advisor by one step at most. For a Common BusinessSpeed advisor that is
// locked, the first change gives level 1 and the next one upgrades it to 2.
void Advisor::on_currency_changed_listener(Currency& /*currency*/, double /*delta*/, std::string_view /*source*/) {
    if (m_is_discarding_cards) return refresh_for_duplicates();

    if (!IsUnlocked()) {
        // Marked before the level is set, so that handlers of the level event already find it new.
        set_is_new(true);
        set_level(1);
    } else if (CanAutoUpgrade()) {
        m_is_new_auto_upgraded = true;
        m_duplicates_before_auto_upgrade = CurrencyManager::get_amount(m_duplicates_currency_type);
        upgrade(SOURCE_AUTO_UPGRADE);
    }
    refresh_for_duplicates();
}

void Advisor::on_player_rank_changed_listener(Trel::WorldType world_type, int /*rank_previous*/, int /*rank_new*/,
                                              const RewardList& /*rewards*/) {
    if (world_type == m_world_type) refresh_for_rank();
}

}  // namespace Trel
