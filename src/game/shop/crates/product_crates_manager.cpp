/*
 * Serves crate ids by position from two lists, a finite starter sequence and a cycle that wraps
 * round. The static setup chooses a balance variant and hands it, with the resource folder, to the
 * base manager; the instance setup then has the definition check its cycle.
 */
#include "game/shop/crates/product_crates_manager.h"

#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "framework/config/ab_variables.h"
#include "game/economy/crates/crate_manager.h"

namespace Trel {

void ProductFreeCrateDefinition::describe(Engine::TypeInfo<ProductFreeCrateDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_crate_ftue", &ProductFreeCrateDefinition::m_crate_ftue)
        .field("m_crate_cycle", &ProductFreeCrateDefinition::m_crate_cycle);
}

void ProductFreeCrateDefinition::setup(WorldType world_type) const {
    // The check only logs: an unknown id stays in the cycle, and get_crate still returns it.
    if (!Engine::Device::IsDebugBuild()) return;
    for (const std::string& id : m_crate_cycle) {
        if (CrateManager::get_world_specific(world_type)->get_crate(id)) continue;
        Ostrik::DebugManager::log_error("ProductFreeCrateDefinition", fmt::format("Invalid Crate ID {}", id));
    }
}

std::string_view ProductFreeCrateDefinition::get_crate(int index) const {
    if (m_crate_cycle.empty()) return {};
    // A negative index counts as 0, since the modulo is unsigned and would turn it into a huge
    // number. With three crates, index 7 gives entry 1.
    return m_crate_cycle[std::max(index, 0) % m_crate_cycle.size()];
}

std::string_view ProductFreeCrateDefinition::get_crate_ftue(int index) const {
    if (index < 0 || index >= std::ssize(m_crate_ftue)) return {};
    return m_crate_ftue[index];
}

void ProductCratesManager::describe(Engine::TypeInfo<ProductCratesManager>& type) {
    type.base<Engine::DataAsset>().field("m_definition", &ProductCratesManager::m_definition);
}

void ProductCratesManager::setup(Trel::WorldType world_type) {
    // Stays unset for worlds other than the main one, which have no A/B variable here.
    std::optional<std::string_view> variant;
    if (world_type == Trel::WorldType::Main) {
        variant = Ostrik::ABVariables::SHOP_MAIN_FREE_CRATES_CYCLE_BALANCE_VARIANT->Value();
    }
    ManagerScriptableWorldSpecific::setup(variant, world_type, RESOURCE_FOLDER);
}

void ProductCratesManager::setup() {
    ManagerScriptable::setup();
    m_definition.setup(WorldType());
}

}  // namespace Trel
