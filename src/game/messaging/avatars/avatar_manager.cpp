/*
 * Turns the avatar definitions held by the asset into a shared list of avatars with their texture
 * ids, and keeps the player's choice as an id in the save. setup() has to run first: it fills the
 * list, then looks up the saved id in it. The selected avatar is a pointer into that list, so it
 * holds only until the next setup() rebuilds it.
 */
#include "game/messaging/avatars/avatar_manager.h"

#include <algorithm>

#include "engine/core/reflection/type_info.h"
#include "game/spine/saving/save_system.h"

namespace Trel {

void AvatarDefinition::describe(Engine::TypeInfo<AvatarDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_avatar_id", &AvatarDefinition::m_avatar_id)
        .field("m_avatar_portrait", &AvatarDefinition::m_avatar_portrait);
}

Avatar::Avatar(const AvatarDefinition& definition)
    : m_definition(definition),
      m_resource_id_bust(AvatarManager::get_avatar_resource_id(definition.AvatarID())),
      m_resource_id_full(AvatarManager::get_avatar_resource_id(definition.AvatarPortrait())) {}

void AvatarManager::describe(Engine::TypeInfo<AvatarManager>& type) {
    type.base<Engine::DataAsset>().field("m_avatar_definitions", &AvatarManager::m_avatar_definitions);
}

void AvatarManager::setup() {
    ManagerScriptable::setup();
    // Cleared before the list, because it points at an element that clear() destroys.
    m_avatar_selected = nullptr;
    m_avatars.clear();
    m_avatars.reserve(m_avatar_definitions.size());
    for (const auto& definition : m_avatar_definitions) m_avatars.emplace_back(definition);
    // Needs the filled list: any earlier, the lookup would give null even with a saved choice.
    m_avatar_selected = get_avatar_selected();
}

std::string AvatarManager::SaveSystemDataAvatarSelectedID() {
    return SaveSystem::get_string(SAVE_KEY_AVATAR_SELECTED_ID);
}

void AvatarManager::set_save_system_data_avatar_selected_id(std::string_view avatar_id) {
    SaveSystem::set_string(SAVE_KEY_AVATAR_SELECTED_ID, avatar_id);
}

const Avatar* AvatarManager::get_avatar_selected() {
    const std::string saved = SaveSystemDataAvatarSelectedID();
    if (saved.empty()) return nullptr;
    // If two avatars share an id, the first in definition order is found.
    const auto found = std::ranges::find(m_avatars, saved, &Avatar::AvatarID);
    return found == m_avatars.end() ? nullptr : &*found;
}

void AvatarManager::save_avatar(std::string_view avatar_id) {
    // The save is written first because the lookup reads the id back from it. An id that no avatar
    // has is stored all the same, and the selection becomes null.
    set_save_system_data_avatar_selected_id(avatar_id);
    m_avatar_selected = get_avatar_selected();
}

ResourceID AvatarManager::get_avatar_resource_id(std::string_view name) {
    return ResourceIDTrel::create_texture(WorldType::Main, RESOURCE_PATH_FORMAT_PORTRAIT, "", name);
}

}  // namespace Trel
