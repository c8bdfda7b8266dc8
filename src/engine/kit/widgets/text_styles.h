#pragma once

#include <map>

#include "engine/assets/asset.h"
#include "engine/render/canvas.h"
#include "engine/render/text/font.h"

namespace Engine {

struct TextStyle {
    static void describe(TypeInfo<TextStyle>& type);

    float font_size = 32;
    FontWeight weight = FontWeight::SemiBold;
    float line_spacing = 1.25f;
    Color color = Color::BLACK;
    /// Of the outline and the shadow.
    Color effect_color = Color::BLACK;
    float outline = 0;
    /// How far down the shadow falls.
    float shadow = 0;
};

/// The text styles that content calls by name: the data asset "TextStyles".
class TextStyles : public DataAsset {
public:
    /// Labels that name no style have this one.
    static constexpr std::string_view DEFAULT = "Body";

    static void describe(TypeInfo<TextStyles>& type);

    static std::optional<TextStyle> find(std::string_view name);

private:
    std::map<std::string, TextStyle, std::less<>> m_styles;
};

}  // namespace Engine
