/*
 * Finds the resource that shows an investor in a given pose. The static lookup picks the puppet by
 * its id and hands it the asset's fallback pose name, and the puppet then searches its own list.
 */
#include "game/events/investors/vorsk_puppet_settings.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {

void VorskPuppetDefinition::Pose::describe(Engine::TypeInfo<Pose>& type) {
    type.field("m_pose", &Pose::m_pose).field("m_resource_id", &Pose::m_resource_id);
}

void VorskPuppetDefinition::describe(Engine::TypeInfo<VorskPuppetDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_vorsk_id", &VorskPuppetDefinition::m_vorsk_id)
        .field("m_poses", &VorskPuppetDefinition::m_poses);
}

ResourceID VorskPuppetDefinition::get_pose_resource_id(std::string_view pose, std::string_view fallback) const {
    if (pose.empty() || m_poses.empty()) return {};

    // The first entry stands in until the loop meets the fallback. With poses Idle, Happy and Sad
    // and the fallback Happy, a request for Angry gives Happy; if the fallback is not listed
    // either, it gives Idle.
    const Pose* substitute = &m_poses.front();
    for (const Pose& entry : m_poses) {
        // An exact match returns at once, so a fallback that comes earlier in the list cannot win
        // over it.
        if (entry.m_pose == pose) return entry.m_resource_id;
        if (entry.m_pose == fallback) substitute = &entry;
    }
    return substitute->m_resource_id;
}

void VorskPuppetSettings::describe(Engine::TypeInfo<VorskPuppetSettings>& type) {
    type.base<Engine::DataAsset>()
        .field("m_fallback_pose", &VorskPuppetSettings::m_fallback_pose)
        .field("m_vorsk_puppets", &VorskPuppetSettings::m_vorsk_puppets);
}

ResourceID VorskPuppetSettings::get_pose_resource_id(VorskID id, std::string_view pose) {
    // This lookup does not load the asset itself, so it answers null until Data() is there.
    if (id == VorskID::Invalid || !Data()) return {};
    const auto& puppets = Data()->m_vorsk_puppets;
    // If two puppets share an id, the first one is used.
    const auto puppet = std::ranges::find(puppets, id, &VorskPuppetDefinition::VorskID);
    return puppet == puppets.end() ? ResourceID() : puppet->get_pose_resource_id(pose, Data()->m_fallback_pose);
}

}  // namespace Trel
