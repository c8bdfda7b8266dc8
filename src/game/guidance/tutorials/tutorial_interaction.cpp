/*
 * Runs tutorials that highlight one or several live widgets of the game's UI. After a short delay
 * the highlight is switched on and put over its target, and the target may be lifted out of its
 * parent into the highlight. A watch routine then keeps the two together and dismisses the
 * tutorial once the target or its parent goes away. What was lifted is put back on dismissal,
 * covering, disabling and destruction. Bars that lose cells are held still through one list shared
 * by these tutorials. The last class finds its target from a business slot.
 */
#include "game/guidance/tutorials/tutorial_interaction.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_drag_item.h"
#include "engine/kit/layout/kit_layout.h"
#include "engine/kit/scroll/kit_drag_scroll_view.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_widget.h"
#include "framework/foundation/scene/transform_extensions.h"
#include "game/economy/businesses/business_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_base.h"
#include "ui/hud/motion/tween_helper.h"
#include "ui/map/panels/widget_map_business_base.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {

using Ostrik::CoroutineHelper;
using Node = UIBase::Node;

namespace {

// The least wait, in seconds, before a highlight appears: a written delay of 0 becomes 0.1, a
// written 0.5 stays.
constexpr float MIN_INTERACTION_DELAY = 0.1f;
// Seconds for which a watch routine leaves off its checks after it sees a drag under way.
constexpr double DRAG_POSTPONE = 2;

Engine::Ref<Engine::KitDragItem> find_drag_item(const Node& object) {
    if (!object) return nullptr;
    const auto own = object->get_component<Engine::KitDragItem>();
    return own ? own : object->get_component_in_children<Engine::KitDragItem>(true);
}

// A null object counts as inactive here and in the next helper, so the watch routines treat a
// destroyed target or parent as gone.
bool is_active_self(const Node& object) {
    return object && object->IsActiveSelf();
}

bool is_active_in_hierarchy(const Node& object) {
    return object && object->IsActiveInHierarchy();
}

// The bars and lists that hold their cells still while targets of theirs are lifted out of them, so that the rest do
// not close ranks under the highlight; with how many of their targets are out.
std::vector<std::pair<Engine::Ref<Engine::KitLayout>, int>>& held_layouts() {
    static std::vector<std::pair<Engine::Ref<Engine::KitLayout>, int>> held;
    return held;
}

// Counts the targets taken from one layout. Two cells lifted from the same bar switch it off once
// and leave a count of 2. A layout that was already not automatic is not listed, so release_layout
// will not switch it on.
void hold_layout(const Node& parent) {
    const auto layout = parent ? parent->get_component<Engine::KitLayout>() : nullptr;
    if (!layout) return;
    auto& held = held_layouts();
    // Layouts destroyed while held would otherwise stay in the list, since no release can find
    // them any more.
    std::erase_if(held, [](const auto& entry) { return !entry.first; });
    const auto found = std::ranges::find_if(held, [&](const auto& entry) { return entry.first == layout; });
    if (found != held.end()) {
        ++found->second;
    } else if (layout->IsAutomatic()) {
        layout->set_is_automatic(false);
        held.emplace_back(layout, 1);
    }
}

void release_layout(const Node& parent) {
    const auto layout = parent ? parent->get_component<Engine::KitLayout>() : nullptr;
    if (!layout) return;
    auto& held = held_layouts();
    const auto found = std::ranges::find_if(held, [&](const auto& entry) { return entry.first == layout; });
    // Only the last target to come back frees the layout: a count of 2 drops to 1 and returns, and
    // the next call reaches 0 and goes on.
    if (found == held.end() || --found->second > 0) return;
    held.erase(found);
    layout->set_is_automatic(true);
    layout->set_reposition_now();
}

// Keeps a lifted target's highlight over the place that it was taken from in its old parent, so that it moves with a
// card or screen that is still sliding in.
void follow_home(const Node& interaction, const Node& parent, Engine::Vec2 home) {
    if (!interaction || !parent || !parent->IsActiveInHierarchy()) return;
    // The home is a point in the parent's own space, so turning it into a world position each time
    // picks up any movement of the parent. The highlight keeps its own depth.
    const Engine::Vec3 position = parent->transform_point(Engine::Vec3(home, 0));
    interaction->set_position(Engine::Vec3(position.x, position.y, interaction->Position().z));
}

}  // namespace

// Lifting a target

