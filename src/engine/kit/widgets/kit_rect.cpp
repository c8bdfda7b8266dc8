/*
 * Sizes and places a rectangle by its own numbers, its anchors or a side of its container, and
 * tells the rectangles below when it changes. `update_anchors` asks `place_of` for the edges,
 * stores the size and moves the pivot; a change goes to `rect_changed`, which updates the
 * followers and then raises the size event. A follower that changes does the same in turn, so a
 * change spreads downwards. `m_is_live` is set between enabling and disabling; without it anchors
 * are not applied, and `GivenSize` works the size out when asked.
 */
#include "engine/kit/widgets/kit_rect.h"

#include <glm/common.hpp>

#include "engine/core/console.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_margins.h"
#include "engine/kit/widgets/kit_panel.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

/// The lesser and the greater edge along x and along y.
constexpr KitEdge EDGES[2][2] = {{KitEdge::Left, KitEdge::Right}, {KitEdge::Bottom, KitEdge::Top}};

bool is_greater(KitEdge edge) {
    return edge == KitEdge::Right || edge == KitEdge::Top;
}

AnchorPoint inside_container(KitEdge edge, float margin) {
    // Margins count inwards, so 12 becomes 12 on the left and -12 on the right; fractions are cut
    // off, 7.9 to 7.
    const int pixels = static_cast<int>(margin);
    return {nullptr, is_greater(edge) ? 1.0f : 0.0f, is_greater(edge) ? -pixels : pixels, true};
}

template <class Convert>
Rect bounds_of(const std::array<Vec3, 4>& corners, const Convert& convert) {
    // The limits start inside out, so the first corner replaces both. All four corners are needed,
    // because a rotation can make any of them the outermost.
    Vec2 least(std::numeric_limits<float>::max()), most = -least;
    for (const Vec3& corner : corners) {
        const Vec2 point(convert(corner));
        least = glm::min(least, point);
        most = glm::max(most, point);
    }
    return Rect::between(least, most);
}

}  // namespace

Vec2 point_of(KitSide side) {
    // Clockwise from the bottom left with the centre last; the order has to match `KitSide`. A
    // value beyond it makes `at` throw.
    static constexpr std::array<Vec2, 9> POINTS{
        {{0, 0}, {0, 0.5f}, {0, 1}, {0.5f, 1}, {1, 1}, {1, 0.5f}, {1, 0}, {0.5f, 0}, {0.5f, 0.5f}}};
    return POINTS.at(static_cast<std::size_t>(side));
}

void AnchorPoint::read_field(const FieldInput& input) {
    const auto items = exact_items(input, 3);
    read_value(target, items[0]);
    read_value(relative, items[1]);
    read_value(absolute, items[2]);
    is_set = true;
}

void AnchorPoint::relink(const Relink& twin_of) {
    relink_value(target, twin_of);
}

void KitMargins::read_field(const FieldInput& input) {
    const auto items = input.items();
    if (items.empty() || items.size() == 3 || items.size() > 4) input.fail("margins are 1, 2 or 4 numbers");
    for (std::size_t edge = 0; edge < edges.size(); ++edge) {
        // The edges run left, top, right, bottom, so for "8,4" the remainder picks 8, 4, 8, 4, and
        // a single item serves all four.
        const FieldInput& item = items[edge % items.size()];
        if (item.text != "_") read_value(edges[edge], item);
    }
}

std::optional<AnchorPoint> KitMargins::anchor(KitEdge edge) const {
    const auto& margin = edges[static_cast<int>(edge)];
    if (!margin) return std::nullopt;
    return inside_container(edge, *margin);
}

/// What `fill` reads.
struct KitRect::Margins : KitMargins {};

