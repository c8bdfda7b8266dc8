/*
 * Describes a text style and its asset to the reflection system, field by field, and looks a style
 * up by name in the asset that `Resources` loads.
 */
#include "engine/kit/widgets/text_styles.h"

#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"

namespace Engine {

void TextStyle::describe(TypeInfo<TextStyle>& type) {
    type.field("font_size", &TextStyle::font_size)
        .field("weight", &TextStyle::weight)
        .field("line_spacing", &TextStyle::line_spacing)
        .field("color", &TextStyle::color)
        .field("effect_color", &TextStyle::effect_color)
        .field("outline", &TextStyle::outline)
        .field("shadow", &TextStyle::shadow);
}

void TextStyles::describe(TypeInfo<TextStyles>& type) {
    type.base<DataAsset>().field("styles", &TextStyles::m_styles);
}

std::optional<TextStyle> TextStyles::find(std::string_view name) {
    const auto asset = Resources::load<TextStyles>("TextStyles");
    // A missing asset and an unknown name give the same empty answer. A found style is copied out
    // of the map.
    if (!asset) return std::nullopt;
    const auto found = asset->m_styles.find(name);
    return found != asset->m_styles.end() ? std::optional(found->second) : std::nullopt;
}

}  // namespace Engine