void TutorialTarget::toggle_drag_scroll(const Node& target, bool is_enabled) {
    if (!target) return;
    for (const auto& drag : target->get_components_in_children<Engine::KitDragScrollView>())
        drag->set_is_enabled(is_enabled);
}

void TutorialTarget::pull(const Node& target, const Node& interaction, float z_offset) {
    // This must come before set_parent: afterwards Parent() is the highlight, and the bar would
    // close the gap.
    hold_layout(target->Parent());
    target->set_parent(interaction, false);
    target->set_layer_recursively(interaction->Layer());
    Ostrik::TransformExtensions::reset_locals(target);
    if (z_offset != 0) {
        // The offset is written after the locals are reset, or the reset would undo it.
        Engine::Vec3 position = target->LocalPosition();
        position.z = z_offset;
        target->set_local_position(position);
    }
}

// Undoes pull and toggle_drag_scroll. With `pulled` false the target never left its parent, so
// only its tweens and its scrolling are seen to. A sibling index of -1 means that none was
// recorded, and the order is then left alone.
void TutorialTarget::put_back(const Node& target, const Node& parent, Engine::Vec2 position, int sibling_index,
                              bool pulled) {
    // A target gone while it was lifted leaves its bar free to lay out the rest.
    if (!target) return pulled ? release_layout(parent) : void();
    // Only one that is under way ends where it was headed: one at rest stays where it stopped, wherever that is.
    for (const auto& tween : target->get_components_in_children<Engine::TweenPosition>()) {
        if (tween->IsActiveAndEnabled()) TweenHelper::skip(tween);
    }
    toggle_drag_scroll(target, true);
    if (!pulled || !parent) return;
    target->set_parent(parent, false);
    if (sibling_index >= 0) target->set_sibling_index(sibling_index);
    target->set_local_position(Engine::Vec3(position, 0));
    target->set_layer_recursively(parent->Layer());
    // The layout is released last, so that it lays out its cells with the target among them again.
    release_layout(parent);
}

// One target

void TutorialInteraction::describe(Engine::TypeInfo<TutorialInteraction>& type) {
    type.base<TutorialBase>()
        .field("m_interaction", &TutorialInteraction::m_interaction)
        .field("m_interaction_delay", &TutorialInteraction::m_interaction_delay)
        .field("m_interaction_z_offset", &TutorialInteraction::m_interaction_z_offset)
        .field("m_tweens_interaction", &TutorialInteraction::m_tweens_interaction)
        .field("m_auto_dismiss_on_target_inactive", &TutorialInteraction::m_auto_dismiss_on_target_inactive)
        .field("m_auto_dismiss_on_parent_inactive", &TutorialInteraction::m_auto_dismiss_on_parent_inactive)
        .method("on_interaction_click", &TutorialInteraction::on_interaction_click);
}

// The slots of this class are added to those of the base. The test of `routine` keeps an empty
// slot from matching a member that is empty too.
bool TutorialInteraction::is_active(const Slot& routine) const {
    return TutorialBase::is_active(routine) || (routine && (routine == m_wait_to_appear || routine == m_watch));
}

// The slots are emptied as well as stopped, because on_resurrect_in_place reads a filled
// m_wait_to_appear as an appearance still to come.
void TutorialInteraction::on_stop_all_coroutines() {
    TutorialBase::on_stop_all_coroutines();
    m_wait_to_appear = {};
    m_watch = {};
}

void TutorialInteraction::on_show_start() {
    TutorialBase::on_show_start();
    // The highlight stays hidden until the delay has passed, as it has no target to stand over
    // before that.
    if (m_interaction) m_interaction->set_active(false);
    CoroutineHelper::wait_to_call(this, {this, &TutorialInteraction::set_interaction_active}, m_wait_to_appear,
                                  static_cast<double>(std::max(m_interaction_delay, MIN_INTERACTION_DELAY)));
}

void TutorialInteraction::set_interaction_active() {
    // The slot is emptied even when the tutorial is out of sight and nothing is shown. That is how
    // on_resurrect_in_place knows that the wait has run out and that it has to call this itself.
    std::exchange(m_wait_to_appear, {}).stop();
    // Out of sight, it is placed once it comes back.
    if (IsDismissInProgress() || IsTombstoned()) return;
    if (m_interaction) m_interaction->set_active(true);
    position_interaction();
    TweenHelper::play(m_tweens_interaction);
}