void KitRect::describe(TypeInfo<KitRect>& type) {
    type.base<Drawable>()
        .property("size", &KitRect::GivenSize, &KitRect::set_size)
        .property("width", &KitRect::GivenWidth, &KitRect::set_given_width)
        .property("height", &KitRect::GivenHeight, &KitRect::set_given_height)
        .property("pivot", &KitRect::OwnPivot, &KitRect::set_own_pivot)
        .property("anchor", &KitRect::OwnSide, &KitRect::set_own_side)
        .property("offset", &KitRect::PixelOffset, &KitRect::set_pixel_offset)
        .property("fill", nullptr, &KitRect::set_margins)
        .property("left", &KitRect::edge_anchor<KitEdge::Left>, &KitRect::set_edge_anchor<KitEdge::Left>)
        .property("top", &KitRect::edge_anchor<KitEdge::Top>, &KitRect::set_edge_anchor<KitEdge::Top>)
        .property("right", &KitRect::edge_anchor<KitEdge::Right>, &KitRect::set_edge_anchor<KitEdge::Right>)
        .property("bottom", &KitRect::edge_anchor<KitEdge::Bottom>, &KitRect::set_edge_anchor<KitEdge::Bottom>)
        .property("alpha", &KitRect::Alpha, &KitRect::set_alpha);
}

// Anchors are applied only while it is active, but a view measures its parts before they are.
Vec2 KitRect::GivenSize() const {
    // While live, `update_anchors` has already stored the anchored size in `m_size`.
    if (m_is_live || !IsAnchored()) return m_size;
    const auto container = Container();
    if (!container) return m_size;

    const Rect area = container->LocalRect();
    Vec2 size = m_size;
    for (int axis = 0; axis < 2; ++axis) {
        const AnchorPoint &least = anchor(EDGES[axis][0]), &most = anchor(EDGES[axis][1]);
        // An axis is worked out when the container holds both of its edges: margins of 10 and 20
        // in a width of 300 give 280 - 10 = 270. Otherwise `m_size` stands.
        if (!least.is_set || !most.is_set || least.target || most.target) continue;
        size[axis] = std::round(std::max(*place_of(most, axis, area) - *place_of(least, axis, area), 0.0f));
    }
    return size;
}

Vec2 KitRect::Size() const {
    const Vec2 given = GivenSize();
    if (given.x >= 0 && given.y >= 0) return constrained(given);
    // A negative given size means the natural one. The 0.01 keeps rounding noise from adding a
    // pixel: 50.004 becomes 50, while 50.3 becomes 51.
    const Vec2 natural = glm::ceil(NaturalSize() - 0.01f);
    return constrained({given.x < 0 ? natural.x : given.x, given.y < 0 ? natural.y : given.y});
}

void KitRect::set_size(Vec2 size) {
    // Rounded before the comparison, so a change that ends on the same pixel is not reported.
    size = glm::round(size);
    if (std::exchange(m_size, size) != size) rect_changed();
}

void KitRect::set_own_pivot(std::optional<KitSide> pivot) {
    if (std::exchange(m_pivot, pivot) != pivot) rect_changed();
}

void KitRect::set_own_side(std::optional<KitSide> side) {
    if (std::exchange(m_side, side) != side) rect_changed();
}

void KitRect::set_pixel_offset(Vec2 offset) {
    m_offset = offset;
    anchors_changed();
}

Rect KitRect::LocalRect() const {
    const Vec2 size = Size();
    // The pivot is the object's origin: a width of 100 with the pivot at 0.5 begins at -50.
    const Vec2 corner = -size * PivotOffset();
    return {corner.x, corner.y, size.x, size.y};
}

std::array<Vec3, 4> KitRect::corners_of(const Rect& rect) const {
    const auto at = [&](float x, float y) { return Owner().transform_point({x, y, 0}); };
    return {at(rect.x, rect.y), at(rect.x, rect.Max().y), at(rect.Max().x, rect.Max().y), at(rect.Max().x, rect.y)};
}

Rect KitRect::bounds_in(const SceneObject& space) const {
    if (!Owner().is_inside(space)) {
        return bounds_of(corners_of(LocalRect()), [&](Vec3 corner) { return space.inverse_transform_point(corner); });
    }
    return placement_within(Owner(), &space).bounds_of(LocalRect());
}

Rect KitRect::ScreenRect() const {
    const auto camera = Camera::seeing(Owner());
    // `WorldCorners` of a panel is its clip and not its region, so the result is what is seen of
    // it.
    return camera ? bounds_of(WorldCorners(), [&](Vec3 corner) { return camera->world_to_screen(corner); }) : Rect{};
}

