#include "ui/map/city/widget_map_transport.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_widget.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency.h"
#include "game/spine/text/string_helper.h"
#include "ui/hud/flyoffs/flyoffs.h"

namespace Trel {

void WidgetMapTransport::describe(Engine::TypeInfo<WidgetMapTransport>& type) {
    type.base<WidgetMapBusinessBase>().field("m_label_maturation_amount",
                                             &WidgetMapTransport::m_label_maturation_amount);
}

WidgetBase::Node WidgetMapTransport::AnchorFlyoff() const {
    return m_label_maturation_amount ? Node(&m_label_maturation_amount->Owner()) : nullptr;
}

Engine::Task<> WidgetMapTransport::populate_async(Trel::BusinessSlot* data, Node anchor) {
    co_await WidgetMapBusinessBase::populate_async(data, std::move(anchor));
    refresh();
}

void WidgetMapTransport::refresh() {
    WidgetMapBusinessBase::refresh();
    if (!BusinessSlot() || !m_label_maturation_amount) return;
    UIHelper::set_value(m_label_maturation_amount,
                        StringHelper::build_string(BusinessSlot()->DisplayMaturationAmount()));
}

void WidgetMapTransport::on_late_update() {
    WidgetMapBusinessBase::on_late_update();
    const Node bubble = m_label_maturation_amount ? m_label_maturation_amount->Owner().Parent() : nullptr;
    if (!bubble || !bubble->IsActiveInHierarchy()) return;
    const auto bounds = Engine::KitWidget::bounds_of_tree(*bubble, *bubble);
    if (!bounds) return;
    const Engine::Rect shown = Engine::Rect::between(Engine::Vec2(bubble->transform_point({bounds->Min(), 0})),
                                                     Engine::Vec2(bubble->transform_point({bounds->Max(), 0})));
    const float alpha = FlyoffVertical::is_under_a_rising_text(shown) ? 0.0f : 1.0f;
    for (const auto& widget : bubble->get_components_in_children<Engine::KitWidget>()) widget->set_alpha(alpha);
}

void WidgetMapTransport::add_listeners() {
    WidgetMapBusinessBase::add_listeners();
    // The texts that rise from the businesses set out clear of the load that it shows.
    FlyoffVertical::keep_clear_of(&Owner());
    if (!BusinessSlot()) return;
    Trel::BusinessSlot::add_business_maturation_changed_listener(
        BusinessSlot()->SlotID(), {this, &WidgetMapTransport::on_business_maturation_changed_listener});
    Currency::add_currency_change_listener(BusinessSlot()->CurrencyTypePoweredBy(),
                                           {this, &WidgetMapTransport::on_currency_change_listener});
}

void WidgetMapTransport::remove_listeners() {
    WidgetMapBusinessBase::remove_listeners();
    FlyoffVertical::forget(&Owner());
    if (!BusinessSlot()) return;
    Trel::BusinessSlot::remove_business_maturation_changed_listener(
        BusinessSlot()->SlotID(), {this, &WidgetMapTransport::on_business_maturation_changed_listener});
    Currency::remove_currency_change_listener(BusinessSlot()->CurrencyTypePoweredBy(),
                                              {this, &WidgetMapTransport::on_currency_change_listener});
}

}  // namespace Trel
