/*
 * Finds the table row that holds the player's main world rank and tells whether that segment is
 * named in a list of ids. Setup listens for rank changes, and each one runs refresh, which moves
 * the shared segment pointer and raises an event when the row differs. The list checks go through
 * Segment, which tries a refresh while nothing has matched yet. Ids are compared in one normal
 * form, without white space and in lower case.
 */
#include "game/shop/offers/player_segment_manager.h"

#include "engine/core/reflection/type_info.h"
#include "engine/core/text/strings.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/text/string_helper.h"

namespace Trel {
namespace {

void on_player_rank_changed_listener(WorldType, int, int, const PlayerRankManager::Rewards&) {
    PlayerSegmentManager::refresh();
}

}  // namespace

void PlayerSegmentDefinition::describe(Engine::TypeInfo<PlayerSegmentDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_segment_id", &PlayerSegmentDefinition::m_segment_id)
        .field("m_player_rank_min", &PlayerSegmentDefinition::m_player_rank_min)
        .field("m_player_rank_max", &PlayerSegmentDefinition::m_player_rank_max);
}

const std::string& PlayerSegmentDefinition::SegmentIdComparable() const {
    // Worked out on first use and then kept, so a later change to m_segment_id would not show
    // here.
    if (m_segment_id_comparable.empty()) m_segment_id_comparable = PlayerSegmentManager::to_comparable(m_segment_id);
    return m_segment_id_comparable;
}

void PlayerSegmentManager::describe(Engine::TypeInfo<PlayerSegmentManager>& type) {
    type.base<Engine::DataAsset>().field("m_definitions", &PlayerSegmentManager::m_definitions);
}

void PlayerSegmentManager::setup() {
    ManagerScriptable::setup();
    // Unsubscribing first keeps a repeated setup from registering the listener twice.
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(&on_player_rank_changed_listener);
    PlayerRankManager::on_player_rank_changed_event.subscribe(&on_player_rank_changed_listener);
    refresh();
}

const PlayerSegmentDefinition* PlayerSegmentManager::Segment() {
    // This getter can therefore raise on_segment_changed_event.
    if (!s_segment) refresh();
    return s_segment;
}

void PlayerSegmentManager::refresh() {
    if (!Data()) return;
    const int rank = PlayerRankManager::get_rank(WorldType::Main);
    const auto& rows = Data()->m_definitions;
    // The first match wins: with rows 1 to 5 and 5 to 9, rank 5 lands in the first.
    const auto row = std::ranges::find_if(rows, [rank](const auto& candidate) { return candidate.has_rank(rank); });
    // A rank without a row keeps the segment; the shop check reports the gap in the table.
    if (row == rows.end()) return;
    // The pointer leads into m_definitions, so that vector must not change while it is held. It
    // moves before the event, so listeners that call Segment get the new row.
    const auto* old_segment = std::exchange(s_segment, &*row);
    if (old_segment != s_segment) on_segment_changed_event.raise(old_segment, s_segment);
}

bool PlayerSegmentManager::is_lpv_current(std::string_view list) {
    return !list.empty() && is_current(Engine::split(to_comparable(list), ','));
}

// The ids must already be in comparable form: "All" would match nothing. Without a segment even
// "all" fails.
bool PlayerSegmentManager::is_current(const std::vector<std::string>& comparable_ids) {
    const auto* segment = Segment();
    if (!segment) return false;
    const std::string& current = segment->SegmentIdComparable();
    return std::ranges::any_of(comparable_ids, [&](const std::string& id) {
        return id == current || id == SEGMENT_ALL ||
               (id == SEGMENT_ALL_BUT_ONBOARDING && current != SEGMENT_ONBOARDING);
    });
}

std::string PlayerSegmentManager::to_comparable(std::string_view id) {
    return Engine::to_lower(StringHelper::remove_whitespace(id));
}

}  // namespace Trel
