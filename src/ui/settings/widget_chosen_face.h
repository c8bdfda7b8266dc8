#pragma once

#include "engine/scene/component.h"

namespace Trel {

class WidgetIcon;

/// The face that the player chose, where the player stands among others in a picture: each time it is enabled its
/// icon takes the chosen bust. Until one is chosen, the stand-in that it names shows instead.
class WidgetChosenFace : public Engine::Component {
public:
    static void describe(Engine::TypeInfo<WidgetChosenFace>& type);

protected:
    void on_enable() override;

private:
    Engine::Ref<WidgetIcon> m_icon_face;
    Engine::Ref<Engine::SceneObject> m_display_unchosen;
};

}  // namespace Trel
