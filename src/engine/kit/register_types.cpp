#include "engine/kit/register_types.h"

#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_root.h"
#include "engine/kit/widgets/kit_texture.h"

namespace Engine {

void register_kit_types() {
    Types::add<KitAnchor, KitBox, KitLabel, KitPanel, KitRoot, KitSprite, KitTexture, KitWidget, TextStyles>();
}

}  // namespace Engine