float KitRect::FinalAlpha() const {
    // The alphas of enabled rectangles multiply on the way up to the root: 0.5 below a panel of
    // 0.8 gives 0.4.
    float alpha = 1;
    for (Ref<SceneObject> object = &Owner(); object; object = object->Parent()) {
        // On its own object, only panels and the widgets before it pass theirs on.
        bool is_past_self = false;
        for (const auto& rect : object->get_components<KitRect>()) {
            if (rect->IsEnabled() && (!is_past_self || rect->IsGroup())) alpha *= rect->Alpha();
            is_past_self |= rect == this;
        }
    }
    return alpha;
}

Ref<KitPanel> KitRect::Panel() const {
    return Owner().get_component_in_parent<KitPanel>();
}

Ref<KitRect> KitRect::Container() const {
    for (auto object = Owner().Parent(); object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            auto* rect = dynamic_cast<KitRect*>(component.get());
            // A rectangle without an area is passed over; such a panel would just hand on its own
            // container's.
            if (rect && rect->HasArea()) return rect;
        }
    }
    return nullptr;
}

void KitRect::set_anchor(KitEdge edge, const AnchorPoint& point) {
    m_anchors[static_cast<int>(edge)] = point;
    anchors_changed();
}

void KitRect::set_anchor_offset(KitEdge edge, int absolute) {
    // An unset edge begins at the container's own edge. `absolute` is signed, unlike a margin: -8
    // on the right is 8 pixels in.
    AnchorPoint point = anchor(edge).is_set ? anchor(edge) : inside_container(edge, 0);
    point.absolute = absolute;
    set_anchor(edge, point);
}

void KitRect::fill(const Insets& margins) {
    Margins edges;
    edges.edges = {margins.left, margins.top, margins.right, margins.bottom};
    set_margins(edges);
}

void KitRect::set_margins(const Margins& margins) {
    for (int edge = 0; edge < 4; ++edge) {
        // Edges without a margin keep the anchor they have. The anchors are applied once, after
        // the loop, not with half of them replaced.
        if (const auto point = margins.anchor(static_cast<KitEdge>(edge))) m_anchors[edge] = *point;
    }
    anchors_changed();
}

bool KitRect::IsAnchored() const {
    return std::ranges::any_of(m_anchors, &AnchorPoint::is_set);
}

void KitRect::on_enable() {
    Drawable::on_enable();
    // Set before `anchors_changed`, which reads it to decide on watching and placing; `on_disable`
    // clears it first so that the watching ends.
    m_is_live = true;
    anchors_changed();
}

void KitRect::on_disable() {
    Drawable::on_disable();
    m_is_live = false;
    anchors_changed();
}

void KitRect::on_hierarchy_changed() {
    Drawable::on_hierarchy_changed();
    if (m_is_live) update_anchors();
}

void KitRect::parent_has_changed() {
    on_hierarchy_changed();
}

// Other targets than the container can move without telling, so they are looked at in every frame.
void KitRect::anchors_changed() {
    const auto has_target = [](const AnchorPoint& point) { return static_cast<bool>(point.target); };
    const bool must_watch = m_is_live && std::ranges::any_of(m_anchors, has_target);
    // Acts on a change alone, so the handler is subscribed once however often anchors are set.
    if (std::exchange(m_is_watching_targets, must_watch) != must_watch) {
        if (must_watch) {
            Scene::on_frame_late_event.subscribe(this, &KitRect::update_anchors);
        } else {
            Scene::on_frame_late_event.unsubscribe(this, &KitRect::update_anchors);
        }
    }
    if (m_is_live) update_anchors();
}

std::optional<float> KitRect::place_of(const AnchorPoint& point, int axis, const std::optional<Rect>& container) const {
    if (!point.is_set) return std::nullopt;
    std::optional<Rect> area = container;
    // A target takes the place of the container; with neither there is no place to give.
    if (point.target && Owner().Parent()) {
        const SceneObject& space = *Owner().Parent();
        if (const auto rect = point.target->get_component<KitRect>()) {
            area = rect->bounds_in(space);
            // A target inside this rectangle gives its size, and stays where it is.
            if (point.target->is_inside(Owner())) {
                area = rect->bounds_in(Owner());
                area->x += Owner().LocalPosition().x;
                area->y += Owner().LocalPosition().y;
            }
        } else {
            const Vec3 position = space.inverse_transform_point(point.target->Position());
            // A target without a rectangle is a point of no size, so `relative` has no effect.
            area = Rect{position.x, position.y};
        }
    }
    if (!area) return std::nullopt;
    // In an area from 20 that is 200 wide, a `relative` of 0.5 and an `absolute` of -10 give 20 +
    // 100 - 10 = 110.
    return area->Min()[axis] + area->Size()[axis] * point.relative + static_cast<float>(point.absolute);
}

