/*
 * Enters the colour and theme types of the game's content in the engine's type registry, one call
 * for each group; a new type of either kind joins its list.
 */
#include "game/content/register_types.h"

#include "engine/core/reflection/type.h"
#include "game/content/colors/apply_trel_colors.h"
#include "game/content/colors/trel_colors.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/content/themes/theme_resource_loader.h"
#include "game/content/themes/theme_target.h"

namespace Trel {

void register_content_types() {
    Engine::Types::add<ApplyTrelColors, TrelColors>();
    Engine::Types::add<ThemeManager, ThemeManagerTrel, ThemeResourceLoader, ThemeResourceLoaderBrand, ThemeTarget,
                       ThemeTargetBrand>();
}

}  // namespace Trel
