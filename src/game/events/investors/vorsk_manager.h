#pragma once

#include "game/content/resources/resource_id.h"
#include "game/events/investors/vorsk_enums.h"

namespace Trel {

/// The name and the portraits of each lineage's investor. What has none gives an empty text or a null id.
class VorskManager {
public:
    static void setup();

    static std::string get_vorsk_display_name(LineageType lineage);
    static std::string get_vorsk_display_name(VorskID id) {
        return get_vorsk_display_name(VorskEnums::get_lineage(id));
    }

    static ResourceID get_vorsk_texture_name(LineageType lineage, VorskTextureType type);
    static ResourceID get_vorsk_texture_name(VorskID id, VorskTextureType type);
    static ResourceID get_vorsk_player_texture_name(VorskTextureType type);
};

}  // namespace Trel