void KitRect::update_anchors() {
    // The flag ends the round trip, as `rect_changed` below calls this method again.
    if ((!m_side && !IsAnchored()) || m_is_updating_anchors) return;
    const auto container = Container();
    const auto area = container ? std::optional(container->LocalRect()) : std::nullopt;

    std::optional<float> least[2], most[2];
    Vec2 size = m_size;
    for (int axis = 0; axis < 2; ++axis) {
        least[axis] = place_of(anchor(EDGES[axis][0]), axis, area);
        most[axis] = place_of(anchor(EDGES[axis][1]), axis, area);
        // Edges that cross give 0, since a negative size would mean the natural one.
        if (least[axis] && most[axis]) size[axis] = std::round(std::max(*most[axis] - *least[axis], 0.0f));
    }
    const bool is_resized = std::exchange(m_size, size) != size;

    const Vec2 pivot = PivotOffset();
    // A clipping panel's anchors move its region and not its object, so its corner is compared to
    // notice a move that leaves the size alone.
    const Vec2 corner_before = IsGroup() ? LocalRect().Min() : Vec2(0);
    for (int axis = 0; axis < 2; ++axis) {
        const Ref<SceneObject>& target = anchor(EDGES[axis][0]).target;
        // Moving the object would carry along a target inside it, so such an axis takes the size
        // alone.
        if (target && target->is_inside(Owner())) continue;
        if (least[axis] && most[axis]) {
            // Between 10 and 110, a pivot of 0.25 lies at 35.
            move_pivot(axis, std::lerp(*least[axis], *most[axis], pivot[axis]));
        } else if (least[axis]) {
            move_pivot(axis, *least[axis] + Size()[axis] * pivot[axis]);
        } else if (most[axis]) {
            move_pivot(axis, *most[axis] - Size()[axis] * (1 - pivot[axis]));
        } else if (m_side && area) {
            const float side = point_of(*m_side)[axis];
            // Without a pivot of its own, the rectangle's side meets the container's: on the
            // right, with a pivot of 0.5 and a width of 100, the pivot goes 50 to the left. A
            // pivot of its own is put on the container's point itself.
            const float to_pivot = m_pivot || pivot[axis] == side ? 0 : Size()[axis] * (pivot[axis] - side);
            move_pivot(axis, area->Min()[axis] + area->Size()[axis] * side + m_offset[axis] + to_pivot);
        }
    }
    if (!is_resized && (!IsGroup() || LocalRect().Min() == corner_before)) return;
    m_is_updating_anchors = true;
    rect_changed();
    m_is_updating_anchors = false;
}

void KitRect::move_pivot(int axis, float to) {
    Vec3 position = Owner().LocalPosition();
    position[axis] = to;
    Owner().set_local_position(position);
}

void KitRect::natural_size_changed() {
    // A size given on both axes does not depend on the content.
    if (m_size.x < 0 || m_size.y < 0) rect_changed();
}

void KitRect::rect_changed() {
    if (!m_is_live) return;
    if (IsAnchored() || HasSide()) update_anchors();

    // Collected before any is updated, because an update can raise events whose handlers change
    // the objects below.
    std::vector<Ref<KitRect>> followers;
    Owner().walk([&](SceneObject& object) {
        if (&object == &Owner()) return true;
        if (!object.IsActiveInHierarchy()) return false;
        const auto rects = object.get_components<KitRect>();
        followers.insert(followers.end(), rects.begin(), rects.end());
        // The walk goes no deeper than a rectangle with an area: those below have it as their
        // container and hear from it when it changes.
        return std::ranges::none_of(rects, [](const Ref<KitRect>& rect) { return rect->HasArea(); });
    });
    for (const auto& follower : followers) {
        if (follower) follower->update_anchors();
    }
    // Raised last, so that handlers find the rectangles below already placed.
    run_guarded([this] { on_size_changed_event.raise(); });
}

void KitAnchor::describe(TypeInfo<KitAnchor>& type) {
    type.base<KitRect>().property("side", &KitAnchor::Side, &KitAnchor::set_side);
}

}  // namespace Engine
