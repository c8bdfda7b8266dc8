#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/spine/definitions/definition_base.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

/// The players between two ranks of the main world, both included.
class PlayerSegmentDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<PlayerSegmentDefinition>& type);

    const std::string& SegmentId() const { return m_segment_id; }
    const std::string& SegmentIdComparable() const;
    int PlayerRankMin() const { return m_player_rank_min; }
    int PlayerRankMax() const { return m_player_rank_max; }

    bool has_rank(int rank) const { return m_player_rank_min <= rank && rank <= m_player_rank_max; }

private:
    std::string m_segment_id;
    int m_player_rank_min = 0;
    int m_player_rank_max = 0;
    mutable std::string m_segment_id_comparable;
};

/// Places the player in one of the groups at which offers are aimed.
class PlayerSegmentManager : public ManagerScriptable<PlayerSegmentManager> {
public:
    static constexpr std::string_view ASSET_FILE_PATH = "Managers/PlayerSegment/PlayerSegmentManager_Main_Default";
    static constexpr std::string_view SEGMENT_ALL = "all";
    static constexpr std::string_view SEGMENT_ALL_BUT_ONBOARDING = "allbutonboarding";
    static constexpr std::string_view SEGMENT_ONBOARDING = "onboarding";

    /// The old segment, which is null the first time, and the new one.
    static inline Engine::Event<const PlayerSegmentDefinition*, const PlayerSegmentDefinition*>
        on_segment_changed_event;

    static void describe(Engine::TypeInfo<PlayerSegmentManager>& type);

    static Engine::Ref<PlayerSegmentManager> load_manager() { return Data() ? Data() : load_resource(ASSET_FILE_PATH); }
    void setup() override;

    const std::vector<PlayerSegmentDefinition>& Definitions() const { return m_definitions; }

    /// Null while no row has matched; such a player is in no list.
    static const PlayerSegmentDefinition* Segment();
    static void refresh();

    /// `list` holds ids between commas, in any spacing and case.
    static bool is_lpv_current(std::string_view list);
    static bool is_current(const std::vector<std::string>& comparable_ids);

    /// Without white space, in lower case.
    static std::string to_comparable(std::string_view id);

private:
    static inline const PlayerSegmentDefinition* s_segment = nullptr;

    std::vector<PlayerSegmentDefinition> m_definitions;
};

}  // namespace Trel
