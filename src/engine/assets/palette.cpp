/*
 * Looks a colour up by name in the `Palette` asset, giving null for an unknown name or when that
 * asset does not load.
 */
#include "engine/assets/palette.h"

#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"

namespace Engine {

void Palette::describe(TypeInfo<Palette>& type) {
    type.base<DataAsset>().field("colors", &Palette::m_colors);
}

std::optional<Color> Palette::find(std::string_view name) {
    Types::add<Palette>();
    const auto palette = Resources::load<Palette>("Palette");
    if (!palette) return std::nullopt;
    // `std::less<>` in the map lets a `string_view` be looked up without building a string.
    const auto found = palette->m_colors.find(name);
    return found == palette->m_colors.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace Engine