// Asks the subclass for the target anew each time, so a target that was rebuilt or moved is picked
// up. Without one there is nothing to point at, and the tutorial is dismissed.
void TutorialInteraction::position_interaction() {
    if (IsDismissInProgress() || !m_interaction) return;
    m_widget_transform = get_widget_transform();
    if (!m_widget_transform) return dismiss(Source::NullReference);

    TutorialTarget::toggle_drag_scroll(m_widget_transform, false);
    // The highlight goes to the target before the lift; once lifted, the target hangs under the
    // highlight and no longer shows where it belongs.
    UIHelper::match_screen_position(m_interaction, m_widget_transform);
    // A target that already sits in the highlight keeps the home recorded earlier. Recording again
    // would make the highlight its home.
    if (m_widget_transform->Parent() != m_interaction) {
        m_widget_parent_default = m_widget_transform->Parent();
        m_widget_position = Engine::Vec2(m_widget_transform->LocalPosition());
        m_widget_sibling_index = m_widget_transform->SiblingIndex();
    }
    if (PullWidgetTransform()) TutorialTarget::pull(m_widget_transform, m_interaction, m_interaction_z_offset);
    CoroutineHelper::start_coroutine(this, watch_routine(), m_watch);
}

Engine::Routine TutorialInteraction::watch_routine() {
    co_await Engine::Wait::seconds(UIManager::UI_REFRESH_RATE);
    if (!m_interaction) co_return;
    const auto drag_item = find_drag_item(m_interaction);
    // The routine works on copies, because revert_interaction clears m_widget_transform when the
    // tutorial is covered while the watch goes on.
    const Node target = m_widget_transform;
    const Node parent = m_widget_parent_default;
    while (m_interaction) {
        co_await Engine::Wait::seconds(UIManager::UI_REFRESH_RATE);
        // A dragged item may be away from its place for a while, so neither the checks nor the
        // placing run until the drag is over. The next look comes after 2 seconds and one more
        // refresh.
        if (drag_item && drag_item->IsDragged()) {
            co_await Engine::Wait::seconds(DRAG_POSTPONE);
            continue;
        }
        // The target is judged by its own flag and the parent by its whole chain, so closing a
        // screen above the parent counts as the parent going away.
        const bool target_gone = m_auto_dismiss_on_target_inactive && !is_active_self(target);
        const bool parent_gone = m_auto_dismiss_on_parent_inactive && !is_active_in_hierarchy(parent);
        if (target_gone || parent_gone) {
            // The slot is emptied first, so that is_active no longer counts this routine while
            // dismiss runs.
            m_watch = {};
            dismiss(Source::InvalidState);
            co_return;
        }
        // A target left in its place can move under the ring (a banner shifts the bar it sits in); a lifted one
        // follows the place it was lifted from, which may still be coming in with its screen.
        if (!PullWidgetTransform() && target) UIHelper::match_screen_position(m_interaction, target);
        if (PullWidgetTransform()) follow_home(m_interaction, parent, m_widget_position);
    }
}

// Clearing the target at the end makes further calls do nothing, which matters as dismissal,
// disabling and destruction can follow one another. PullWidgetTransform has to answer as it did at
// the lift, or the target would stay in the highlight.
void TutorialInteraction::revert_interaction() {
    if (!m_widget_transform) return;
    TutorialTarget::put_back(m_widget_transform, m_widget_parent_default, m_widget_position, m_widget_sibling_index,
                             PullWidgetTransform());
    m_widget_transform = nullptr;
}

void TutorialInteraction::on_dismiss_start() {
    TutorialBase::on_dismiss_start();
    revert_interaction();
}

// True only while a target is held, so not before the highlight appears, while the tutorial is
// covered, or after dismissal starts.
bool TutorialInteraction::points_at(const Engine::SceneObject& object) const {
    return m_widget_transform && object.is_inside(*m_widget_transform);
}

void TutorialInteraction::on_tombstone() {
    TutorialBase::on_tombstone();
    // What it lifted goes back under what covers it; its watch goes on, and a target that goes away meanwhile ends it.
    revert_interaction();
}

void TutorialInteraction::on_resurrect_in_place() {
    TutorialBase::on_resurrect_in_place();
    // Its target may have moved meanwhile: it is found and placed anew, unless it has yet to appear at all.
    if (!m_wait_to_appear) set_interaction_active();
}

void TutorialInteraction::on_disable() {
    revert_interaction();
    TutorialBase::on_disable();
}

// A target still lifted is a child of the highlight and would share its end, so it is taken out
// before the base cleans up.
void TutorialInteraction::on_destroy() {
    revert_interaction();
    TutorialBase::on_destroy();
}

