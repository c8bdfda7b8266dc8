/*
 * Maps investors to lineages and sectors to localized names and sprite names, and registers the
 * fields of a banter line for reflection. Values outside the known range come back as Invalid or
 * as an empty text.
 */
#include "game/events/investors/vorsk_enums.h"

#include "engine/core/reflection/type_info.h"
#include "engine/core/text/strings.h"
#include "engine/kit/localization.h"

namespace Trel {
namespace {

bool is_sector(SectorID sector) {
    // Invalid is itself a declared member, so a membership test alone could accept it.
    return sector != SectorID::Invalid && Engine::is_enum_member(sector);
}

}  // namespace

LineageType VorskEnums::get_lineage(VorskID id) {
    // The id doubles as an index, 0 for Vorsk00 to 4 for Vorsk04, so the main world's list needs
    // at least five lineages, in the order of the investors. Player (255) and Invalid (-1) stop
    // here.
    if (id < VorskID::Vorsk00 || id > VorskID::Vorsk04) return LineageType::Invalid;
    return LineageEnums::get_lineages(WorldType::Main)[static_cast<int>(id)];
}

std::string SectorEnums::get_display_name(SectorID sector) {
    return is_sector(sector)
               ? Engine::Localization::Get("DISPLAY_NAME_" + Engine::to_upper_ascii(Engine::enum_name(sector)))
               : "";
}

std::string SectorEnums::get_sprite_name(SectorID sector) {
    return is_sector(sector) ? "IconSector" + Engine::enum_name(sector) : "";
}

void PhraseDefinition::describe(Engine::TypeInfo<PhraseDefinition>& type) {
    type.field("m_key", &PhraseDefinition::m_key)
        .field("m_character", &PhraseDefinition::m_character)
        .field("m_pose", &PhraseDefinition::m_pose)
        .field("m_position", &PhraseDefinition::m_position);
}

}  // namespace Trel
