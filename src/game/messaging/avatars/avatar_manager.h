#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/content/resources/resource_id.h"
#include "game/spine/definitions/definition_base.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

/// One portrait that the player may pick: the id names the bust, the portrait names the full figure.
class AvatarDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<AvatarDefinition>& type);

    const std::string& AvatarID() const { return m_avatar_id; }
    const std::string& AvatarPortrait() const { return m_avatar_portrait; }

private:
    std::string m_avatar_id;
    std::string m_avatar_portrait;
};

/// A definition with its two textures.
class Avatar {
public:
    explicit Avatar(const AvatarDefinition& definition);

    const AvatarDefinition& Definition() const { return m_definition; }
    const std::string& AvatarID() const { return m_definition.AvatarID(); }
    const std::string& AvatarPortrait() const { return m_definition.AvatarPortrait(); }
    const ResourceID& ResourceIDBust() const { return m_resource_id_bust; }
    const ResourceID& ResourceIDFull() const { return m_resource_id_full; }

private:
    AvatarDefinition m_definition;
    ResourceID m_resource_id_bust;
    ResourceID m_resource_id_full;
};

/// The avatars and the player's saved choice among them.
class AvatarManager : public ManagerScriptable<AvatarManager> {
public:
    static constexpr std::string_view RESOURCE_PATH_FORMAT_PORTRAIT = "Assets/Art/Textures/Avatars/T_{0}";
    static constexpr std::string_view SAVE_KEY_AVATAR_SELECTED_ID = "AvatarManager::AvatarSelectedID";

    static void describe(Engine::TypeInfo<AvatarManager>& type);

    void setup() override;

    static const std::vector<Avatar>& Avatars() { return m_avatars; }
    /// Null until the player has chosen.
    static const Avatar* AvatarSelected() { return m_avatar_selected; }
    static bool IsAvatarSelected() { return m_avatar_selected != nullptr; }
    static std::string SaveSystemDataAvatarSelectedID();
    static void set_save_system_data_avatar_selected_id(std::string_view avatar_id);

    /// The avatar whose id is the saved one; null for none or an id that no avatar has.
    static const Avatar* get_avatar_selected();
    static void save_avatar(std::string_view avatar_id);
    static ResourceID get_avatar_resource_id(std::string_view name);

    const std::vector<AvatarDefinition>& AvatarDefinitions() const { return m_avatar_definitions; }

private:
    static inline std::vector<Avatar> m_avatars;
    static inline const Avatar* m_avatar_selected = nullptr;

    std::vector<AvatarDefinition> m_avatar_definitions;
};

}  // namespace Trel