// Several targets

void TutorialInteractionMulti::describe(Engine::TypeInfo<TutorialInteractionMulti>& type) {
    // Unlike the single form, this one has no flags for dismissing itself: its watch applies the
    // checks in every case.
    type.base<TutorialBase>()
        .field("m_interactions", &TutorialInteractionMulti::m_interactions)
        .field("m_interaction_delay", &TutorialInteractionMulti::m_interaction_delay)
        .field("m_interaction_z_offset", &TutorialInteractionMulti::m_interaction_z_offset)
        .field("m_tweens_interaction", &TutorialInteractionMulti::m_tweens_interaction);
}

bool TutorialInteractionMulti::is_active(const Slot& routine) const {
    return TutorialBase::is_active(routine) || (routine && (routine == m_wait_to_appear || routine == m_watch));
}

void TutorialInteractionMulti::on_stop_all_coroutines() {
    TutorialBase::on_stop_all_coroutines();
    m_wait_to_appear = {};
    m_watch = {};
}

void TutorialInteractionMulti::on_show_start() {
    TutorialBase::on_show_start();
    for (const Node& interaction : m_interactions) {
        if (interaction) interaction->set_active(false);
    }
    CoroutineHelper::wait_to_call(this, {this, &TutorialInteractionMulti::set_interactions_active}, m_wait_to_appear,
                                  static_cast<double>(std::max(m_interaction_delay, MIN_INTERACTION_DELAY)));
}

void TutorialInteractionMulti::set_interactions_active() {
    std::exchange(m_wait_to_appear, {}).stop();
    if (IsDismissInProgress() || IsTombstoned()) return;
    for (const Node& interaction : m_interactions) {
        if (interaction) interaction->set_active(true);
    }
    position_interactions();
    TweenHelper::play(m_tweens_interaction);
}

void TutorialInteractionMulti::position_interactions() {
    if (IsDismissInProgress()) return;
    const auto targets = get_widget_transforms();
    // Targets pair with highlights by index, so the counts must agree: 3 highlights with 2 targets
    // dismiss the tutorial. A null entry within a list of the right size is allowed and skipped
    // below.
    if (!targets || targets->size() != m_interactions.size()) return dismiss(Source::NullReference);

    m_widget_transforms = *targets;
    // The homes start blank, so targets of an earlier placement have to be back by now;
    // on_tombstone sees to that before on_resurrect_in_place leads here.
    m_widget_parent_defaults.assign(m_interactions.size(), nullptr);
    m_widget_positions.assign(m_interactions.size(), Engine::Vec2(0));
    m_widget_sibling_indexes.assign(m_interactions.size(), -1);
    for (std::size_t i = 0; i < m_interactions.size(); ++i) {
        const Node& interaction = m_interactions[i];
        const Node& target = m_widget_transforms[i];
        if (!interaction || !target) continue;
        TutorialTarget::toggle_drag_scroll(target, false);
        UIHelper::match_screen_position(interaction, target);
        if (target->Parent() != interaction) {
            m_widget_parent_defaults[i] = target->Parent();
            m_widget_positions[i] = Engine::Vec2(target->LocalPosition());
            m_widget_sibling_indexes[i] = target->SiblingIndex();
        }
        if (PullWidgetTransform()) TutorialTarget::pull(target, interaction, m_interaction_z_offset);
    }
    CoroutineHelper::start_coroutine(this, watch_routine(), m_watch);
}

