/*
 * Builds the advisors of one world from their definitions, indexes them by perk and by rarity, and
 * answers questions about levels, costs, ownership and perk totals. The member setup() must run
 * first, since it creates the advisors that the lookups search. Unlocking is kept apart from this:
 * it is one saved flag for the main world, checked at setup and again on each change of rank
 * progress. Some static methods work on the current world, which need not be the world of a given
 * manager.
 */
#include "game/economy/advisors/advisor_manager.h"

#include "engine/core/reflection/type_info.h"
#include "engine/core/text/strings.h"
#include "framework/config/ab_variables.h"
#include "framework/foundation/data/list_extensions.h"
#include "game/economy/advisors/advisor_sorting.h"
#include "game/economy/advisors/perk_enums.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/rewardable_provider_manager.h"
#include "game/guidance/quests/quest_requirement.h"
#include "game/spine/collections/collection_helper.h"
#include "game/spine/saving/save_system.h"

namespace Trel {

using Ostrik::ABVariables;
using Ostrik::ListExtensions;

namespace {

template <class Key>
const AdvisorManager::List& list_of(const std::map<Key, AdvisorManager::List>& table, Key key) {
    // A perk or rarity without advisors gets this shared empty list, so a const lookup can return
    // a reference and adds no key to the table.
    static const AdvisorManager::List s_none;
    const auto found = table.find(key);
    return found == table.end() ? s_none : found->second;
}

// "Advisor12" becomes "12"; an id without the word passes through unchanged.
std::string number_of(std::string_view advisor_id) {
    return Engine::replace_all(advisor_id, "Advisor", "");
}

}  // namespace

void AdvisorManager::describe(Engine::TypeInfo<AdvisorManager>& type) {
    type.base<Engine::DataAsset>()
        .field("m_advisor_definitions", &AdvisorManager::m_advisor_definitions)
        .field("m_global_definitions", &AdvisorManager::m_global_definitions);
}

void AdvisorManager::setup(Trel::WorldType world_type) {
    std::optional<std::string_view> variant;
    if (world_type == Trel::WorldType::Main) variant = ABVariables::ADVISORS_MAIN_BALANCE_VARIANT->Value();
    ManagerScriptableWorldSpecific::setup(variant, world_type);
}

void AdvisorManager::setup() {
    ManagerScriptable::setup();
    auto& progress_changed = PlayerRankManager::on_player_rank_progress_changed_event;
    // Unsubscribing first keeps this listener subscribed only once if setup runs again.
    progress_changed.unsubscribe(this, &AdvisorManager::on_player_rank_progress_changed_listener);
    progress_changed.subscribe(this, &AdvisorManager::on_player_rank_progress_changed_listener);
    // The requirement may already be met at setup, with no further progress event to report it.
    unlock_if_due(WorldType());

    for (const auto& definition : m_advisor_definitions) {
        // The unique_ptr keeps each advisor at a fixed address while the vector grows, so the
        // pointers in the list and both tables stay valid.
        auto* advisor = m_owned_advisors.emplace_back(std::make_unique<Advisor>(WorldType(), definition)).get();
        m_advisors.push_back(advisor);
        m_advisor_perk_table[advisor->PerkType()].push_back(advisor);
        m_advisor_rarity_table[advisor->RarityType()].push_back(advisor);
    }
    // Comes last because Rewardables() copies m_advisors, which is complete only after the loop.
    RewardableProviderManager::register_provider(this);
}

void AdvisorManager::shutdown() {
    ManagerScriptable::shutdown();
    // The event is static and can outlive this manager, so the subscription made in setup() must
    // end here.
    PlayerRankManager::on_player_rank_progress_changed_event.unsubscribe(
        this, &AdvisorManager::on_player_rank_progress_changed_listener);
}

void AdvisorManager::reset_world() {
    for (auto* advisor : m_advisors) advisor->reset_world();
}

bool AdvisorManager::IsUnlocked() {
    return !WorldManager::IsCurrentWorldMain() || SaveSystem::get_bool(SAVE_KEY_IS_UNLOCKED);
}

void AdvisorManager::set_is_unlocked(bool is_unlocked) {
    // Outside the main world the flag is neither written nor announced, and an unchanged value
    // stops here too, so setting it twice raises one event.
    if (!WorldManager::IsCurrentWorldMain() || is_unlocked == IsUnlocked()) return;
    SaveSystem::set_bool(SAVE_KEY_IS_UNLOCKED, is_unlocked);
    on_advisors_unlocked_event.raise();
}

const QuestRequirement& AdvisorManager::UnlockRequirement() {
    // Created on the first call and kept, so the variable must be ready by then; later calls
    // return the same object.
    static const QuestRequirement s_unlock_requirement(*ABVariables::ADVISORS_MAIN_UNLOCK_PLAYER_QUEST);
    return s_unlock_requirement;
}

void AdvisorManager::unlock_if_due(Trel::WorldType world_type) {
    // Only ever turns the flag on. Once unlocked, the requirement is no longer consulted, so
    // failing it later locks nothing again.
    if (!IsUnlocked() && UnlockRequirement().is_above(world_type)) set_is_unlocked(true);
}

void AdvisorManager::on_player_rank_progress_changed_listener(Trel::WorldType world_type, int /*progress*/) {
    unlock_if_due(world_type);
}

int AdvisorManager::get_level_max(AdvisorRarityType rarity) const {
    const auto* thresholds = m_global_definitions.get_upgrade_thresholds(rarity);
    // The table has one entry for each level that can be left, so 9 thresholds give a top level of
    // 10. An invalid rarity gives 0.
    return thresholds ? static_cast<int>(thresholds->size()) + 1 : 0;
}

int AdvisorManager::get_upgrade_threshold(AdvisorRarityType rarity, int level) const {
    const auto* thresholds = m_global_definitions.get_upgrade_thresholds(rarity);
    // Levels count from 1 and the table from 0, so level 1 reads entry 0. At level 10 with 9
    // entries, index 9 falls outside and the last entry is read.
    return thresholds ? ListExtensions::value_or_last(*thresholds, level - 1) : 0;
}

int AdvisorManager::get_upgrade_threshold(const Advisor& advisor) const {
    return get_upgrade_threshold(advisor.RarityType(), advisor.Level());
}

double AdvisorManager::get_upgrade_cost(AdvisorRarityType rarity, int level) const {
    const auto* costs = m_global_definitions.get_upgrade_costs(rarity);
    return costs ? ListExtensions::value_or_last(*costs, level - 1) : 0;
}

double AdvisorManager::get_upgrade_cost(const Advisor& advisor) const {
    return get_upgrade_cost(advisor.RarityType(), advisor.Level());
}

int AdvisorManager::NumNewAdvisors() const {
    return IsUnlocked() ? CollectionHelper::count(m_advisors, &Advisor::IsNew) : 0;
}

int AdvisorManager::NumUpgradeableAdvisors() const {
    return IsUnlocked() ? CollectionHelper::count(m_advisors, &Advisor::CanUpgrade) : 0;
}

Advisor* AdvisorManager::get_advisor(std::string_view advisor_id) const {
    // An advisor with an empty id would otherwise match an empty search.
    if (advisor_id.empty()) return nullptr;
    return CollectionHelper::find(m_advisors,
                                  [&](const Advisor* advisor) { return advisor->AdvisorID() == advisor_id; });
}

Advisor* AdvisorManager::get_advisor(PerkType perk_type, const std::vector<std::string>& target_types) const {
    return CollectionHelper::find(list_of(m_advisor_perk_table, perk_type),
                                  [&](const Advisor* advisor) { return advisor->is_perk(perk_type, target_types); });
}

Advisor* AdvisorManager::get_advisor(PerkType perk_type, BusinessID business_id) const {
    return get_advisor(perk_type, std::vector{Engine::enum_name(business_id)});
}

const AdvisorManager::List& AdvisorManager::get_advisors(AdvisorRarityType rarity_type) const {
    return list_of(m_advisor_rarity_table, rarity_type);
}

void AdvisorManager::get_advisors_for_target(List& advisors, PerkType perk_type, std::string_view target) const {
    if (target.empty()) return;
    for (auto* advisor : list_of(m_advisor_perk_table, perk_type)) {
        // Adds to what the list already holds, so a caller can collect several perk types in one
        // list.
        if (PerkEnums::is_relevant(WorldType(), advisor->PerkTargetTypes(), target)) advisors.push_back(advisor);
    }
}

AdvisorManager::List AdvisorManager::get_advisors_unlocked_at_rank(int rank) const {
    return CollectionHelper::find_all(m_advisors, [=](const Advisor* advisor) {
        // Business speed advisors go by their gacha rank and need a valid slot; the others go by
        // UnlockRank. A speed advisor with UnlockRank 3 and UnlockRankGacha 5 is listed at 5.
        if (advisor->PerkType() != PerkType::BusinessSpeed) return advisor->UnlockRank() == rank;
        return advisor->BusinessSlotID() != BusinessSlotID::Invalid && advisor->UnlockRankGacha() == rank;
    });
}

int AdvisorManager::get_num_advisors_unlocked_at_rank(int rank) const {
    return CollectionHelper::count(m_advisors, [=](const Advisor* advisor) {
        return advisor->PerkType() != PerkType::BusinessSpeed && advisor->UnlockRank() == rank;
    });
}

Advisor* AdvisorManager::get_random_advisor(const std::vector<std::string>& exclude_advisor_ids) const {
    return ListExtensions::get_random_entry(CollectionHelper::find_all(m_advisors, [&](const Advisor* advisor) {
        return !CollectionHelper::contains(exclude_advisor_ids, advisor->AdvisorID());
    }));
}

AdvisorManager::List AdvisorManager::get_advisors_owned() {
    const auto& manager = CurrentWorldSpecific();
    // Without a manager for the current world the list is empty.
    return manager ? CollectionHelper::find_all(manager->m_advisors, &Advisor::IsUnlocked) : List();
}

Advisor* AdvisorManager::get_advisor_lucky_event_best_value(bool include_common_rarity) {
    auto owned = get_advisors_owned();
    AdvisorSorting::sort(owned, AdvisorSortType::BestValue);
    // The sort puts upgradeable advisors first, then higher rarity, then lower level, so the first
    // match is the best one. It works on a copy; m_advisors keeps its order.
    return CollectionHelper::find(owned, [=](const Advisor* advisor) {
        return advisor->CanUpgrade() && (include_common_rarity || advisor->RarityType() != AdvisorRarityType::Common);
    });
}

double AdvisorManager::get_value(PerkType perk_type, std::string_view perk_target, bool display_value,
                                 BusinessSlotID slot_id) const {
    const bool is_additive = Perk::is_additive(perk_type);
    // The default must be neutral for the operation. Starting from 0, owned perks of 2 and 3 that
    // apply add up to 5; starting from 1, they multiply to 6.
    double total = Perk::get_default_value(perk_type);
    for (const auto* advisor : list_of(m_advisor_perk_table, perk_type)) {
        if (!advisor->IsUnlocked() || !advisor->is_relevant(perk_type, perk_target, slot_id)) continue;
        const double value = display_value ? advisor->Perk().PowerUserValue() : advisor->Perk().PowerInternalValue();
        total = is_additive ? total + value : total * value;
    }
    return total;
}

double AdvisorManager::get_value(PerkType perk_type, BusinessSlotID slot_id, bool display_value) const {
    // The slot's enum name serves as the target, and the slot itself is passed on as well, so that
    // is_relevant gets both.
    const auto name = Engine::EnumTable::of<BusinessSlotID>().name_of(static_cast<int>(slot_id));
    return get_value(perk_type, name, display_value, slot_id);
}

ResourceID AdvisorManager::get_portrait_resource_id(std::string_view advisor_id) const {
    return ResourceIDTrel::create_texture(WorldType(), "Assets/Art/Textures/Advisors/T_{0}",
                                          "Assets/DLC/Festivals/{1}/Art/Advisors/AdvisorTextures/Advisors/T_{0}",
                                          advisor_id, WorldType());
}

ResourceID AdvisorManager::get_portrait_material_business_resource_id(std::string_view advisor_id) const {
    // Materials are named by the number only, unlike the portrait texture, which uses the whole
    // id.
    return ResourceIDTrel::create_material(
        WorldType(), "Assets/Art/Materials/Advisors/MAT_AdvisorBusiness{0}",
        "Assets/DLC/Festivals/{1}/Art/Advisors/AdvisorMaterials/MAT_AdvisorBusiness{0}", number_of(advisor_id),
        WorldType());
}

ResourceID AdvisorManager::get_portrait_material_quest_resource_id(std::string_view advisor_id) const {
    return ResourceIDTrel::create_material(WorldType(), "Assets/Art/Materials/Advisors/MAT_AdvisorQuest{0}",
                                           "Assets/DLC/Festivals/{1}/Art/Advisors/AdvisorMaterials/MAT_AdvisorQuest{0}",
                                           number_of(advisor_id), WorldType());
}

const ResourceID& AdvisorManager::get_portrait_background_resource_id(AdvisorRarityType rarity_type) {
    auto& id = m_portrait_backgrounds[rarity_type];
    // Made once per rarity and then reused. A reference into a std::map stays valid when other
    // rarities are added, so callers may hold it as long as the manager lives.
    if (id.IsNull()) {
        id = ResourceIDTrel::create_texture(WorldType(), "Assets/Art/Textures/Texture/T_AdvisorBackgroundRarity{0}",
                                            "Assets/DLC/Festivals/{1}/Art/Textures/T_AdvisorBackgroundRarity{0}",
                                            AdvisorEnums::get_numeric_id(rarity_type), WorldType());
    }
    return id;
}

}  // namespace Trel
