/*
 * Adds three UI component types, the popup list among them, to the engine's types.
 */
#include "ui/core/kit/register_types.h"

#include "ui/core/kit/apply_scroll_view_settings.h"
#include "ui/core/kit/qv_popup_list.h"
#include "ui/core/kit/safe_area_settings.h"

namespace Trel {

void register_kit_addition_types() {
    Engine::Types::add<ApplyScrollViewSettings, QVPopupList, SafeAreaSettings>();
}

}  // namespace Trel
