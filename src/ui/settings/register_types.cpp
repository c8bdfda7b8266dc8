/*
 * Adds the two settings screens and the three widgets that they use to the engine's reflected
 * types, in a single call.
 */
#include "ui/settings/register_types.h"

#include "engine/core/reflection/type.h"
#include "ui/settings/screen_avatar_selection.h"
#include "ui/settings/screen_settings.h"
#include "ui/settings/widget_avatar.h"
#include "ui/settings/widget_chosen_face.h"
#include "ui/settings/widget_language_list.h"

namespace Trel {

void register_settings_types() {
    Engine::Types::add<ScreenAvatarSelection, ScreenSettings, WidgetAvatar, WidgetChosenFace, WidgetLanguageList>();
}

}  // namespace Trel
