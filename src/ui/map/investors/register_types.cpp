/*
 * Adds the investor bubbles and the locked lineage's card to the engine's type registry in one
 * call.
 */
#include "ui/map/investors/register_types.h"

#include "ui/map/investors/widget_lineage_locked.h"
#include "ui/map/investors/widget_lineage_vorsk.h"

namespace Trel {

void register_map_investor_types() {
    Engine::Types::add<WidgetVorskBase, WidgetLineageAvailableVorsk, WidgetLineageUnavailableVorsk,
                       WidgetLineageVorskIntroduction, WidgetLineageLocked>();
}

}  // namespace Trel
