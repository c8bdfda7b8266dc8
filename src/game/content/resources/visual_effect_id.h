/*
 * Gives visual effects an id type of their own, built from a bare name or from a world type with
 * two path formats.
 */
#pragma once

#include "game/content/resources/resource_id.h"

namespace Trel {

class VisualEffect;

/// Names the template of an effect.
class VisualEffectID : public ResourceIDT<VisualEffect> {
public:
    // Ends in a slash, so a name can be appended directly.
    static constexpr std::string_view FOLDER = "Assets/Prefabs/VisualEffects/";

    using ResourceIDT::ResourceIDT;

    /// Null, with an error, for an empty name.
    static VisualEffectID from_name(std::string_view visual_effect_name);
};

class VisualEffectIDTrel : public VisualEffectID {
public:
    // Returns the base type, so callers hold a plain VisualEffectID; this class adds no state.
    template <class... Args>
    static VisualEffectID create(WorldType world_type, std::string_view resource_path_format_main,
                                 std::string_view resource_path_format_festival, const Args&... args) {
        return ResourceIDTrel::create_prefab(world_type, resource_path_format_main, resource_path_format_festival,
                                             args...);
    }
};

}  // namespace Trel
