/*
 * Keeps a world's rank and its count of claimed quests in the save store and turns a full count
 * into a rank-up. A claimed quest adds one to the progress; once that meets the requirement,
 * prestige() can go through add_ranks, which claims the rewards, stores the new rank and raises
 * the event. A RewardRank claimed elsewhere comes in through a listener and takes the same path.
 * In the main world the economy is reset before those rewards are paid. The stored rank may stand
 * one above the last, which marks the last as completed.
 */
#include "game/economy/ranks/player_rank_manager.h"

#include "engine/core/numbers.h"
#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/economy/rewards/reward_rank.h"
#include "game/economy/rewards/rewardable_provider_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

void PlayerRankDefinition::describe(Engine::TypeInfo<PlayerRankDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_rank", &PlayerRankDefinition::m_rank)
        .field("m_quest_requirement", &PlayerRankDefinition::m_quest_requirement)
        .field("m_reward_crate", &PlayerRankDefinition::m_reward_crate)
        .field("m_world_type", &PlayerRankDefinition::m_world_type);
}

CrateBase* PlayerRankDefinition::get_crate() const {
    const auto& crates = CrateManager::get_world_specific(m_world_type);
    return crates && !m_reward_crate.empty() ? crates->get_crate(m_reward_crate) : nullptr;
}

PlayerRankManager::Rewardable::Rewardable(Trel::WorldType world)
    : m_world_type(world), m_unique_id(REWARDABLE_TYPE_RANK) {
    // Each world has a provider of its own, so the other worlds add their name to keep the ids
    // apart; the main world's id is plain "Rank".
    if (world != WorldType::Main) m_unique_id += Engine::enum_name(world);
}

std::vector<std::string> PlayerRankManager::Rewardable::Categories() const {
    return {std::string(Engine::enum_name(m_world_type))};
}

RewardPtr PlayerRankManager::Rewardable::create_reward(const std::vector<std::string>& data, std::string_view) {
    return std::make_shared<RewardRank>(m_world_type, get_rank(m_world_type),
                                        RewardableProviderManager::get_reward_level(data));
}

std::optional<std::string> PlayerRankManager::Rewardable::get_reward_data(double value) const {
    if (!RewardableProviderManager::is_positive_whole(value)) return std::nullopt;
    return RewardableProviderManager::build_reward_level_string(Engine::saturate(value));
}

std::string PlayerRankManager::Rewardable::sort_string(SortType sort_type) const {
    using enum SortType;
    return sort_type == DisplayName || sort_type == EnumName || sort_type == UniqueID ? m_unique_id : "";
}

void PlayerRankManager::describe(Engine::TypeInfo<PlayerRankManager>& type) {
    type.base<Engine::DataAsset>().field("m_definitions", &PlayerRankManager::m_definitions);
}

void PlayerRankManager::setup(Trel::WorldType world_type) {
    std::optional<std::string_view> variant;
    if (world_type == WorldType::Main) variant = Ostrik::ABVariables::PLAYER_RANK_MAIN_BALANCE_VARIANT->Value();
    ManagerScriptableWorldSpecific::setup(variant, world_type);
}

// The last row's rank becomes the maximum and get_definition looks rows up by position, so the
// table has to run 1, 2, 3 and on without gaps.
void PlayerRankManager::setup() {
    ManagerScriptable::setup();
    add_listeners();
    m_is_ranking_up = false;
    if (m_definitions.empty()) Ostrik::DebugManager::log_error("PlayerRankManager: the rank table is empty");
    m_max_rank = m_definitions.empty() ? 1 : m_definitions.back().Rank();

    // RankInternal and RankProgress read through these keys, so they are chosen before the first
    // read below.
    m_rank_save_key = IsMain() ? SAVE_KEY_RANK : SAVE_KEY_FESTIVAL_RANK;
    m_rank_progress_save_key = IsMain() ? SAVE_KEY_RANK_PROGRESS : SAVE_KEY_FESTIVAL_RANK_PROGRESS;
    m_prestige_requirement = get_quests_requirement(RankInternal());
    CurrencyManager::set_amount_start_index(RankInternal() - 1);

    // A new player's defaults go into the store.
    SaveSystem::set_int(m_rank_progress_save_key, RankProgress());
    SaveSystem::set_int(m_rank_save_key, RankInternal());

    // Built before the registration, because Rewardables() hands out its bare pointer.
    m_rewardable = std::make_unique<Rewardable>(WorldType());
    RewardableProviderManager::register_provider(this);
}

