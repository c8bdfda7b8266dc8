/*
 * Collects the children that take a place, has a derived class arrange them, and passes the change
 * on to what encloses the layout. At the start and in each late update, reposition_if_due calls
 * reposition if a pass was asked for, or if an automatic layout measures other cells than
 * m_laid_out, those of the last pass. The derived arrange works out the positions and leaves it to
 * place to set them or to spring the child there.
 */
#include "engine/kit/layout/kit_layout.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "engine/kit/tweens/springs.h"

namespace Engine {
namespace {

constexpr float SMOOTH_STRENGTH = 15;

}  // namespace

void KitLayout::describe(TypeInfo<KitLayout>& type) {
    type.base<Component>()
        .field("columns", &KitLayout::m_columns)
        .field("pivot", &KitLayout::m_pivot)
        .field("padding", &KitLayout::m_padding)
        .field("sorting", &KitLayout::m_sorting)
        .field("hide_inactive", &KitLayout::m_hides_inactive)
        .field("automatic", &KitLayout::m_is_automatic)
        .field("smooth", &KitLayout::m_is_smooth)
        .field("resize", &KitLayout::m_resizes_widget)
        .method("reposition", &KitLayout::reposition);
}

std::vector<Ref<SceneObject>> KitLayout::Cells() const {
    auto cells = Owner().Children();
    if (m_hides_inactive) std::erase_if(cells, [](const auto& cell) { return !cell->IsActiveSelf(); });
    // An order that was set wins over m_sorting, and stable sorting keeps children that compare
    // equal in the order of Children().
    if (m_order) {
        std::ranges::stable_sort(cells, [&](const auto& a, const auto& b) { return m_order(*a, *b); });
    } else if (m_sorting == LayoutSorting::Name) {
        std::ranges::stable_sort(cells, [](const auto& a, const auto& b) { return a->Name() < b->Name(); });
    }
    return cells;
}

std::vector<KitLayout::Cell> KitLayout::measure_cells() const {
    std::vector<Cell> cells;
    for (const auto& child : Cells()) {
        if (const auto bounds = measure(*child)) cells.push_back({child, *bounds});
    }
    return cells;
}

void KitLayout::reposition_if_due() {
    // Only the children and their bounds are compared, so a change of columns alone needs
    // set_reposition_now.
    if (m_must_reposition || (m_is_automatic && measure_cells() != m_laid_out)) reposition();
}

void KitLayout::reposition() {
    m_must_reposition = false;
    m_laid_out = measure_cells();
    // At least 1, so that arrange can divide by the columns: with m_columns 5 and 3 cells it gets
    // 3, with m_columns 0 and no cells it gets 1.
    const int count = std::max(static_cast<int>(m_laid_out.size()), 1);
    const Vec2 size = arrange(std::vector(m_laid_out), m_columns > 0 ? std::min(m_columns, count) : count);
    if (m_resizes_widget) resize_widget(size);

    const auto parent = Owner().Parent();
    // The search starts at the parent, so the layout does not find itself. The outer one runs only
    // if this pass changed what it measures, or if it was due anyway.
    const auto outer = parent ? parent->get_component_in_parent<KitLayout>() : nullptr;
    if (outer && outer->IsAutomatic() && outer->IsActiveAndEnabled()) outer->reposition_if_due();
    if (const auto scroll_view = Owner().get_component_in_parent<KitScrollView>()) scroll_view->invalidate_bounds();
    on_reposition_event.raise();
}

// A size between two tied edges is put back by the anchors.
void KitLayout::resize_widget(Vec2 size) const {
    Owner().get_component<KitRect>()->set_size(size + 2.0f * m_padding);
}

Vec2 KitLayout::PivotOffset() const {
    const auto rect = Owner().get_component<KitRect>();
    return point_of(m_pivot.value_or(rect ? rect->Pivot() : KitSide::Top));
}

void KitLayout::place(SceneObject& child, Vec2 position) const {
    Vec3 target(position, child.LocalPosition().z);
    if (const auto rect = child.get_component<KitRect>()) {
        const auto is_tied = [&](KitEdge a, KitEdge b) { return rect->anchor(a).is_set || rect->anchor(b).is_set; };
        if (is_tied(KitEdge::Left, KitEdge::Right)) target.x = child.LocalPosition().x;
        if (is_tied(KitEdge::Bottom, KitEdge::Top)) target.y = child.LocalPosition().y;
    }
    // A child that is not active in the hierarchy is set in place at once, even in a smooth
    // layout.
    if (!m_is_smooth || !child.IsActiveInHierarchy()) return child.set_local_position(target);

    // One that is under way keeps its callbacks.
    const auto spring = child.get_component<SpringPosition>();
    if (spring && spring->IsEnabled()) {
        spring->target = target;
    } else if (target != child.LocalPosition()) {
        SpringPosition::begin(child, target, SMOOTH_STRENGTH);
    }
}

}  // namespace Engine
