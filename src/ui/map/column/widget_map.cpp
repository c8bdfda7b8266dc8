/*
 * Exposes the backdrop's flyoff anchor to reflection, on top of the base widget's own description.
 */
#include "ui/map/column/widget_map.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {

void WidgetMap::describe(Engine::TypeInfo<WidgetMap>& type) {
    type.base<WidgetBase>().field("m_anchor_currency_lineage_flyoff", &WidgetMap::m_anchor_currency_lineage_flyoff);
}

}  // namespace Trel