void PlayerRankManager::shutdown() {
    ManagerScriptable::shutdown();
    remove_listeners();
}

// The rank goes first: listeners of the progress event then see rank 1, and the requirement is
// looked up for it. No rank-changed event is raised.
void PlayerRankManager::reset_world() {
    set_rank_internal(1);
    set_rank_progress(0);
    m_prestige_requirement = get_quests_requirement(Rank());
}

void PlayerRankManager::add_listeners() {
    // The setup of each world comes here, and the listeners are static. Without this a quest could
    // be counted once per subscription.
    remove_listeners();
    Quest::on_quest_claimed_event.subscribe(&on_quest_claimed_listener);
    QuestManager::on_quest_slots_filled_event.subscribe(&on_quest_slots_filled_listener);
    RewardBase::on_reward_claimed_event.subscribe(&on_reward_claimed_listener);
}

void PlayerRankManager::remove_listeners() {
    Quest::on_quest_claimed_event.unsubscribe(&on_quest_claimed_listener);
    QuestManager::on_quest_slots_filled_event.unsubscribe(&on_quest_slots_filled_listener);
    RewardBase::on_reward_claimed_event.unsubscribe(&on_reward_claimed_listener);
}

int PlayerRankManager::get_rank(Trel::WorldType world) {
    const auto& ranks = get_world_specific(world);
    return ranks ? ranks->Rank() : 0;
}

int PlayerRankManager::RankInternal() const {
    return SaveSystem::get_int(m_rank_save_key, 1);
}

void PlayerRankManager::set_rank_internal(int rank) {
    SaveSystem::set_int(m_rank_save_key, rank);
}

int PlayerRankManager::RankProgress() const {
    return SaveSystem::get_int(m_rank_progress_save_key);
}

// CanPrestige reads the store, so it is asked before and after the write. Only the step from below
// to full takes the time: with a requirement of 5, going from 4 to 5 does, 5 to 6 does not.
void PlayerRankManager::set_rank_progress(int progress) {
    if (progress == RankProgress()) return;
    const bool could_prestige = CanPrestige();
    SaveSystem::set_int(m_rank_progress_save_key, progress);
    if (!could_prestige && CanPrestige()) set_rank_up_available_time();
    on_player_rank_progress_changed_event.raise(WorldType(), progress);
}

// Rank() stops at the last rank, so that one counts as completed only while CanPrestige holds.
bool PlayerRankManager::has_completed_rank(int rank) const {
    return rank < Rank() || (rank == Rank() && CanPrestige());
}

int PlayerRankManager::FestivalRankComplete() const {
    return CanPrestige() ? Rank() : std::max(Rank() - 1, 0);
}

double PlayerRankManager::RankUpAvailableTime() const {
    return IsMain() ? SaveSystem::get_double(SAVE_KEY_RANK_UP_AVAILABLE_TIME) : 0;
}

void PlayerRankManager::set_rank_up_available_time() {
    if (IsMain()) SaveSystem::set_double(SAVE_KEY_RANK_UP_AVAILABLE_TIME, TimeManager::CurrentTime());
}

const PlayerRankDefinition* PlayerRankManager::get_definition(int rank) const {
    // A negative rank must not reach the cast to std::size_t, where it would turn huge and pick
    // the last row. With 10 rows, rank 12 gives index 9.
    if (rank < 1 || m_definitions.empty()) return nullptr;
    return &m_definitions[std::min<std::size_t>(rank, m_definitions.size()) - 1];
}

// With an empty table the 0 lets CanPrestige hold at once.
int PlayerRankManager::get_quests_requirement(int rank) const {
    const auto* definition = get_definition(rank);
    return definition ? definition->QuestRequirement() : 0;
}

int PlayerRankManager::get_quests_requirement_festival(int rank) const {
    int sum = 0;
    for (; rank >= 1; --rank) sum += get_quests_requirement(rank);
    return sum;
}

std::shared_ptr<RewardCrate> PlayerRankManager::get_reward_crate(int rank) const {
    const auto* definition = IsMain() ? get_definition(rank) : nullptr;
    auto* crate = definition ? definition->get_crate() : nullptr;
    return crate ? std::make_shared<RewardCrate>(crate) : nullptr;
}

