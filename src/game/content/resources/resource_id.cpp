/*
 * Builds ids from text and checks those read from content against the assets that exist.
 */
#include "game/content/resources/resource_id.h"

#include "engine/assets/resources.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/content/resources/visual_effect_id.h"

namespace Trel {

ResourceID::ResourceID(std::string_view full_path) {
    const auto dot = full_path.rfind('.');
    if (dot == full_path.npos) {
        Ostrik::DebugManager::log_error("ResourceID", fmt::format("No extension found for path {}", full_path));
        return;
    }
    // The dot stays with the extension: "Assets/UI/Shop.prefab" gives "Assets/UI/Shop" and
    // ".prefab", which Address() can join again unchanged.
    m_file_path = full_path.substr(0, dot);
    m_file_extension = full_path.substr(dot);
}

void ResourceID::read_field(const Engine::FieldInput& input) {
    *this = input.text.empty() ? ResourceID() : ResourceID(input.text);
    // Path and extension must match within the same asset kind. Empty text is accepted as a null
    // id, without a failure.
    const bool exists = std::ranges::any_of(Engine::Resources::Kinds(), [&](const Engine::AssetKind* kind) {
        return kind->extension == m_file_extension && kind->find_file(m_file_path);
    });
    if (!exists && !input.text.empty()) input.fail(fmt::format("there is no asset '{}'", input.text));
}

VisualEffectID VisualEffectID::from_name(std::string_view visual_effect_name) {
    // The name is only put into the path; whether such an asset exists is not checked here.
    if (!visual_effect_name.empty()) return {fmt::format("{}{}", FOLDER, visual_effect_name), ".prefab"};
    Ostrik::DebugManager::log_error("VisualEffectID: screen_name is empty");
    return {};
}

}  // namespace Trel
