#pragma once

#include "ui/map/panels/widget_map_business_base.h"

namespace Trel {

class Currency;

/// The amount that a truck carries, floating over it while the player is new.
class WidgetMapTransport : public WidgetMapBusinessBase {
public:
    static void describe(Engine::TypeInfo<WidgetMapTransport>& type);

    /// Null without a label.
    Node AnchorFlyoff() const;

    Engine::Task<> populate_async(Trel::BusinessSlot* data, Node anchor) override;
    void refresh() override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    /// Its pill steps out of sight while an amount that rises stands over it, so that the two figures never lie over
    /// each other; it shows again once the amount has gone by.
    void on_late_update() override;

private:
    void on_business_maturation_changed_listener() { refresh(); }
    void on_currency_change_listener(Currency&, double, std::string_view) { refresh(); }

    Label m_label_maturation_amount;
};

}  // namespace Trel
