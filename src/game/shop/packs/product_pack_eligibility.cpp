// When a pack may start.

#include "framework/config/ab_variables.h"
#include "game/economy/lineages/lineage_enums.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/shop/offers/player_segment_manager.h"
#include "game/shop/packs/product_pack.h"
#include "game/shop/packs/product_pack_manager.h"
#include "game/spine/time/time_helper.h"
#include "game/spine/time/time_manager.h"

namespace Trel {
namespace {

using Engine::DateTime;
using Ostrik::ABVariables;

// By the festival's number of lineages.
const ProductPack::RankPacks RANK_PACKS_FESTIVAL_02 = {
    {3, "vorskzuvo.pack.3.{0}.00"}, {6, "vorskzuvo.pack.4.{0}.00"}, {9, "vorskzuvo.pack.6.{0}.00"}};

// Keyed by the exact rank, and the number in an id need not match it: rank 7 brings pack 6, and
// rank 8 brings none.
const ProductPack::RankPacks RANK_PACKS_FESTIVAL_03 = {
    {4, "vorskzuvo.pack.4.{0}.00"},  {7, "vorskzuvo.pack.6.{0}.00"},   {10, "vorskzuvo.pack.8.{0}.00"},
    {13, "vorskzuvo.pack.9.{0}.00"}, {16, "vorskzuvo.pack.10.{0}.00"}, {20, "vorskzuvo.pack.15.{0}.00"}};

// Has the ranks of the table for three lineages up to 20, then 23, 26 and 30. The ids differ from
// rank 7 on, where this one gives pack 5.
const ProductPack::RankPacks RANK_PACKS_FESTIVAL_04 = {
    {4, "vorskzuvo.pack.4.{0}.00"},   {7, "vorskzuvo.pack.5.{0}.00"},   {10, "vorskzuvo.pack.6.{0}.00"},
    {13, "vorskzuvo.pack.8.{0}.00"},  {16, "vorskzuvo.pack.9.{0}.00"},  {20, "vorskzuvo.pack.10.{0}.00"},
    {23, "vorskzuvo.pack.11.{0}.00"}, {26, "vorskzuvo.pack.12.{0}.00"}, {30, "vorskzuvo.pack.15.{0}.00"}};

}  // namespace

void ProductPack::cache_weight(Text) {
    // A snapshot: Weight() returns it until the next call, so it must be refreshed after a change
    // of rank, segment or active packs.
    m_weight = CanActivate() ? m_definition->Weight() : 0;
}

bool ProductPack::CanActivate() const {
    if (!CanActivateBase()) return false;
    if (IsStarterPack()) return CanActivateStarterPack();
    if (IsRankPack()) return CanActivateRankPack();
    // A pack of any other type needs no more than the base conditions.
    return !IsCyclePack() || CanActivateCyclePack();
}

bool ProductPack::CanActivateBase() const {
    // A weight of zero or less in the definition switches the pack off altogether.
    return !IsActive() && !m_cooldown->IsActive() && m_definition->Weight() > 0 &&
           PlayerSegmentManager::is_current(m_definition->PlayerSegmentsComparable()) && !IsBusinessAdvisorBlocked();
}

bool ProductPack::IsBusinessAdvisorBlocked() const {
    // A pack without advisor offers is not blocked, since any_of is false for an empty list.
    return std::ranges::any_of(m_offer_advisors, [](const auto& offer) { return !offer->Advisor(); });
}

bool ProductPack::CanActivateStarterPack() const {
    // Deactivating leaves the count alone, so a starter pack runs once until reset_world sets it
    // back to zero.
    if (NumActivations() != 0) return false;
    const int first_rank = ABVariables::SHOP_MAIN_STARTER_PACK_PLAYER_RANK_REQUIREMENT->Value();
    return !IsMain() || PlayerRankManager::get_rank(WorldType()) >= first_rank;
}

// Rank packs

bool ProductPack::CanActivateRankPack() const {
    const int rank = PlayerRankManager::get_rank(WorldType());
    // The main world goes by the pattern of the rank and bars the pack that was activated last; a
    // festival looks for this very pack in its table.
    return IsMain() ? is_rank_pack_rank(rank) && LastRankPackID() != InstanceID() : is_pack_of_festival_rank(rank);
}

bool ProductPack::can_activate_previously_blocked_rank_pack(int target_rank) const {
    // Tests the given rank instead of the player's current one, so a pack that was held back when
    // its rank came can still start later, provided it has never run.
    return IsRankPack() && NumActivations() < 1 && CanActivateBase() && is_pack_of_festival_rank(target_rank);
}

bool ProductPack::is_rank_pack_rank(int rank) {
    // Ranks 10, 13, 16, 20, 23 and 26 qualify; 3 and 6 have the right last digit but lie below the
    // minimum.
    return rank >= RANK_PACK_RANK_MIN && std::ranges::count(RANK_PACK_LAST_DIGIT_RANKS, rank % 10) > 0;
}

bool ProductPack::is_pack_of_festival_rank(int rank) const {
    const auto* rank_packs = get_festival_pack_ranks(WorldType());
    // The table's id is a pattern, so the world is filled in before it is compared with the pack's
    // own id.
    return rank_packs && rank_packs->contains(rank) &&
           Engine::format(rank_packs->at(rank), WorldType()) == InstanceID();
}

const ProductPack::RankPacks* ProductPack::get_festival_pack_ranks(Trel::WorldType world_type) {
    const auto lineage_count = LineageEnums::get_lineages(world_type).size();
    // The tables live as long as the program, so callers may keep the pointer. Another number of
    // lineages needs both a table and a branch here.
    if (lineage_count == 2) return &RANK_PACKS_FESTIVAL_02;
    if (lineage_count == 3) return &RANK_PACKS_FESTIVAL_03;
    if (lineage_count == 4) return &RANK_PACKS_FESTIVAL_04;
    Ostrik::DebugManager::log_error(CATEGORY, fmt::format("Missing rank_packs for {} lineages", lineage_count));
    return nullptr;
}

int ProductPack::get_previous_festival_pack_rank(Trel::WorldType world_type, int current_rank) {
    const auto* rank_packs = get_festival_pack_ranks(world_type);
    if (!rank_packs) return -1;
    const auto above = rank_packs->upper_bound(current_rank);
    // With three lineages, rank 12 finds 13 as the next higher key and steps back to 10, while
    // rank 13 finds 16 and returns 13. Below 4 there is nothing to step back to, hence the check
    // for begin.
    return above == rank_packs->begin() ? -1 : std::prev(above)->first;
}

// Cycle packs

bool ProductPack::CanActivateCyclePack() const {
    if (IsMain()) {
        const int first_rank = ABVariables::SHOP_MAIN_CYCLE_PACK_PLAYER_RANK_REQUIREMENT->Value();
        // Comparing with the last id keeps one pack from filling two windows in a row in the main
        // world.
        if (PlayerRankManager::get_rank(WorldType()) < first_rank || LastCyclePackID() == InstanceID()) return false;
    }
    const auto is_rival = [this](const auto& pack) { return pack->IsCyclePack() && pack->WorldType() == WorldType(); };
    // One cycle pack at a time per world: another that is still active, even in its last chance,
    // keeps this one out.
    return std::ranges::none_of(s_active_packs, is_rival) && calculate_cycle_pack_time_remaining() > 0;
}

DateTime ProductPack::CyclePackDateTimeOrigin() {
    // The origin is the same for all packs, so it is worked out once per value of CurrentTime. The
    // empty optional differs from any time, which makes the first call calculate.
    if (s_cycle_pack_calculation_time != TimeManager::CurrentTime()) {
        s_cycle_pack_calculation_time = TimeManager::CurrentTime();
        s_cycle_pack_origin = calculate_cycle_pack_date_origin();
    }
    return s_cycle_pack_origin;
}

DateTime ProductPack::calculate_cycle_pack_date_origin() {
    DateTime day = TimeManager::Date();
    while (day.DayOfWeek() != Engine::DayOfWeek::Tuesday) day = day.add_days(-1);
    return TimeHelper::get_normalized_hour(day, CYCLE_PACK_ORIGIN_HOUR, day.Kind());
}

double ProductPack::calculate_cycle_pack_time_remaining() const {
    const double elapsed = (TimeManager::Date() - CyclePackDateTimeOrigin()).TotalSeconds();
    // On a Tuesday at 09:00 the origin is an hour ahead and elapsed is -3600. Without this check
    // the result would exceed the full duration before the window had opened.
    if (elapsed < 0) return 0;
    // With 72 hours, Thursday at 10:00 is 48 hours in and leaves 86400 seconds; from Friday at
    // 10:00 the result is 0.
    return std::max(0.0, m_definition->DurationHours() * TimeHelper::SECONDS_IN_HOUR - elapsed);
}

}  // namespace Trel
