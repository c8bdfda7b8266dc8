#include "ui/map/city/widget_map_transport.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_widget.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency.h"
#include "game/spine/text/string_helper.h"
#include "ui/hints/widget_hint.h"
#include "ui/hud/flyoffs/flyoffs.h"

namespace Trel {

void WidgetMapTransport::describe(Engine::TypeInfo<WidgetMapTransport>& type) {
    type.base<WidgetMapBusinessBase>()
        .field("m_label_maturation_amount", &WidgetMapTransport::m_label_maturation_amount)
        .field("m_display_bubble", &WidgetMapTransport::m_display_bubble);
}

void WidgetMapTransport::keep_out_from_under(const Engine::Ref<Engine::KitWidget>& cover) {
    std::erase_if(s_covers, [](const Engine::Ref<Engine::KitWidget>& known) { return !known; });
    if (cover && std::ranges::count(s_covers, cover) == 0) s_covers.push_back(cover);
}

void WidgetMapTransport::forget_cover(const Engine::Ref<Engine::KitWidget>& cover) {
    std::erase_if(s_covers, [&](const Engine::Ref<Engine::KitWidget>& known) { return !known || known == cover; });
}

void WidgetMapTransport::on_create() {
    WidgetMapBusinessBase::on_create();
    if (m_display_bubble) m_bubble_place = m_display_bubble->LocalPosition();
}

void WidgetMapTransport::update() {
    WidgetMapBusinessBase::update();
    keep_clear();
}

std::vector<WidgetMapTransport::Cover> WidgetMapTransport::covers() {
    std::vector<Cover> found;
    for (const auto& cover : s_covers) {
        if (cover && cover->IsVisible()) found.push_back({cover->ScreenRect(), true});
    }
    // The arrow bobs: the load keeps out of the whole of its way, as its last frames drew it. Another arrow, or none,
    // starts that way afresh.
    if (WidgetHint::Shown() != m_hint) {
        m_hint = WidgetHint::Shown();
        m_arrow_rects.clear();
    }
    const Engine::Rect arrow = m_hint ? m_hint->ScreenRect() : Engine::Rect{};
    if (arrow.width > 0 && arrow.height > 0) {
        m_arrow_rects.push_back(arrow);
        if (m_arrow_rects.size() > ARROW_FRAMES) m_arrow_rects.pop_front();
    }
    if (!m_arrow_rects.empty()) {
        Engine::Rect way = m_arrow_rects.front();
        for (const Engine::Rect& rect : m_arrow_rects)
            way = Engine::Rect::between(glm::min(way.Min(), rect.Min()), glm::max(way.Max(), rect.Max()));
        found.push_back({way, false});
    }
    return found;
}

void WidgetMapTransport::keep_clear() {
    if (!m_display_bubble || !m_bubble_place) return;
    const auto bubble = m_display_bubble->get_component<Engine::KitWidget>();
    if (!bubble) return;
    m_display_bubble->set_local_position(*m_bubble_place);
    const Engine::Rect at = bubble->ScreenRect();
    const float height = bubble->LocalRect().height;
    if (at.height <= 0 || height <= 0) return;
    // A little room between the pill and what it steps away from.
    const float gap = at.height / 6;
    float shift = 0;
    const auto found = covers();
    // A step out from under one may lead under another; the second round settles that.
    for (int round = 0; round < 2; ++round) {
        for (const Cover& cover : found) {
            const Engine::Rect moved{at.x, at.y + shift, at.width, at.height};
            if (!moved.overlaps(cover.rect)) continue;
            const float up = cover.rect.y + cover.rect.height + gap - moved.y;
            const float down = moved.y + moved.height + gap - cover.rect.y;
            shift += cover.is_above_only || up <= down ? up : -down;
        }
    }
    if (shift != 0)
        m_display_bubble->set_local_position(*m_bubble_place + Engine::Vec3(0, shift * height / at.height, 0));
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
