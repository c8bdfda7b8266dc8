#pragma once

#include <string>

#include "engine/core/object.h"
#include "game/economy/lineages/lineage_enums.h"
#include "game/spine/definitions/season_definition.h"

namespace Trel {

/// The five investors, one for each lineage of the main world, and the player as a bidder.
ENGINE_ENUM(VorskID, Invalid = -1, Vorsk00, Vorsk01, Vorsk02, Vorsk03, Vorsk04, Player = 255);

ENGINE_ENUM(VorskTextureType, Invalid = -1, Bust = 200, Full = 600);

/// Who speaks a line of banter: the advisor who pitches, or the investor of a sector, under the sector's value.
ENGINE_ENUM(PitchCharacter, Invalid = -1, Entrepreneur = 0, Entertainment = 51420, Homegoods = 81513,
            Hospitality = 81519, Tech = 200503, Travel = 201801);

ENGINE_ENUM(PitchPosition, Invalid = -1, Bottom, Left, Right);

class VorskEnums {
public:
    static bool is_ai_vorsk(VorskID id) { return id != VorskID::Player && id != VorskID::Invalid; }
    static WorldType get_world(VorskID id) { return is_ai_vorsk(id) ? WorldType::Main : WorldType::Invalid; }
    static LineageType get_lineage(VorskID id);
};

/// Both are empty for what is no sector.
class SectorEnums {
public:
    static std::string get_display_name(SectorID sector);
    static std::string get_sprite_name(SectorID sector);
};

/// One line of a pitch's banter.
class PhraseDefinition {
public:
    static void describe(Engine::TypeInfo<PhraseDefinition>& type);

    PhraseDefinition() = default;
    PhraseDefinition(std::string key, PitchCharacter character, std::string pose, PitchPosition position)
        : m_key(std::move(key)), m_character(character), m_pose(std::move(pose)), m_position(position) {}

    const std::string& Key() const { return m_key; }
    PitchCharacter Character() const { return m_character; }
    const std::string& Pose() const { return m_pose; }
    PitchPosition Position() const { return m_position; }

private:
    std::string m_key;
    PitchCharacter m_character = PitchCharacter::Invalid;
    std::string m_pose;
    PitchPosition m_position = PitchPosition::Invalid;
};

}  // namespace Trel