std::optional<RewardList> PlayerRankManager::prestige() {
    return CanPrestige() ? add_ranks(1) : std::nullopt;
}

// The target may go one past the last rank. With a maximum of 10, five ranks from 9 give target 11
// and new rank 10; one rank from 10 gives the same, and from 11 nothing happens. Capping delta
// before the addition keeps a huge one from overflowing.
std::optional<RewardList> PlayerRankManager::add_ranks(int delta, std::shared_ptr<RewardRank> reward_rank) {
    const int previous = RankInternal();
    if (delta <= 0 || previous > m_max_rank) return std::nullopt;
    const int target = previous + std::min(delta, m_max_rank + 1 - previous);
    const int new_rank = std::min(target, m_max_rank);

    // Claiming the RewardRank below raises the claim event while the stored rank is still the old
    // one. This flag keeps the listener from starting a second rank-up, up to the end of the rank
    // event.
    m_is_ranking_up = true;
    RewardList rewards;
    // The reset comes before the claims, or it would wipe the currency they pay.
    if (IsMain()) reset_main_world(new_rank, rewards);
    rewards.push_back(reward_rank ? reward_rank : std::make_shared<RewardRank>(WorldType(), previous, new_rank));
    for (const auto& reward : rewards) {
        if (!reward->IsClaimed()) reward->claim_reward(SOURCE_PRESTIGE);
    }
    if (reward_rank) reward_rank->open_pending_crates();

    // The last rank stays completed.
    if (target <= m_max_rank) {
        // Skipped past the last rank: progress and requirement then stay as they are, and with
        // them CanPrestige.
        set_rank_progress(0);
        m_prestige_requirement = get_quests_requirement(target);
    }
    set_rank_internal(target);
    on_player_rank_changed_event.raise(WorldType(), previous, new_rank, rewards);
    m_is_ranking_up = false;
    return rewards;
}

bool PlayerRankManager::is_raised_by(const RewardRank& reward) const {
    return !m_is_ranking_up && reward.RankNew() > Rank();
}

void PlayerRankManager::reset_main_world(int new_rank, RewardList& rewards) const {
    LineageManager::prestige(WorldType::Main);
    if (const auto& trades = TradeManager::WorldSpecificMain()) trades->reset();

    CurrencyManager::set_amount_start_index(new_rank - 1);
    CurrencyManager::reset(CurrencyType::get_currency_soft_type(WorldType::Main), SOURCE_PRESTIGE);
    for (const auto lineage : LineageEnums::get_lineages(WorldType::Main))
        CurrencyManager::reset(CurrencyType::get_currency_type(lineage), SOURCE_PRESTIGE);

    if (auto milestones = BusinessManager::WorldSpecificMain()->prestige()) rewards.push_back(std::move(milestones));
}

void PlayerRankManager::on_quest_claimed_listener(const std::shared_ptr<Quest>& quest) {
    if (const auto& ranks = get_world_specific(quest->WorldType())) ranks->set_rank_progress(ranks->RankProgress() + 1);
}

// A rank that has run out of quests must not hold the player.
void PlayerRankManager::on_quest_slots_filled_listener(Trel::WorldType world) {
    // A requirement of 0 makes CanPrestige hold at any progress. It is not saved; setup() and the
    // next rank-up take the table's again.
    const auto& quests = QuestManager::WorldSpecificMain();
    if (world == WorldType::Main && quests && quests->NumActiveQuests() == 0)
        WorldSpecificMain()->set_prestige_requirement(0);
}

void PlayerRankManager::on_reward_claimed_listener(const RewardPtr& reward, std::string_view, const Engine::Args&) {
    const auto reward_rank = std::dynamic_pointer_cast<RewardRank>(reward);
    if (!reward_rank) return;
    // The reward is handed on, claimed as it is, so that the crates of its ranks are not granted a second time.
    const auto& ranks = get_world_specific(reward_rank->WorldType());
    // The delta counts from the present rank: a reward built at rank 2 for rank 5 and claimed at 4
    // adds 1, and at 5 nothing.
    if (ranks && ranks->is_raised_by(*reward_rank))
        ranks->add_ranks(reward_rank->RankNew() - ranks->Rank(), reward_rank);
}

}  // namespace Trel
