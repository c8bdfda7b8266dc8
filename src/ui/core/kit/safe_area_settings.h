#pragma once

#include "engine/scene/scene_object.h"

namespace Trel {

/// Draws the edges of the widget on its object inwards, clear of the screen's notches and rounded corners.
class SafeAreaSettings : public Engine::Component {
public:
    /// Top, bottom, left, right.
    using Edges = std::array<float, 4>;

    static void describe(Engine::TypeInfo<SafeAreaSettings>& type);

    /// The object of the one that was created last.
    static Engine::Ref<Engine::SceneObject> Latest() { return s_latest; }

protected:
    void on_create() override;

private:
    static inline Engine::Ref<Engine::SceneObject> s_latest;

    Edges m_safe_area_multiplier{1, 1, 1, 1};
    Edges m_editor_test_bounds{};
};

}  // namespace Trel
