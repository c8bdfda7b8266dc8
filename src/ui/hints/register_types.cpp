/*
 * Makes the three hint view components known to the engine's type registry in one call.
 */
#include "ui/hints/register_types.h"

#include "ui/hints/gives_way_to_arrows.h"
#include "ui/hints/widget_hint.h"
#include "ui/hints/widget_hint_banner.h"

namespace Trel {

void register_hint_view_types() {
    Engine::Types::add<WidgetHint, WidgetHintBanner, GivesWayToArrows>();
}

}  // namespace Trel
