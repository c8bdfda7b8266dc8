#pragma once

#include <vector>

#include "game/content/resources/resource_id.h"
#include "game/events/investors/vorsk_enums.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

/// The templates in which one investor strikes each pose.
class VorskPuppetDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<VorskPuppetDefinition>& type);

    Trel::VorskID VorskID() const { return m_vorsk_id; }

    /// For a pose that the puppet lacks, the fallback, or else its first. Null for no name or no poses at all.
    ResourceID get_pose_resource_id(std::string_view pose, std::string_view fallback) const;

private:
    struct Pose {
        static void describe(Engine::TypeInfo<Pose>& type);

        std::string m_pose;
        ResourceID m_resource_id;
    };

    Trel::VorskID m_vorsk_id = Trel::VorskID::Invalid;
    std::vector<Pose> m_poses;
};

class VorskPuppetSettings : public ManagerScriptable<VorskPuppetSettings> {
public:
    static void describe(Engine::TypeInfo<VorskPuppetSettings>& type);
    static Engine::Ref<VorskPuppetSettings> load() { return Data() ? Data() : load_resource("VorskPuppetSettings"); }

    static ResourceID get_pose_resource_id(VorskID id, std::string_view pose);

private:
    std::string m_fallback_pose;
    std::vector<VorskPuppetDefinition> m_vorsk_puppets;
};

}  // namespace Trel
