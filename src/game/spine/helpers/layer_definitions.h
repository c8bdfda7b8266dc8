#pragma once

#include <string>

#include "engine/scene/scene_object.h"

namespace Trel {

/// The layers that the game's cameras tell apart.
class LayerDefinitions {
public:
    /// Makes them known to templates.
    static void declare();

    static int Map();
    static int MapSelected();
    static int UI() { return Engine::Layers::UI; }
    static int RenderTexture();

    static std::string get_name(int layer);

    static bool is_map(int layer) { return layer == Map() || layer == MapSelected(); }
    static bool is_map(Engine::Ref<Engine::Component> component) {
        return component && is_map(component->Owner().Layer());
    }
};

}  // namespace Trel
