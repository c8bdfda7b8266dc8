#pragma once

#include <string>

#include "engine/async/task.h"
#include "engine/core/ref.h"

namespace Trel {

class WidgetIcon;

class ThemeHelper {
public:
    /// Shows the brand's variant of the sprite or, where it has none, the main game's icon of that name.
    static Engine::Task<> set_brand_icon_async(Engine::Ref<WidgetIcon> widget_icon, std::string sprite_id);
};

}  // namespace Trel
