#pragma once

#include "engine/async/task.h"
#include "ui/core/widgets/widget_base.h"

namespace Trel {

class BusinessSlot;

/// A panel that floats over a point of the city: it follows that point on screen every frame.
class WidgetMapBusinessBase : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetMapBusinessBase>& type);

    /// The point of the map that it follows.
    const Node& Anchor() const { return m_anchor; }
    Trel::BusinessSlot* BusinessSlot() const { return m_business_slot; }

    virtual Engine::Task<> populate_async(Trel::BusinessSlot* data, Node anchor);
    /// Follows the anchor.
    virtual void update();

protected:
    void on_create() override;
    void on_update() override { update(); }

    void reposition();
    /// What moves with the anchor: its own object unless a panel says otherwise.
    Node m_transform;

private:
    Node m_anchor;
    Trel::BusinessSlot* m_business_slot = nullptr;
};

}  // namespace Trel
