/*
 * Declares the game's own layers on first use and names the layers it knows.
 */
#include "game/spine/helpers/layer_definitions.h"

#include "game/spine/text/string_cache.h"

namespace Trel {

void LayerDefinitions::declare() {
    // Called for their effect: each first call declares its layer, and the returned numbers are
    // not needed here.
    Map();
    MapSelected();
    RenderTexture();
}

int LayerDefinitions::Map() {
    // The static makes declare run once; later calls return the stored number.
    static const int s_layer_map = Engine::Layers::declare("Map");
    return s_layer_map;
}

int LayerDefinitions::MapSelected() {
    static const int s_layer_map_selected = Engine::Layers::declare("MapSelected");
    return s_layer_map_selected;
}

int LayerDefinitions::RenderTexture() {
    static const int s_layer_render_texture = Engine::Layers::declare("RenderTexture");
    return s_layer_render_texture;
}

std::string LayerDefinitions::get_name(int layer) {
    const bool is_ours = layer == UI() || is_map(layer) || layer == RenderTexture();
    // Any other layer gets the placeholder error text instead of its engine name.
    return is_ours ? Engine::Layers::name_of(layer) : std::string(StringCache::ERROR_TODO);
}

}  // namespace Trel
