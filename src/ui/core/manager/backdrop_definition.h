#pragma once

#include "engine/core/named_enum.h"
#include "game/spine/definitions/definition_base.h"

namespace Trel {

/// The numbers are only keys: the definitions give the depths.
ENGINE_ENUM(BackdropType, Invalid = -1, Loading = 1250, Popup = 1650, Tutorial = 2050, TutorialFaint = 2055,
            World = 2350);

/// How dark the backdrop is for one type of request, and where it stands.
class BackdropDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<BackdropDefinition>& type);

    Trel::BackdropType BackdropType() const { return m_backdrop_type; }
    float Alpha() const { return m_alpha; }
    int Depth() const { return m_depth; }
    std::string DisplayName() const override { return std::string(Engine::enum_name(m_backdrop_type)); }

private:
    Trel::BackdropType m_backdrop_type = Trel::BackdropType::Invalid;
    float m_alpha = 0;
    int m_depth = 0;
};

}  // namespace Trel