Engine::Routine TutorialInteractionMulti::watch_routine() {
    co_await Engine::Wait::seconds(UIManager::UI_REFRESH_RATE);
    std::vector<Engine::Ref<WidgetBase>> widgets;
    std::vector<Engine::Ref<Engine::KitDragItem>> drag_items;
    // Null highlights are skipped, so these two lists can be shorter than the targets and must not
    // be indexed alongside them.
    for (const Node& interaction : m_interactions) {
        if (!interaction) continue;
        const auto own = interaction->get_component<WidgetBase>();
        widgets.push_back(own ? own : interaction->get_component_in_children<WidgetBase>(true));
        drag_items.push_back(find_drag_item(interaction));
    }
    const std::vector<Node> targets = m_widget_transforms;
    const std::vector<Node> parents = m_widget_parent_defaults;
    // An empty list has to fail the test. The bare all_of is true for one, which would dismiss the
    // tutorial at once.
    const auto all = [](const auto& list, auto test) { return !list.empty() && std::ranges::all_of(list, test); };
    while (true) {
        co_await Engine::Wait::seconds(UIManager::UI_REFRESH_RATE);
        if (std::ranges::any_of(drag_items, [](const auto& item) { return item && item->IsDragged(); })) {
            co_await Engine::Wait::seconds(DRAG_POSTPONE);
            continue;
        }
        // One highlight without a widget, or with an inactive one, is enough to keep this false.
        // In the same way, one target of three that is still active keeps targets_gone false.
        const bool widgets_away = all(widgets, [](const auto& widget) {
            return widget && widget->Owner().IsActiveInHierarchy() && !widget->IsOnScreen();
        });
        const bool targets_gone = all(targets, [](const Node& target) { return !is_active_self(target); });
        const bool parents_gone = all(parents, [](const Node& parent) { return !is_active_in_hierarchy(parent); });
        if (widgets_away || targets_gone || parents_gone) {
            m_watch = {};
            dismiss(Source::InvalidState);
            co_return;
        }
        for (std::size_t i = 0; i < targets.size() && i < m_interactions.size(); ++i) {
            if (PullWidgetTransform()) {
                // While the tutorial is covered the recorded positions are cleared but the copied
                // parents are not, so the size check keeps this from reading past the end.
                if (i < parents.size() && i < m_widget_positions.size())
                    follow_home(m_interactions[i], parents[i], m_widget_positions[i]);
            } else if (m_interactions[i] && targets[i]) {
                UIHelper::match_screen_position(m_interactions[i], targets[i]);
            }
        }
    }
}

// A null target is still passed on, because put_back then frees the bar that it was lifted from.
// Clearing the lists afterwards makes a second call do nothing.
void TutorialInteractionMulti::revert_interactions() {
    for (std::size_t i = 0; i < m_widget_transforms.size(); ++i) {
        const Node parent = i < m_widget_parent_defaults.size() ? m_widget_parent_defaults[i] : nullptr;
        const Engine::Vec2 position = i < m_widget_positions.size() ? m_widget_positions[i] : Engine::Vec2(0);
        const int index = i < m_widget_sibling_indexes.size() ? m_widget_sibling_indexes[i] : -1;
        TutorialTarget::put_back(m_widget_transforms[i], parent, position, index, PullWidgetTransform());
    }
    m_widget_transforms.clear();
    m_widget_parent_defaults.clear();
    m_widget_positions.clear();
    m_widget_sibling_indexes.clear();
}

void TutorialInteractionMulti::on_dismiss_start() {
    TutorialBase::on_dismiss_start();
    revert_interactions();
}

bool TutorialInteractionMulti::points_at(const Engine::SceneObject& object) const {
    return std::ranges::any_of(m_widget_transforms,
                               [&](const Node& target) { return target && object.is_inside(*target); });
}

void TutorialInteractionMulti::on_tombstone() {
    TutorialBase::on_tombstone();
    revert_interactions();
}

void TutorialInteractionMulti::on_resurrect_in_place() {
    TutorialBase::on_resurrect_in_place();
    // A wait that is still pending will place the highlights itself.
    if (!m_wait_to_appear) set_interactions_active();
}

void TutorialInteractionMulti::on_disable() {
    revert_interactions();
    TutorialBase::on_disable();
}

void TutorialInteractionMulti::on_destroy() {
    revert_interactions();
    TutorialBase::on_destroy();
}

// A business slot's panel

void TutorialBusinessSlotBase::describe(Engine::TypeInfo<TutorialBusinessSlotBase>& type) {
    type.base<TutorialInteraction>();
}

// Goes from the slot id to the slot in the current world, then to its panel on the map. A null
// result makes position_interaction dismiss the tutorial.
Node TutorialBusinessSlotBase::get_widget_transform() {
    const BusinessSlotID slot_id = get_slot_id();
    if (slot_id == BusinessSlotID::Invalid) return nullptr;
    const auto& manager = BusinessManager::CurrentWorldSpecific();
    const BusinessSlot* slot = manager ? manager->get_slot(slot_id) : nullptr;
    if (!slot) return nullptr;
    const auto map = ScreenManager::get<ScreenMap>();
    const auto panel = map ? map->get_widget_map_business(slot) : nullptr;
    // A missing map or panel is passed on as an empty node, so the subclass's overload has to cope
    // with one.
    return get_widget_transform(panel ? Node(&panel->Owner()) : Node());
}

}  // namespace Trel
