/*
 * Helpers that write formatted text into labels, animate counting numbers, place and reparent
 * nodes, move scroll views and lock touch targets. The text setters build a string and pass it to
 * the basic set_value, which visits only the labels that are present. Counting runs as one
 * coroutine per active label. Placement depends on get_ui_camera to find the camera that draws a
 * node's layer, and both ways of scrolling to a target share get_scroll_offset.
 */
#include "ui/core/widgets/ui_helper.h"

#include "engine/async/frame_time.h"
#include "engine/input/box_collider.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "engine/kit/tweens/springs.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_panel.h"
#include "engine/kit/widgets/kit_rect.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "engine/render/camera.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "framework/foundation/scene/component_extensions.h"
#include "framework/foundation/scene/transform_extensions.h"
#include "game/spine/helpers/trel_helper.h"
#include "game/spine/text/string_helper.h"
#include "ui/core/widgets/ui_button_hold.h"
#include "ui/core/widgets/widget_button.h"

namespace Trel {
namespace {

using namespace Engine;
using Ostrik::DebugManager;

/// Formats are mostly table texts, which a downloaded table may break.
std::string inside(std::string_view format, std::string text) {
    return format.empty() ? text : Localization::fill(format, text);
}

/// When a count is done with a step: within `tolerance` of the target, past it, or where a step is too small to
/// change the number.
enum class Check { AfterStep, BeforeStep };

// Moves the number by a share of the way at each refresh: of the whole way when linear, else of
// what remains. From 0 to 100 with a frame_delta of 2 and a Delta of 0.1, linear steps are 20
// each, the others 20, then 16. The parameters are taken by value because the coroutine outlives
// the call that starts it.
Routine count_routine(UIHelper::Label label, UIHelper::Count count, double tolerance, Check check,
                      std::function<std::string(double)> to_text) {
    const double whole_way = count.target - count.current;
    // The sign makes one test serve both directions. Counting from 100 down to 0, a value of 0.5
    // gives 0.5 and an overshoot to -3 gives -3, so both are within a tolerance of 1.
    const auto is_there = [&](double value) { return (count.target - value) * (whole_way < 0 ? -1 : 1) <= tolerance; };
    // A count that begins at its target writes no text and goes straight to the callback.
    while (count.current != count.target) {
        co_await Ostrik::CoroutineHelper::WAIT_FOR_DECISECOND;
        const double way = count.linear ? whole_way : count.target - count.current;
        const double next = count.current + way * count.frame_delta * FrameTime::Delta();
        if (check == Check::BeforeStep) {
            // An overshooting step is shown for one refresh before the target.
            count.current = is_there(count.current) || next == count.current ? count.target : next;
        } else {
            // With a target of 100 and a tolerance of 1, a step to 99.2 or to 103 shows 100 in the
            // same refresh. A step that changes nothing must also end here, or the loop could go
            // on forever.
            count.current = is_there(next) || next == count.current ? count.target : next;
        }
        label->set_text(to_text(count.current));
    }
    if (count.callback) count.callback();
}

void start_counts(UIHelper::Labels labels, const UIHelper::Count& count, double tolerance, Check check,
                  const std::function<std::string(double)>& to_text) {
    // Each label counts on its own copy, so the callback runs once for each count that finishes.
    // If no label is active in the hierarchy, nothing starts and the callback does not run.
    for (const auto& label : labels.Present()) {
        if (label->Owner().IsActiveInHierarchy())
            label->start_incrementing(count_routine(label, count, tolerance, check, to_text));
    }
}

}  // namespace

void UIHelper::set_value(Labels labels, std::string_view text) {
    for (const auto& label : labels.Present()) label->set_text(text);
}

void UIHelper::set_value(Labels labels, std::string_view text, Color color) {
    set_value(labels, text);
    for (const auto& label : labels.Present()) label->set_color(color);
}

void UIHelper::set_value(const std::vector<Label>& labels, const std::vector<std::string>& texts) {
    // Needs at least as many labels as texts, since at() throws beyond the end. Surplus labels
    // keep their old text.
    for (std::size_t index = 0; index < texts.size(); ++index) set_value(labels.at(index), texts[index]);
}

void UIHelper::set_value(Labels labels, int value) {
    set_value(labels, format_number(value, "N0", Culture::Current()));
}

void UIHelper::set_value(Labels labels, double value, int precision, bool trim_zeros) {
    set_value(labels, StringHelper::to_string(value, precision, trim_zeros));
}

void UIHelper::set_percent(Labels labels, double percent, int sign) {
    set_value(labels, StringHelper::build_percent(percent, sign));
}

void UIHelper::set_progress(Labels labels, double current, double total) {
    set_value(labels, StringHelper::build_progress(current, total));
}

void UIHelper::set_timer(Labels labels, double seconds, std::string_view format) {
    set_value(labels, inside(format, StringHelper::build_timer(seconds)));
}

void UIHelper::set_timer_color(Labels labels, bool is_expiring) {
    for (const auto& label : labels.Present()) {
        // The colors belong to a TweenColor on the label's own node; a label without one is left
        // alone.
        if (const auto tween = label->Owner().get_component<TweenColor>()) tween->stop_at(is_expiring ? 1 : 0);
    }
}

void UIHelper::increment_text(Labels labels, const Count& count, int precision, bool trim_zeros,
                              const std::string& formatted_string) {
    // With a precision of 0 or more, a count up to 50 jumps to 50 once a step reaches 49; a
    // negative precision goes on until 49.99. The lambda copies the format, as the routine
    // outlives the caller's string.
    start_counts(labels, count, precision >= 0 ? 1 : 0.01, Check::AfterStep, [=](double value) {
        return inside(formatted_string, StringHelper::to_string(value, precision, trim_zeros));
    });
}

void UIHelper::increment_timer(Labels labels, const Count& count) {
    start_counts(labels, count, 0.01, Check::BeforeStep,
                 [](double seconds) { return StringHelper::build_timer(seconds); });
}

void UIHelper::set_effect_color(Labels labels, Color color) {
    for (const auto& label : labels.Present()) label->set_effect_color(color);
}

Vec2 UIHelper::local_center(const Ref<KitSprite>& sprite) {
    return sprite ? sprite->LocalRect().Center() : Vec2(0);
}

Ref<Camera> UIHelper::get_ui_camera(int layer) {
    // Goes from last to first, so the last listed camera wins when several draw the layer.
    for (const auto& camera : Camera::All() | std::views::reverse) {
        if (camera->CullingMask().has(layer)) return camera;
    }
    return nullptr;
}

Ref<Camera> UIHelper::get_ui_camera(const Node& object) {
    if (!object) return nullptr;
    const auto camera = get_ui_camera(object->Layer());
    if (!camera) {
        // A null object is answered quietly, but a layer that no camera draws is logged.
        DebugManager::log_error(fmt::format("UIHelper: [{0}] has no valid camera for layer [{1}]\n{2}", object->Name(),
                                            object->Layer(), object->Path()));
    }
    return camera;
}

void UIHelper::match_screen_position(const Node& source, const Node& target, Vec3 offset) {
    if (!source) return;
    if (source->Layer() != Layers::UI) return DebugManager::log_error("UIHelper: can only match items on UI layer");
    // The target may be on another layer as long as some camera draws it. The depth comes from the
    // offset alone.
    if (get_ui_camera(target)) source->set_position(Vec3(TrelHelper::screen_position(target), 0) + offset);
}

void UIHelper::fit_on_screen(const Node& object, float margin_share) {
    const auto camera = get_ui_camera(object);
    // The bounds are in the object's own space, so they are converted to world space below.
    // Without a camera or bounds the object stays where it is.
    const auto bounds = camera ? KitWidget::bounds_of_tree(*object, *object) : std::nullopt;
    if (!bounds) return;

    const auto world = [&](Vec2 point) { return Vec2(object->transform_point({point, 0})); };
    const Rect shown = Rect::between(world(bounds->Min()), world(bounds->Max()));
    const Rect whole = Rect::between(camera->viewport_to_world({0, 0, 0}), camera->viewport_to_world({1, 1, 0}));
    // The share is of the width, yet the margin applies to both axes: a width of 20 and a share of
    // 0.05 keep 1 unit free on all four sides.
    const float margin = std::abs(whole.width) * margin_share;
    const Rect screen = Rect::between(whole.Min() + Vec2(margin), whole.Max() - Vec2(margin));
    Vec3 position = object->Position();
    for (const int axis : {0, 1}) {
        // At most one term acts when the object fits. On a screen from -10 to 10, bounds from 7 to
        // 12 give 0 and -2, so the object moves back by 2.
        position[axis] += std::max(screen.Min()[axis] - shown.Min()[axis], 0.0f) +
                          std::min(screen.Max()[axis] - shown.Max()[axis], 0.0f);
    }
    object->set_position(position);
}

void UIHelper::set_parent(const Node& object, const Node& parent, bool reset_locals) {
    if (!object || !parent) return;
    const bool is_other_layer = object->Layer() != parent->Layer();
    // An object already under this parent still takes the full path below when its layer differs.
    if (object->Parent() == parent && !is_other_layer) {
        if (reset_locals) Ostrik::TransformExtensions::reset_locals(object);
        return;
    }
    object->set_parent(parent);
    if (is_other_layer) object->set_layer_recursively(parent->Layer());
    if (reset_locals) Ostrik::TransformExtensions::reset_locals(object);
    // Comes last, so the widgets are told when parent, layer and locals are all in place.
    mark_parent_has_changed(object);
}

void UIHelper::reparent(const Node& object, const Node& parent, bool reset_locals) {
    // Unlike set_parent, this leaves the layer alone and does nothing for an object already under
    // the parent, even when reset_locals is set.
    if (!object || !parent || object->Parent() == parent) return;
    object->set_parent(parent);
    if (reset_locals) Ostrik::TransformExtensions::reset_locals(object);
    for (const auto& widget : object->get_components_in_children<KitRect>()) widget->parent_has_changed();
}

void UIHelper::mark_parent_has_changed(const Node& object) {
    if (!object) return;
    for (const auto& widget : Ostrik::ComponentExtensions::get_sorted_component_list<KitRect>(object))
        widget->parent_has_changed();
    // A button that was down when it moved would stay pressed in.
    if (const auto offset = object->get_component<KitButtonOffset>()) offset->parent_has_changed();
}

Ref<TweenRotation> UIHelper::begin_rotation(const Node& object, float duration, Vec3 from, Vec3 to) {
    if (!object) return nullptr;
    const auto tween = tween_to<TweenRotation>(*object, duration, to);
    // tween_to is given only the end, so the start is set afterwards.
    tween->from = from;
    return tween;
}

// Returns the local position the panel needs for the target to sit at the center of its clip area.
// With the panel at -100, the clip center at 100 and the target at 300 in panel space, the shift
// is 200 and the result -300, before any limit applies. Zero is returned when the scroll view,
// panel or target is missing.
Vec3 UIHelper::get_scroll_offset(ScrollView scroll_view, const Node& target, Vec3 offset) {
    const auto panel = scroll_view && target ? scroll_view->Panel() : nullptr;
    if (!panel) return Vec3(0);

    // Each part is 1 for an axis that scrolls and 0 for one that does not, so multiplying drops
    // movement along a fixed axis.
    const Vec2 axes(scroll_view->CanMoveHorizontally(), scroll_view->CanMoveVertically());
    const Vec2 place = panel->Owner().inverse_transform_point(target->Position() + offset);
    Vec2 shift = (place - panel->ClipRect().Center()) * axes;
    if (scroll_view->IsYClamping()) {
        // The limits apply to the shift, not to the final position, and YMin must not exceed YMax.
        shift.y = std::clamp(shift.y, scroll_view->YMin(), scroll_view->YMax());
    } else if (scroll_view->RestrictsWithinPanel()) {
        const Rect bounds = scroll_view->Bounds();
        // Tries the content where the shift would put it: bounds from 0 to 500 with a shift of 300
        // become -300 to 200. The panel's correction moves the content, which travels against the
        // shift, so it is subtracted.
        shift -= panel->calculate_constrain_offset(Rect::between(bounds.Min() - shift, bounds.Max() - shift)) * axes;
    }
    return panel->Owner().LocalPosition() - Vec3(shift, 0);
}

Ref<SpringPanel> UIHelper::scroll_to(ScrollView scroll_view, const Node& target, Vec3 offset, float strength) {
    // Checked here because get_scroll_offset answers zero for a missing part, and zero would be
    // taken as a real destination.
    if (!scroll_view || !scroll_view->Panel() || !target) return nullptr;
    return SpringPanel::begin(scroll_view->Owner(), get_scroll_offset(scroll_view, target, offset), strength);
}

void UIHelper::snap_to(ScrollView scroll_view, Vec3 position) {
    if (!scroll_view || !scroll_view->Panel()) return;
    const Vec3 present = scroll_view->Owner().LocalPosition();
    // The panel takes a full position, so an axis that cannot move keeps its present coordinate.
    if (!scroll_view->CanMoveHorizontally()) position.x = present.x;
    if (!scroll_view->CanMoveVertically()) position.y = present.y;
    scroll_view->Panel()->scroll_to(position);
}

void UIHelper::snap_to(ScrollView scroll_view, const Node& target, Vec3 offset) {
    if (target) snap_to(scroll_view, get_scroll_offset(scroll_view, target, offset));
}

// Locks accumulate in the caller's record. After locking one set and then another with the same
// record, a single unlock through either enables both.
void UIHelper::TouchTargets::toggle_lock(std::optional<TouchTargets>& locked, bool is_locked) const {
    // Applies to this set's own targets even when nothing was recorded.
    set_is_enabled(!is_locked);
    if (is_locked) {
        auto& kept = locked ? *locked : locked.emplace();
        kept.box_colliders.insert(kept.box_colliders.end(), box_colliders.begin(), box_colliders.end());
        kept.buttons.insert(kept.buttons.end(), buttons.begin(), buttons.end());
    } else if (locked) {
        std::exchange(locked, std::nullopt)->set_is_enabled(true);
    }
}

void UIHelper::TouchTargets::set_is_enabled(bool is_enabled) const {
    for (const auto& collider : box_colliders) {
        if (collider) collider->set_is_enabled(is_enabled);
    }
    for (const auto& button : buttons) {
        // For a UIButtonHold, disabling also cancels a press in progress.
        if (button) button->set_isEnabled(is_enabled);
    }
}

UIHelper::TouchTargets UIHelper::get_box_colliders_and_buttons(SceneObject& object) {
    // A control that has never been active gets its collider only when asked.
    for (const auto& control : object.get_components_in_children<KitControl>(true)) control->Collider();
    TouchTargets targets{object.get_components_in_children<BoxCollider>(true),
                         object.get_components_in_children<KitButton>(true)};
    // A button's collider is left to the button, so the two lists do not both switch it.
    for (const auto& button : targets.buttons) std::erase(targets.box_colliders, button->Collider());
    return targets;
}

bool UIHelper::has_action(const Ref<KitButton>& button, std::string_view method_name, const Object* target) {
    if (!button || method_name.empty()) return false;
    const auto matches = [&](const KitEventDelegate& callback) {
        // A null target accepts a callback on any object.
        return callback.MethodName() == method_name && (!target || callback.Target().get() == target);
    };
    if (std::ranges::any_of(button->onClick, matches)) return true;
    // A hold button does nothing on a click, so its press list is searched too. Its hold, release
    // and drag out lists are not.
    const auto hold = button.as<UIButtonHold>();
    return hold && std::ranges::any_of(hold->OnPressEvents(), matches);
}

bool UIHelper::has_action(const Ref<WidgetButtonBase>& widget, std::string_view method_name, const Object* target) {
    return widget && widget->has_action(target, method_name);
}

}  // namespace Trel
