#include "ui/map/city/widget_map_transport.h"

#include <algorithm>
#include <typeinfo>

#include <glm/common.hpp>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_widget.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_manager.h"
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

namespace {

/// The name of a lesson's arrow.
constexpr std::string_view LESSON_ARROW = "Arrow";

/// What the widget draws, when it draws anything: none for a mere frame, or for one out of sight.
std::optional<Engine::Rect> drawn_rect(const Engine::KitWidget& widget) {
    if (!widget.HasContent() || typeid(widget) == typeid(Engine::KitWidget) || !widget.IsVisible()) return std::nullopt;
    const Engine::Rect rect = widget.ScreenRect();
    if (rect.width <= 0 || rect.height <= 0) return std::nullopt;
    return rect;
}

/// Everything drawn on and under `top`.
std::vector<Engine::Rect> drawn_rects(Engine::SceneObject& top) {
    std::vector<Engine::Rect> found;
    for (const auto& widget : top.get_components_in_children<Engine::KitWidget>()) {
        if (const auto rect = drawn_rect(*widget)) found.push_back(*rect);
    }
    return found;
}

Engine::Rect around(const std::vector<Engine::Rect>& rects) {
    Engine::Rect all = rects.front();
    for (const Engine::Rect& rect : rects)
        all = Engine::Rect::between(glm::min(all.Min(), rect.Min()), glm::max(all.Max(), rect.Max()));
    return all;
}

}  // namespace

void WidgetMapTransport::Ways::add(std::vector<Cover>& found, const void* owner, std::vector<Engine::Rect> arrows) {
    if (owner != of || (!frames.empty() && !arrows.empty() && frames.back().size() != arrows.size())) {
        of = owner;
        frames.clear();
    }
    if (!arrows.empty()) {
        frames.push_back(std::move(arrows));
        if (frames.size() > ARROW_FRAMES) frames.pop_front();
    }
    if (frames.empty()) return;
    for (std::size_t index = 0; index < frames.back().size(); ++index) {
        std::vector<Engine::Rect> way;
        for (const auto& frame : frames) way.push_back(frame[index]);
        found.push_back({around(way), Cover::Kind::Aside});
    }
}

void WidgetMapTransport::add_cards(std::vector<Cover>& found) const {
    // The cards share the map's panel with the loads, which ride under them as their trucks do.
    if (const Node panel = Owner().Parent()) {
        for (int index = 0; index < panel->ChildCount(); ++index) {
            const Node child = panel->child(index);
            if (!child->IsActiveInHierarchy() || !child->get_component<WidgetMapBusinessBase>() ||
                child->get_component<WidgetMapTransport>())
                continue;
            for (const Engine::Rect& rect : drawn_rects(*child)) found.push_back({rect, Cover::Kind::Over});
        }
    }
    // A lesson's card stands over the whole map.
    const auto lesson = TutorialManager::CurrentTutorial();
    const Node box = lesson && lesson->Owner().IsActiveInHierarchy() ? lesson->Owner().find_child("Box") : nullptr;
    if (box && box->IsActiveInHierarchy()) {
        for (const Engine::Rect& rect : drawn_rects(*box)) found.push_back({rect, Cover::Kind::Over});
    }
}

std::vector<Engine::Rect> WidgetMapTransport::arrows_now() {
    std::vector<Engine::Rect> found;
    if (const auto& hint = WidgetHint::Shown()) {
        const Engine::Rect arrow = hint->ScreenRect();
        if (arrow.width > 0 && arrow.height > 0) found.push_back(arrow);
    }
    const auto lesson = TutorialManager::CurrentTutorial();
    if (lesson && lesson->Owner().IsActiveInHierarchy()) {
        // Each of its arrows, with the bob that carries it, stands under the name the lessons give it.
        lesson->Owner().walk([&](Engine::SceneObject& object) {
            if (!object.IsActiveInHierarchy()) return false;
            if (object.Name() != LESSON_ARROW) return true;
            const auto drawn = drawn_rects(object);
            if (!drawn.empty()) found.push_back(around(drawn));
            return false;
        });
    }
    return found;
}

std::vector<WidgetMapTransport::Cover> WidgetMapTransport::covers() {
    std::vector<Cover> found;
    for (const auto& cover : s_covers) {
        if (cover && cover->IsVisible()) found.push_back({cover->ScreenRect(), Cover::Kind::Foot});
    }
    // An arrow bobs: the load keeps out of the whole of its way, as its last frames drew it. Another hint or lesson
    // starts those ways afresh.
    const auto& hint = WidgetHint::Shown();
    m_arrows.add(found, hint ? static_cast<const void*>(hint.get()) : TutorialManager::CurrentTutorial().get(),
                 arrows_now());
    add_cards(found);
    return found;
}

void WidgetMapTransport::keep_clear() {
    m_is_covered = false;
    if (!m_display_bubble || !m_bubble_place) return;
    const auto bubble = m_display_bubble->get_component<Engine::KitWidget>();
    if (!bubble) return;
    m_display_bubble->set_local_position(*m_bubble_place);
    const Engine::Rect at = bubble->ScreenRect();
    const float height = bubble->LocalRect().height;
    if (at.height <= 0 || height <= 0) return;
    // Screen pixels to a unit of the pill's place, and the truck's own point under the pill.
    const float per_unit = at.height / height;
    const Engine::Vec2 truck{at.Center().x, at.Center().y - m_bubble_place->y * per_unit};
    // A little room between the pill and what it steps away from.
    const float gap = at.height / 6;
    float shift = 0;
    const auto found = covers();
    for (const Cover& cover : found) {
        // A truck behind what stands at the city's foot carries its load out of sight with it.
        if (cover.kind == Cover::Kind::Foot && truck.x >= cover.rect.x && truck.x <= cover.rect.x + cover.rect.width &&
            truck.y <= cover.rect.y + cover.rect.height) {
            m_is_covered = true;
            return;
        }
    }
    // A step out from under one may lead under another; the second round settles that.
    for (int round = 0; round < 2; ++round) {
        for (const Cover& cover : found) {
            if (cover.kind == Cover::Kind::Over) continue;
            const Engine::Rect moved{at.x, at.y + shift, at.width, at.height};
            if (!moved.overlaps(cover.rect)) continue;
            const float up = cover.rect.y + cover.rect.height + gap - moved.y;
            const float down = moved.y + moved.height + gap - cover.rect.y;
            shift += cover.kind == Cover::Kind::Foot || up <= down ? up : -down;
        }
    }
    // Where it is still under something, it shows none of itself rather than a part.
    const Engine::Rect moved{at.x, at.y + shift, at.width, at.height};
    m_is_covered = std::ranges::any_of(found, [&](const Cover& cover) { return moved.overlaps(cover.rect); });
    if (shift != 0) m_display_bubble->set_local_position(*m_bubble_place + Engine::Vec3(0, shift / per_unit, 0));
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
    // An arrow that came or turned after the pill took its place this frame covers it until the next.
    const auto pill = m_display_bubble ? m_display_bubble->get_component<Engine::KitWidget>() : nullptr;
    const Engine::Rect on_screen = pill ? pill->ScreenRect() : Engine::Rect{};
    const bool is_under_an_arrow =
        std::ranges::any_of(arrows_now(), [&](const Engine::Rect& arrow) { return pill && on_screen.overlaps(arrow); });
    const float alpha =
        m_is_covered || is_under_an_arrow || FlyoffVertical::is_under_a_rising_text(shown) ? 0.0f : 1.0f;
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
