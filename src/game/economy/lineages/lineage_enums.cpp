/*
 * Derives the world of each lineage from the enumerator's name, and each world's list from that.
 * Both tables are built on first use and kept for the whole run. Indexes and neighbours are
 * positions in a world's list, so the order of the enumerators matters as much as their names.
 */
#include "game/economy/lineages/lineage_enums.h"

#include "game/spine/text/string_helper.h"

namespace Trel {
namespace {

constexpr std::string_view NAME_PREFIX = "Lineage";
constexpr LineageType PAST_THE_END{0};

/// "LineageF06_02" belongs to "F06"; a name without a world to the main one.
WorldType world_in_name(std::string_view name) {
    // Skips "Lineage" and reads up to three characters. "Lineage03" leaves "03", which names no
    // world, hence Main.
    return Engine::enum_from_name<WorldType>(name.substr(NAME_PREFIX.size(), 3)).value_or(WorldType::Main);
}

int index_in(std::span<const LineageType> lineages, LineageType lineage) {
    const auto found = std::ranges::find(lineages, lineage);
    return found == lineages.end() ? -1 : static_cast<int>(found - lineages.begin());
}

LineageType step(WorldType world, LineageType lineage, int offset) {
    if (lineage == LineageType::Invalid) return LineageType::Invalid;
    const auto lineages = LineageEnums::get_lineages(world);
    // A lineage that isn't in this world has index -1, so its next is the world's first lineage
    // and its previous is 0.
    const int index = index_in(lineages, lineage) + offset;
    return index >= 0 && index < std::ssize(lineages) ? lineages[index] : PAST_THE_END;
}

}  // namespace

const Engine::OrderedMap<LineageType, WorldType>& LineageEnums::LINEAGE_TO_WORLD() {
    static const auto s_worlds = [] {
        Engine::OrderedMap<LineageType, WorldType> worlds;
        for (const auto lineage : Engine::enum_members<LineageType>()) {
            if (lineage != LineageType::Invalid) worlds[lineage] = world_in_name(Engine::enum_name(lineage));
        }
        return worlds;
    }();
    return s_worlds;
}

const Engine::OrderedMap<WorldType, std::vector<LineageType>>& LineageEnums::WORLD_LINEAGES() {
    static const auto s_lineages = [] {
        Engine::OrderedMap<WorldType, std::vector<LineageType>> lineages;
        // Keeps the order of LINEAGE_TO_WORLD, which `step` and `get_lineage_index` take as the
        // order of unlocking.
        for (const auto& [lineage, world] : LINEAGE_TO_WORLD()) lineages[world].push_back(lineage);
        return lineages;
    }();
    return s_lineages;
}

std::span<const LineageType> LineageEnums::get_lineages(WorldType world) {
    const auto* lineages = WORLD_LINEAGES().get(world);
    // The span views the static table, so it stays valid after the call.
    return lineages ? *lineages : std::span<const LineageType>();
}

WorldType LineageEnums::get_world(LineageType lineage) {
    return LINEAGE_TO_WORLD().value_or(lineage, WorldType::Invalid);
}

int LineageEnums::get_lineage_index(LineageType lineage) {
    // Counts within the lineage's own world: LineageF06_02 has index 2, as Lineage02 does.
    return index_in(get_lineages(get_world(lineage)), lineage);
}

LineageType LineageEnums::get_next(WorldType world, LineageType lineage) {
    return step(world, lineage, 1);
}

LineageType LineageEnums::get_previous(WorldType world, LineageType lineage) {
    return step(world, lineage, -1);
}

std::string LineageEnums::get_lineage_suffix(LineageType lineage) {
    return StringHelper::pascal_to_snake(StringHelper::remove(Engine::enum_name(lineage), {NAME_PREFIX}));
}

}  // namespace Trel
