#pragma once

#include "ui/core/widgets/widget_base.h"

namespace Trel {

/// A lineage's city backdrop on the map, chosen by the player's rank.
class WidgetMap : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetMap>& type);

    const Node& AnchorCurrencyLineageFlyoff() const { return m_anchor_currency_lineage_flyoff; }

private:
    Node m_anchor_currency_lineage_flyoff;
};

}  // namespace Trel
