#pragma once

#include <map>

#include "engine/assets/asset.h"
#include "engine/core/geometry.h"

namespace Engine {

/// The colours that content calls by name: the data asset "Palette".
class Palette : public DataAsset {
public:
    static void describe(TypeInfo<Palette>& type);

    static std::optional<Color> find(std::string_view name);

private:
    std::map<std::string, Color, std::less<>> m_colors;
};

}  // namespace Engine
