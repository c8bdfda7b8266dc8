#pragma once

#include <string>
#include <vector>

#include "game/spine/definitions/definition_base.h"
#include "game/spine/managers/manager_scriptable_world_specific.h"

namespace Trel {

/// Which crates the free crate gives: a new player's sequence, then a cycle for ever.
class ProductFreeCrateDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<ProductFreeCrateDefinition>& type);

    /// Debug builds log the cycle's unknown crates.
    void setup(WorldType world_type) const;

    const std::vector<std::string>& CrateFTUE() const { return m_crate_ftue; }
    const std::vector<std::string>& CrateCycle() const { return m_crate_cycle; }

    /// Empty for an empty cycle.
    std::string_view get_crate(int index) const;
    /// Empty beyond the end.
    std::string_view get_crate_ftue(int index) const;

private:
    std::vector<std::string> m_crate_ftue;
    std::vector<std::string> m_crate_cycle;
};

/// A world's sequence of free crates.
class ProductCratesManager : public ManagerScriptableWorldSpecific<ProductCratesManager> {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "Products/Crates/";

    static void describe(Engine::TypeInfo<ProductCratesManager>& type);

    static void setup(Trel::WorldType world_type);
    void setup() override;

    const ProductFreeCrateDefinition& Definition() const { return m_definition; }
    std::string_view get_crate(int index) const { return m_definition.get_crate(index); }
    std::string_view get_crate_ftue(int index) const { return m_definition.get_crate_ftue(index); }

private:
    ProductFreeCrateDefinition m_definition;
};

}  // namespace Trel
