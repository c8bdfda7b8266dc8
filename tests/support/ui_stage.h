#pragma once

#include <string_view>

#include "engine/scene/scene_object.h"

namespace Testing {

/// A camera and a kit root on the UI layer, with every class registered and the tests' own content at hand.
class UIStage {
public:
    explicit UIStage(int width = 540, int height = 960);

    Engine::Ref<Engine::SceneObject> Root() const { return m_root; }

    /// Makes a template, given as XML, under the root. Throws `ContentError`.
    Engine::Ref<Engine::SceneObject> add(std::string_view xml) const;

    /// The component on the object at that path under the root.
    template <class T>
    Engine::Ref<T> get(std::string_view path) const {
        return m_root->find_child(path)->get_component<T>();
    }

private:
    Engine::Ref<Engine::SceneObject> m_root;
};

}  // namespace Testing
